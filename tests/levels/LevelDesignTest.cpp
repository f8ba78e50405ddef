/*
 * Checks the geometry of the level scenes as data, without playing them. The fixture loads each
 * scene once into a LevelLayout, and the tests read that shared list without changing it. They
 * compare gaps, kill volumes, hazards, labels and the run-out slab with the limits the course has
 * to keep. For balloon signs, flightDistance repeats the fall with the game's constants and tells
 * whether the count on a sign is enough and no more.
 */
#include "LevelLayout.h"
#include "LevelRun.h"

#include <gtest/gtest.h>

#include <map>

using levels::LevelLayout;

namespace {

// The path's playable width: past these the level is lost anyway.
constexpr float LEFT_BOUND = -6.0f;
constexpr float RIGHT_BOUND = 7.0f;
constexpr float CHARACTER_HEIGHT = 1.7f;

// Loading a scene builds a whole runtime, so the layouts are made once for the suite and not once
// per test.
class LevelDesign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int n = 1; n <= levels::LEVEL_COUNT; ++n)
            all().push_back(LevelLayout::load(levels::sceneName(n)));
    }
    // Emptying the list matters when the suite is repeated in one process: the set-up appends, and
    // leftover layouts would then look like levels sharing a layout.
    static void TearDownTestSuite() { all().clear(); }
    static std::vector<LevelLayout>& all() {
        static std::vector<LevelLayout> layouts;
        return layouts;
    }
};

bool spansPath(const LevelLayout::Volume& v) {
    return v.min.x <= LEFT_BOUND && v.max.x >= RIGHT_BOUND;
}

TEST_F(LevelDesign, EveryHazardKindAppearsInAtLeastThreeLevels) {
    std::map<std::string, int> levelsWith;
    for (const LevelLayout& l : all())
        for (const std::string& kind : l.kinds) ++levelsWith[kind];
    // Kinds are a set within each level, so a level counts once however many pieces it has.
    // Looking up a kind that no level has gives 0, which fails by name.
    for (const char* kind : {"cubes", "fans", "cylinder", "pendulum", "pallet", "walls", "gaps", "bridges"})
        EXPECT_GE(levelsWith[kind], 3) << kind;
}

TEST_F(LevelDesign, NoTwoLevelsShareALayout) {
    for (size_t a = 0; a < all().size(); ++a)
        for (size_t b = a + 1; b < all().size(); ++b)
            EXPECT_NE(all()[a].signature, all()[b].signature) << all()[a].scene << " and " << all()[b].scene;
}

TEST_F(LevelDesign, EveryGapHasAKillVolumeUnderIt) {
    for (const LevelLayout& l : all()) {
        SCOPED_TRACE(l.scene);
        // These gaps include the drop from the course to the slab, so that one needs a kill volume
        // as well.
        for (const LevelLayout::Gap& g : l.gaps()) {
            const float landing = l.landingTopAfter(g.z1);
            // One volume must cover the gap's whole length and the path's width, with its top less
            // than 10 below the landing. For a landing at 0 the top has to be between -10 and 0,
            // so a missed jump is caught soon but a good landing isn't.
            bool caught = false;
            for (const LevelLayout::Volume& v : l.killVolumes)
                if (spansPath(v) && v.min.z <= g.z0 && v.max.z >= g.z1 && v.max.y < landing &&
                    v.max.y > landing - 10.0f)
                    caught = true;
            EXPECT_TRUE(caught) << "gap " << g.z0 << ".." << g.z1;
        }
        // And a floor far below everything, along the whole level.
        float lowest = 1e9f, first = 1e9f, last = -1e9f;
        for (const LevelLayout::Surface& s : l.surfaces) {
            lowest = std::min({lowest, s.y0, s.y1});
            first = std::min(first, s.z0);
            last = std::max(last, s.z1);
        }
        // The floor reaches at least 20 to each side and 10 past both ends, with its top more than
        // 10 under the lowest surface: if that is at -5, below -15.
        bool floor = false;
        for (const LevelLayout::Volume& v : l.killVolumes)
            if (v.min.x <= -20.0f && v.max.x >= 20.0f && v.min.z <= first - 10.0f &&
                v.max.z >= last + 10.0f && v.max.y < lowest - 10.0f)
                floor = true;
        EXPECT_TRUE(floor) << "no kill floor under the whole level";
    }
}

TEST_F(LevelDesign, KillVolumesStayClearOfThePath) {
    for (const LevelLayout& l : all()) {
        SCOPED_TRACE(l.scene);
        for (const LevelLayout::Volume& v : l.killVolumes)
            for (const LevelLayout::Surface& s : l.surfaces) {
                // Overlap seen from above. The comparisons are strict, so boxes that only share an
                // edge don't count.
                const bool over = v.max.x > s.xMin && v.min.x < s.xMax && v.max.z > s.z0 && v.min.z < s.z1;
                if (!over) continue;
                // The surface's lowest point above the volume (bridges slope).
                const float lowest =
                    std::min(s.heightAt(std::max(v.min.z, s.z0)), s.heightAt(std::min(v.max.z, s.z1)));
                // Leaves a character's height under the surface: with its lowest point at 0, the
                // volume's top must be below -1.7.
                EXPECT_LT(v.max.y, lowest - CHARACTER_HEIGHT)
                    << "kill volume under the surface at z " << s.z0 << ".." << s.z1;
            }
    }
}

TEST_F(LevelDesign, TheRunOutSlabLiesUnderTheLevelEndPosition) {
    for (const LevelLayout& l : all()) {
        SCOPED_TRACE(l.scene);
        const LevelLayout::Surface* slab = l.slab();
        // An ASSERT, because the slab is dereferenced below.
        ASSERT_NE(slab, nullptr) << "the level end object stands on no slab";
        const float endPosition = l.levelEndPosition();
        // The slab carries the whole level-completed trigger and every band.
        EXPECT_LE(slab->z0, l.levelEnd.z - 22.0f);
        EXPECT_GE(slab->z1, l.levelEnd.z + 40.0f);
        EXPECT_LE(slab->xMin, LEFT_BOUND);
        EXPECT_GE(slab->xMax, RIGHT_BOUND);
        // With the level end at z 300 the course ends at 270, so the slab has to start after 270
        // but no later than 278, and reach at least 340.
        EXPECT_GT(slab->z0, endPosition) << "the course must end over an edge";
        // The course ends at the level end position, well above the slab.
        bool edge = false;
        for (const LevelLayout::Surface& s : l.surfaces) {
            // Comparing addresses works because slab() returns a pointer into this same vector.
            if (&s == slab) continue;
            EXPECT_LE(s.z1, endPosition + 0.01f) << "a course surface runs past the level end position";
            if (std::fabs(s.z1 - endPosition) < 0.01f) {
                edge = true;
                // The drop is measured from the far end of the surface, where the character leaves
                // it.
                EXPECT_GE(s.y1 - slab->top(), 10.0f) << "the run-out drop is too small to spread the bands";
            }
        }
        EXPECT_TRUE(edge) << "no course surface ends at the level end position " << endPosition;
    }
}

TEST_F(LevelDesign, HazardsStandOnThePathInTheFiveLanes) {
    // Takes a point as standing when its z is within a surface and its height within 0.5 of the
    // top; x is not looked at. On a sloping bridge the top is the higher end.
    auto onSurface = [](const LevelLayout& l, const glm::vec3& p) {
        for (const LevelLayout::Surface& s : l.surfaces)
            if (p.z >= s.z0 && p.z <= s.z1 && std::fabs(p.y - s.top()) < 0.5f) return true;
        return false;
    };
    for (const LevelLayout& l : all()) {
        SCOPED_TRACE(l.scene);
        // Cube walls and fan fields lay their lanes out from their origin.
        for (const glm::vec3& p : l.cubeWalls) {
            EXPECT_FLOAT_EQ(p.x, 0.0f);
            EXPECT_TRUE(onSurface(l, p)) << "cube wall at z " << p.z;
            // The buttons stand apart from their wall, so the floor has to reach them too.
            EXPECT_TRUE(onSurface(l, p + glm::vec3(0, 0, CubesEnemyScript::CUBE_BUTTON_Z_OFFSET)))
                << "buttons of the cube wall at z " << p.z;
        }
        for (const glm::vec3& p : l.fanFields) {
            EXPECT_FLOAT_EQ(p.x, 0.0f);
            EXPECT_TRUE(onSurface(l, p)) << "fan field at z " << p.z;
        }
        for (const glm::vec3& p : l.spikes) EXPECT_TRUE(onSurface(l, p)) << "spikes at z " << p.z;
    }
}

// The arrows only target settled balloons: a line picked up just before the
// buttons would leave cubes standing that the balloons could have paid for.
TEST_F(LevelDesign, BalloonLinesEndWellBeforeCubeButtons) {
    for (const LevelLayout& l : all()) {
        SCOPED_TRACE(l.scene);
        for (const glm::vec3& wall : l.cubeWalls) {
            const float buttons = wall.z + CubesEnemyScript::CUBE_BUTTON_Z_OFFSET;
            // x and y hold the z of the first and the last balloon. With buttons at z 90, a line
            // that starts before the wall must end by 84; one that starts at or beyond the wall is
            // not limited.
            for (const glm::vec2& line : l.balloonLines)
                EXPECT_FALSE(line.y > buttons - 6.0f && line.x < wall.z)
                    << "balloons at z " << line.x << ".." << line.y << " near the cube wall at z " << wall.z;
        }
    }
}

}  // namespace

namespace {

// How far forward the character flies while dropping `drop` with `balloons`
// held: the run and sink steps of the game, frame by frame.
float flightDistance(float drop, int balloons) {
    // The greatest fall speed with these balloons. The count is capped, so balloons beyond the cap
    // don't slow the fall further.
    const float top = GameConstants::MAX_FALL_SPEED -
                      GameConstants::FALL_SPEED_MULTIPLE *
                          std::min(static_cast<float>(balloons), GameConstants::BALLOONS_MULTIPLE_MAX);
    const float dt = 1.0f / 60.0f;
    // v is the downward speed and y falls from 0. The flight starts with the nav mesh reach
    // already added to z, and the landing below allows the same reach in height.
    float y = 0.0f, v = 0.0f, z = GameConstants::NAV_MESH_MAX_DISTANCE;
    // A bound of 100 seconds at 60 frames each, so the loop ends even if no landing is found.
    for (int frame = 0; frame < 6000; ++frame) {
        z += GameConstants::PLAYER_RUN_SPEED * dt;
        // Tested before the fall step, so a drop within the reach lands after a single frame of
        // running.
        if (std::fabs(y + drop) <= GameConstants::NAV_MESH_MAX_DISTANCE) return z;
        v = std::min(v + GameConstants::FALL_ACCELERATION * dt, top);
        y -= v * dt;
    }
    return z;
}

}  // namespace

// A gap that no character crosses without balloons has a balloon sign just
// before it, and the count on it carries the character across.
TEST_F(LevelDesign, EveryGapThatNeedsBalloonsHasASignWithACountThatCarries) {
    for (const LevelLayout& l : all()) {
        SCOPED_TRACE(l.scene);
        for (const LevelLayout::Gap& g : l.courseGaps()) {
            float takeoff = -1e9f;
            // The takeoff is the highest surface ending at the gap. The 0.1 allows for gap edges
            // being found in steps of 0.05.
            for (const LevelLayout::Surface& s : l.surfaces)
                if (std::fabs(s.z1 - g.z0) < 0.1f) takeoff = std::max(takeoff, s.y1);
            const float drop = takeoff - l.landingTopAfter(g.z1);
            const float length = g.z1 - g.z0;
            const LevelLayout::Label* sign = nullptr;
            // Only the last 12 units before the gap count as just before it; if several signs are
            // there, the last one listed is used.
            for (const LevelLayout::Label& label : l.labels)
                if (label.icon == "balloon" && label.position.z <= g.z0 && label.position.z > g.z0 - 12.0f)
                    sign = &label;
            if (flightDistance(drop, 0) >= length) {
                EXPECT_EQ(sign, nullptr) << "a gap crossed without balloons needs no sign, at " << g.z0;
                continue;
            }
            ASSERT_NE(sign, nullptr) << "gap at " << g.z0 << " (" << length << " long, drop " << drop << ")";
            const int count = std::stoi(sign->text);
            EXPECT_GE(flightDistance(drop, count), length) << "gap at " << g.z0;
            // Together with the check above this makes the count the smallest that carries: a sign
            // saying 5 requires that 4 fall short, give or take 0.01.
            EXPECT_LT(flightDistance(drop, count - 1), length + 0.01f)
                << "no more than it needs, at " << g.z0;
        }
    }
}

TEST_F(LevelDesign, EveryRunOutBandHasOneLabel) {
    for (const LevelLayout& l : all()) {
        SCOPED_TRACE(l.scene);
        // A set, so two bands with the same text count once and leave the total short of the
        // number of bands.
        std::set<std::string> texts;
        for (const LevelLayout::Label& label : l.labels)
            if (label.icon != "balloon") texts.insert(label.text);
        // Without this, a level with neither bands nor labels would pass as 0 equal to 0.
        EXPECT_GT(l.runOutBands, 0);
        EXPECT_EQ(static_cast<int>(texts.size()), l.runOutBands);
    }
}
