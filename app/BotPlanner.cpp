/*
 * Finds the cheapest sideways path for the character over a fixed number of steps ahead, by
 * dynamic programming over a grid of steps along z and cells across x. planLevel takes the course
 * and sizes the per-level buffers; after that, plan can be called as often as needed. Its stages
 * hand results on through members: predicted heights and landings limit where the character may
 * be, lanes and spike poses add to those limits, the costs combine them, and the solver turns the
 * costs into path_. Choices made at cube walls stay in the course from one plan to the next.
 */
#include "app/BotPlanner.h"

#include "engine/scene/Node.h"
#include "game/core/GameConstants.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"

#include <algorithm>
#include <cmath>

using namespace BotCourse;

namespace {

constexpr float DT = 1.0f / 60.0f;
constexpr float RUN_STEP = GameConstants::PLAYER_RUN_SPEED * DT;
// How far the character may be from a surface, along z or in height, and still count as standing
// on it.
constexpr float NAV_REACH = 0.15f;

// Cell centres lie at -4.8 + 0.1 * cell, so cell 48 is the middle of the level, x = 0.
constexpr float CELL = 0.1f;
constexpr float X_LO = -4.8f;
[[maybe_unused]] constexpr int CELLS = BotPlanner::CELLS;
[[maybe_unused]] constexpr int STEPS = BotPlanner::STEPS;
[[maybe_unused]] constexpr int STEP_FRAMES = BotPlanner::STEP_FRAMES;
// Room on both sides of a padded row for the largest shift allowed, so that reading a shifted row
// stays inside the array.
constexpr int SHIFT_PAD = BotPlanner::MAX_SHIFT_LIMIT;
// Marks a blocked or unreached cell. The solver tests for it with >= because costs may have been
// added on top.
constexpr float INF = BotPlanner::UNREACHABLE;

constexpr float BALLOON_RADIUS = 0.35f;
constexpr float CLUSTER_REACH = 2.4f;  // farthest held balloon from the hand, plus its radius
constexpr float X_MIN_BOUND = -5.8f;   // the level is lost past -6 and 7
constexpr float X_MAX_BOUND = 6.8f;

// Costs, in balloons' worth.
constexpr float BALLOON_VALUE = 2.0f;
constexpr float GEM_VALUE = 0.6f;
constexpr float FAN_CELL_COST = 0.45f;    // a row is touched over about five steps: about one balloon
constexpr float SPIKE_CELL_COST = 0.7f;   // per held balloon per step inside a spike
constexpr float MOVE_COST = 0.02f;        // per unit sideways: keep the line straight
constexpr float EDGE_COST = 0.05f;        // close to a platform's edge
constexpr float AIR_CENTRE_COST = 0.01f;  // per unit off the middle while flying: land in the middle

}  // namespace

// Outside its z range a surface keeps the height of its nearer end. From z 10 to 20 and y 0 to 2,
// z = 15 gives 1 and z = 25 gives 2. The first test also avoids dividing by a length of zero.
float Ground::heightAt(float z) const {
    if (z1 <= z0) return y0;
    const float t = std::clamp((z - z0) / (z1 - z0), 0.0f, 1.0f);
    return y0 + (y1 - y0) * t;
}

float BotPlanner::xAt(int cell) {
    return X_LO + CELL * static_cast<float>(cell);
}

// Rounds to the nearest cell and clamps to the grid: x = 1.23 becomes cell 60, whose x is 1.2, and
// x = -7 becomes cell 0.
int BotPlanner::cellAt(float x) {
    return std::clamp(static_cast<int>(std::lround((x - X_LO) / CELL)), 0, CELLS - 1);
}

BotPlanner::BotPlanner(PlanSettings settings) : settings_(settings) {
    // The upper limit protects the solver's arrays, which have a fixed size based on it; the lower
    // one leaves the path able to move sideways at all.
    settings_.maxShift = std::clamp(settings_.maxShift, 1, MAX_SHIFT_LIMIT);
    // One row more than there are steps, because row 0 is the moment of the plan.
    steps_.resize(STEPS + 1);
    cost_.resize((STEPS + 1) * CELLS);
    total_.resize((STEPS + 1) * CELLS);
    path_.resize(STEPS + 1);
}

// Must run before the first plan of a level. The buffers below are indexed like the course's cube
// walls and spikes, so a later refresh may change their live values but not how many there are or
// their order.
void BotPlanner::planLevel(Course course) {
    course_ = std::move(course);
    cubeSpan_.clear();
    for (const CubeWall& w : course_.cubeWalls) {
        // The z range covered by a wall's cubes. A wall without cubes keeps this inverted range,
        // which no step can overlap, so computeCosts skips its cube loop.
        glm::vec2 span{INF, -INF};
        for (const CubeBox& cb : w.cubes)
            span = {std::min(span.x, cb.box.min.z), std::max(span.y, cb.box.max.z)};
        cubeSpan_.push_back(span);
    }
    futurePos_.assign(course_.spikes.size(), std::vector<glm::vec3>(STEPS + 1));
    futureRot_.assign(course_.spikes.size(), std::vector<glm::quat>(STEPS + 1));
}

// The order matters: the spikes and costs need the predicted steps, the costs need the chosen
// lanes and the spike poses, and the solver needs the finished costs. The fall is predicted from
// all held balloons, but lanes and fans go by the settled ones.
void BotPlanner::plan(const Character& c) {
    predictProfile(c.position, c.grounded, c.fallSpeed, c.balloons);
    chooseCubeLanes(c.position, c.settled);
    predictSpikes();
    computeCosts(c.settled, c.freeSlots, c.cluster);
    solve(c.position.x);
}

// Distances are measured from where the last plan began, not from where the character is now, and
// falls are read from that plan's predicted steps.
BotPlanner::InView BotPlanner::inView(float ahead) const {
    InView v;
    const float zNow = steps_[0].z, zFar = steps_[0].z + ahead;
    // The range is widened by the cluster's reach because the balloons can touch a spike before or
    // after the character passes it. A spike at z 20 with a reach of 1 counts from 16.6 to 23.4.
    for (const Spike& s : course_.spikes)
        v.spike |= s.z + s.reach + CLUSTER_REACH >= zNow && s.z - s.reach - CLUSTER_REACH <= zFar;
    for (const FanBox& f : course_.fans) v.fan |= !f.activated && f.box.max.z >= zNow && f.box.min.z <= zFar;
    for (const CubeWall& w : course_.cubeWalls)
        v.cubeWall |= !w.passed && w.buttonZ - settings_.laneLeadIn <= zFar;
    for (const Step& st : steps_) v.fall |= !st.grounded && st.z <= zFar;
    return v;
}

// Returns the surface nearest in height to y, or null when none is within reach, which the caller
// takes as being in the air. Both z ends are stretched by 0.15, so a gap of up to 0.3 between
// level platforms is run across. The pointer refers into the course's own ground list.
const Ground* BotPlanner::groundNear(float z, float y) const {
    const Ground* best = nullptr;
    float bestDy = NAV_REACH;
    for (const Ground& g : course_.ground) {
        if (z < g.z0 - NAV_REACH || z > g.z1 + NAV_REACH) continue;
        const float dy = std::fabs(y - g.heightAt(z));
        if (dy <= bestDy) {
            bestDy = dy;
            best = &g;
        }
    }
    return best;
}

// The run and fall steps of the game, frame by frame, for the planning
// horizon: where the character will be, whether it stands, where it lands.
// Sideways position does not change them as long as it keeps to the ground.
void BotPlanner::predictProfile(const glm::vec3& pos, bool grounded, float speed, int balloons) {
    // Held balloons lower the top fall speed, up to a limit past which more make no difference.
    const float top =
        GameConstants::MAX_FALL_SPEED -
        static_cast<float>(std::min(balloons, static_cast<int>(GameConstants::BALLOONS_MULTIPLE_MAX))) *
            GameConstants::FALL_SPEED_MULTIPLE;
    float y = pos.y, z = pos.z, v = speed;
    bool onGround = grounded;
    steps_[0] = Step{z, y, grounded, false, 0, {}};
    for (int s = 1; s <= STEPS; ++s) {
        bool landed = false;
        for (int f = 0; f < STEP_FRAMES; ++f) {
            const float cz = z + RUN_STEP;
            // The ground is looked up at the next z but with the present height, before gravity
            // acts, so a surface within reach catches the character in the same frame.
            const Ground* g = groundNear(cz, y);
            if (g) {
                // Height is taken from the surface on landing and all along a bridge; while
                // running on a platform it stays as it was.
                if (!onGround || g->bridge) y = g->heightAt(cz);
                if (!onGround) landed = true;
                onGround = true;
            } else {
                onGround = false;
            }
            z = cz;
            if (!onGround) {
                // The speed builds up to the top speed and goes back to zero on the ground, so a
                // later fall starts from rest.
                v = std::min(v + GameConstants::FALL_ACCELERATION * DT, top);
                y -= v * DT;
            } else {
                v = 0.0f;
            }
        }
        Step& st = steps_[s];
        st.z = z;
        st.y = y;
        st.grounded = onGround;
        // Set when a landing happened in any frame of the step, while grounded tells how its last
        // frame ended.
        st.landing = landed;
        st.intervals = 0;
        // In the air no surface limits x, so the one interval spans the level's bounds.
        if (!onGround) {
            st.allowed[st.intervals++] = {X_MIN_BOUND, X_MAX_BOUND};
            continue;
        }
        // Standing steps get one interval for each surface at this height, since platforms may lie
        // side by side. Surfaces beyond the room in allowed are left out.
        for (const Ground& g : course_.ground) {
            if (st.intervals == static_cast<int>(st.allowed.size())) break;
            if (z < g.z0 - NAV_REACH || z > g.z1 + NAV_REACH) continue;
            if (std::fabs(y - g.heightAt(z)) > NAV_REACH + 0.05f) continue;
            const float m = landed ? settings_.landingMargin
                                   : (g.bridge ? settings_.bridgeMargin : settings_.platformMargin);
            // The margin comes off both sides: a platform from -2 to 2 with a margin of 0.5 allows
            // -1.5 to 1.5. One narrower than twice its margin adds no interval, and a step with
            // none is left to the solver's second pass.
            const float lo = std::max(g.xMin + m, X_MIN_BOUND), hi = std::min(g.xMax - m, X_MAX_BOUND);
            if (lo <= hi) st.allowed[st.intervals++] = {lo, hi};
        }
    }
}

// Settles which lane to take at each wall not yet passed. lane, pressedSeen and passed live in the
// course and carry over between plans, so a committed lane does not flip when the balloon count
// changes.
void BotPlanner::chooseCubeLanes(const glm::vec3& pos, int settled) {
    for (CubeWall& w : course_.cubeWalls) {
        if (w.passed) continue;
        // The character is well clear of the wall by now, and from here on the cost and view
        // checks ignore it.
        if (pos.z > w.z + 1.5f) {
            w.passed = true;
            continue;
        }
        // Once a button is pressed the lane is that button's: the one the
        // character stands over when the press is first seen.
        if (w.activated && !w.pressedSeen) {
            w.pressedSeen = true;
            int nearest = 0;
            for (int k = 1; k < 5; ++k)
                if (std::fabs(w.laneX[k] - pos.x) < std::fabs(w.laneX[nearest] - pos.x)) nearest = k;
            w.lane = nearest;
            continue;
        }
        // Keep the lane once committed to it: near its button, or pressed.
        if (w.lane >= 0 && (w.activated || pos.z > w.buttonZ - 2.0f)) continue;
        int best = -1;
        float bestCost = INF;
        for (int k = 0; k < 5; ++k) {
            // A cube weighs as much as ten units sideways. Three cubes 1 unit away cost 31 and two
            // cubes 4 units away cost 24, so the second lane wins. If no lane can be paid for, the
            // 1000 drops out of the comparison and the cube count and distance decide; ties go to
            // the lower lane.
            const int n = w.counts[k];
            // A lane with more cubes than balloons keeps cubes standing: a wall.
            const float c = (n <= settled ? 10.0f * static_cast<float>(n) : 1000.0f + static_cast<float>(n)) +
                            std::fabs(w.laneX[k] - pos.x);
            if (c < bestCost) {
                bestCost = c;
                best = k;
            }
        }
        w.lane = best;
    }
}

void BotPlanner::predictSpikes() {
    const float zNow = steps_[0].z, zFar = steps_[STEPS].z;
    for (size_t i = 0; i < course_.spikes.size(); ++i) {
        const Spike& s = course_.spikes[i];
        // A spike out of range keeps poses from an earlier plan. That does no harm because
        // addSpikeCosts tests with the same reach and skips it at all of these steps.
        if (s.z + s.reach + CLUSTER_REACH < zNow || s.z - s.reach - CLUSTER_REACH > zFar) continue;
        std::vector<glm::vec3>& futurePos = futurePos_[i];
        std::vector<glm::quat>& futureRot = futureRot_[i];
        const glm::vec3 p0 = s.moverPos;
        const glm::quat r0 = s.moverRot;
        float phase = s.phase;
        bool back = s.back;
        futurePos[0] = p0;
        futureRot[0] = r0;
        for (int st = 1; st <= STEPS; ++st) {
            // The same steps as the obstacles' own updates.
            for (int f = 0; f < STEP_FRAMES; ++f) {
                // The phase moves first and turns afterwards, so it may pass the limit by part of
                // a frame's movement before coming back. Stepping it frame by frame keeps that
                // overshoot in the prediction.
                if (s.kind == SpikeKind::Cylinder) {
                    phase += back ? -CylinderSpikesScript::SPEED * DT : CylinderSpikesScript::SPEED * DT;
                    if (back && phase < -CylinderSpikesScript::DISTANCE_VARIATION)
                        back = false;
                    else if (!back && phase > CylinderSpikesScript::DISTANCE_VARIATION)
                        back = true;
                } else if (s.kind == SpikeKind::Bar) {
                    phase +=
                        back ? -VerticalBarSpikesScript::SPEED * DT : VerticalBarSpikesScript::SPEED * DT;
                    if (back && phase < -VerticalBarSpikesScript::ANGLE_VARIATION)
                        back = false;
                    else if (!back && phase > VerticalBarSpikesScript::ANGLE_VARIATION)
                        back = true;
                }
            }
            const float frames = static_cast<float>(st * STEP_FRAMES);
            switch (s.kind) {
                case SpikeKind::Cylinder:
                    // The cylinder's phase is itself the world x of its mover; y and z stay as
                    // read.
                    futurePos[st] = {phase, p0.y, p0.z};
                    futureRot[st] = r0;  // its spin about its own axis changes nothing
                    break;
                case SpikeKind::Bar:
                    futurePos[st] = p0;
                    futureRot[st] = Engine::eulerToQuat({0.0f, 0.0f, phase});
                    break;
                case SpikeKind::Pallet:
                    futurePos[st] = p0;
                    // The pallet needs no phase: it turns steadily by 250 degrees a second about
                    // its own y axis, so its pose follows from the frames elapsed since the plan.
                    futureRot[st] =
                        r0 * glm::angleAxis(glm::radians(-250.0f * DT * frames), glm::vec3(0, 1, 0));
                    break;
            }
        }
    }
}

// Adds a cost to the cells from which a held balloon would touch a spike at this step. It is added
// per balloon and per part, so a cell where several balloons are hit costs more than one that
// risks a single balloon. Without balloons there is nothing to lose, and spikes cost nothing.
void BotPlanner::addSpikeCosts(int step, const std::vector<glm::vec3>& cluster) {
    if (cluster.empty()) return;
    const Step& st = steps_[step];
    float* row = &cost_[static_cast<size_t>(step) * CELLS];
    const float r = BALLOON_RADIUS + settings_.spikeMargin;
    for (size_t i = 0; i < course_.spikes.size(); ++i) {
        const Spike& s = course_.spikes[i];
        if (std::fabs(s.z - st.z) > s.reach + CLUSTER_REACH) continue;
        const glm::vec3& mp = futurePos_[i][step];
        const glm::quat& mr = futureRot_[i][step];
        for (const SpikePart& part : s.parts) {
            // The part's centre in the world, and next the rotation that takes a world offset into
            // the part's own axes, where the shape tests are simple.
            const glm::vec3 c = mp + mr * part.relPos;
            const glm::quat inv = glm::inverse(mr * part.relRot);
            const float bound = part.bound + r;
            // Cells outside the part's bounding sphere cannot touch it; the
            // slack keeps rounding from dropping a cell that would.
            const float sphere = (bound + 0.01f) * (bound + 0.01f);
            for (const glm::vec3& b : cluster) {
                const float bz = st.z + b.z, by = st.y + b.y;
                if (std::fabs(bz - c.z) > bound || std::fabs(by - c.y) > bound) continue;
                // Across the row only x changes, so the balloon's y and z offsets from the part
                // are the same for all cells.
                const float vy = by - c.y, vz = bz - c.z;
                const float across = sphere - vy * vy - vz * vz;
                if (across <= 0.0f) continue;
                // Half the width of the bounding sphere at this y and z. With a squared radius of
                // 1 and vy = 0.6, the balloon can touch within 0.8 either side of the centre.
                const float chord = std::sqrt(across);
                // The balloon hangs at the cell's x plus b.x, so b.x is taken off to get back to a
                // cell. Rounding goes outwards and the exact test below drops the extra cells.
                const int j0 = std::max({0, static_cast<int>(std::floor((c.x - bound - b.x - X_LO) / CELL)),
                                         static_cast<int>(std::floor((c.x - chord - b.x - X_LO) / CELL))});
                const int j1 =
                    std::min({CELLS - 1, static_cast<int>(std::ceil((c.x + bound - b.x - X_LO) / CELL)),
                              static_cast<int>(std::ceil((c.x + chord - b.x - X_LO) / CELL))});
                if (j0 > j1) continue;
                // The cell's point in the part's space, written out as glm's
                // quaternion rotation so that it is the same to the last bit,
                // in a loop the compiler can vectorise.
                const float qx = inv.x, qy = inv.y, qz = inv.z, qw = inv.w;
                float lx[CELLS], ly[CELLS], lz[CELLS];
                const int count = j1 - j0 + 1;
                for (int k = 0; k < count; ++k) {
                    // For a unit quaternion with vector part q, the rotated offset is v + 2 * (w *
                    // (q x v) + q x (q x v)); u and w below hold the two cross products.
                    const float vx = (xAt(j0 + k) + b.x) - c.x;
                    const float ux = qy * vz - vy * qz, uy = qz * vx - vz * qx, uz = qx * vy - vx * qy;
                    const float wx = qy * uz - uy * qz, wy = qz * ux - uz * qx, wz = qx * uy - ux * qy;
                    lx[k] = vx + ((ux * qw) + wx) * 2.0f;
                    ly[k] = vy + ((uy * qw) + wy) * 2.0f;
                    lz[k] = vz + ((uz * qw) + wz) * 2.0f;
                }
                float* out = row + j0;
                switch (part.shape) {
                    case PartShape::Box: {
                        const glm::vec3 h = part.half;
                        for (int k = 0; k < count; ++k) {
                            // Clamping to the box gives its nearest point, so the difference is
                            // the gap on that axis: 1.3 against a half size of 1 leaves 0.3, and a
                            // point inside leaves 0.
                            const float dx = lx[k] - std::min(std::max(lx[k], -h.x), h.x);
                            const float dy = ly[k] - std::min(std::max(ly[k], -h.y), h.y);
                            const float dz = lz[k] - std::min(std::max(lz[k], -h.z), h.z);
                            out[k] += dx * dx + dy * dy + dz * dz < r * r ? SPIKE_CELL_COST : 0.0f;
                        }
                        break;
                    }
                    case PartShape::Cylinder: {
                        // The square root only where the distance is close to the rim.
                        const float outer = (part.radius + r) * (part.radius + r) * 1.001f;
                        // Below inner the point is surely within the radius and beyond outer it is
                        // surely out of touch; the slack of a thousandth leaves close cases to the
                        // exact distance.
                        const float inner = part.radius * part.radius * 0.999f;
                        for (int k = 0; k < count; ++k) {
                            const float ring = lx[k] * lx[k] + lz[k] * lz[k];
                            if (ring >= outer) continue;
                            const float dr =
                                ring <= inner ? 0.0f : std::max(0.0f, std::hypot(lx[k], lz[k]) - part.radius);
                            // The cylinder's axis is its local y, so the gap past its flat ends is
                            // measured here and the gap past its side in dr.
                            const float dy = std::max(0.0f, std::fabs(ly[k]) - part.halfHeight);
                            if (dr * dr + dy * dy < r * r) out[k] += SPIKE_CELL_COST;
                        }
                        break;
                    }
                    case PartShape::Sphere: {
                        const float reach = (part.radius + r) * (part.radius + r);
                        for (int k = 0; k < count; ++k)
                            out[k] += lx[k] * lx[k] + ly[k] * ly[k] + lz[k] * lz[k] < reach ? SPIKE_CELL_COST
                                                                                            : 0.0f;
                        break;
                    }
                }
            }
        }
    }
}

// A careful player is where the ground ahead will want it before it gets
// there: off the berth of any ground the next few steps stand on costs.
void BotPlanner::addGroundAheadCare(int s, float* row) const {
    // The lead-in distance turned into steps, rounded up: with steps of 0.3 units, a lead-in of
    // 1.0 looks 4 steps ahead. The end of the plan cuts it short.
    const int last =
        std::min(STEPS, s + static_cast<int>(std::ceil(settings_.careEdgeLeadIn / (RUN_STEP * STEP_FRAMES))));
    for (int j = 0; j < CELLS; ++j) {
        const float x = xAt(j);
        for (int k = s + 1; k <= last; ++k) {
            const Step& ahead = steps_[k];
            if (!ahead.grounded) continue;
            bool inside = false;
            for (int i = 0; i < ahead.intervals && !inside; ++i)
                inside = x >= ahead.allowed[i].x + settings_.careEdge &&
                         x <= ahead.allowed[i].y - settings_.careEdge;
            if (!inside) {
                // Charged once per cell, however many of the coming steps it is unfit for. Steps
                // in the air ask nothing and are passed over.
                row[j] += settings_.careCost;
                break;
            }
        }
    }
}

// Rebuilds the cost rows from the first step on. The ground limits overwrite what the last plan
// left, so they must come first; blocks, lanes, fans, pickups and spikes then change the row in
// place.
void BotPlanner::computeCosts(int settled, int freeSlots, const std::vector<glm::vec3>& cluster) {
    const float radius = course_.characterRadius, height = course_.characterHeight;
    const float wallReach = radius + settings_.wallMargin;
    const float careReach = wallReach + settings_.careWall;
    const float fanReach = radius + settings_.fanMargin;
    const std::vector<FanBox>& fans = course_.fans;
    const std::vector<Pickup>& pickups = course_.pickups;
    // These indexes only move forward as the steps advance, which relies on fans and pickups being
    // sorted by z.
    size_t fanBegin = 0, pickBegin = 0;
    for (int s = 1; s <= STEPS; ++s) {
        const Step& st = steps_[s];
        float* row = &cost_[static_cast<size_t>(s) * CELLS];
        for (int j = 0; j < CELLS; ++j) {
            const float x = xAt(j);
            // A cell inside no interval stays blocked; one inside several takes the cheapest of
            // them.
            float c = INF;
            for (int i = 0; i < st.intervals; ++i) {
                const glm::vec2 a = st.allowed[i];
                if (x < a.x || x > a.y) continue;
                float soft = 0.0f;
                const float edge = std::min(x - a.x, a.y - x);
                if (st.grounded && edge < 0.3f) soft = EDGE_COST;
                if (st.grounded && edge < settings_.careEdge) soft += settings_.careCost;
                if (!st.grounded || st.landing) soft += AIR_CENTRE_COST * std::fabs(x);
                c = std::min(c, soft);
            }
            row[j] = c;
        }
        if (settings_.careEdgeLeadIn > 0) addGroundAheadCare(s, row);

        auto block = [&](const Box& b) {
            // A box above the head or with its top at the feet is no obstacle. The 0.05 lets the
            // character stand on a box without being blocked by it.
            if (st.y + height < b.min.y || st.y > b.max.y - 0.05f) return;
            if (settings_.careWall > 0 && st.z + careReach + settings_.careWallLeadIn >= b.min.z &&
                st.z - careReach <= b.max.z) {
                const int j0 = std::max(0, static_cast<int>(std::ceil((b.min.x - careReach - X_LO) / CELL)));
                const int j1 =
                    std::min(CELLS - 1, static_cast<int>(std::floor((b.max.x + careReach - X_LO) / CELL)));
                // More the closer: a gate is passed through its middle.
                for (int j = j0; j <= j1; ++j) {
                    const float x = xAt(j);
                    const float outside = std::max({b.min.x - x, x - b.max.x, 0.0f});
                    // The cost fades from full at the blocked zone to nothing at careReach. With a
                    // careWall of 0.5, a cell 0.25 inside that reach pays half.
                    row[j] += settings_.careCost * std::min(1.0f, (careReach - outside) / settings_.careWall);
                }
            }
            // The soft cost above starts earlier along z; the hard block applies only where the
            // character's radius plus margin overlaps the box.
            if (st.z + wallReach < b.min.z || st.z - wallReach > b.max.z) return;
            const int j0 = std::max(0, static_cast<int>(std::ceil((b.min.x - wallReach - X_LO) / CELL)));
            const int j1 =
                std::min(CELLS - 1, static_cast<int>(std::floor((b.max.x + wallReach - X_LO) / CELL)));
            for (int j = j0; j <= j1; ++j) row[j] = INF;
        };
        for (const Box& b : course_.walls) block(b);
        for (size_t i = 0; i < course_.cubeWalls.size(); ++i) {
            const CubeWall& w = course_.cubeWalls[i];
            if (w.passed) continue;
            // Only where the cubes' berth can reach this step (what block() would find).
            const glm::vec2 span = cubeSpan_[i];
            if (st.z + careReach + settings_.careWallLeadIn >= span.x && st.z - careReach <= span.y)
                for (const CubeBox& cb : w.cubes) {
                    // The chosen lane's cubes fire and vanish; every other one stands.
                    if (cb.lane == w.lane || !cb.alive) continue;
                    block(cb.box);
                }
            // The lane limits hold until one unit past the wall, after which the character may
            // spread out again.
            if (w.lane < 0 || st.z >= w.z + 1.0f) continue;
            const float lx = w.laneX[w.lane];
            if (st.z > w.buttonZ - settings_.laneLeadIn)
                for (int j = 0; j < CELLS; ++j)
                    if (std::fabs(xAt(j) - lx) > settings_.laneHalfWidth) row[j] = INF;
            // The more off the lane's centre, the more it costs.
            if (settings_.careLane > 0 && st.z > w.buttonZ - settings_.careLaneLeadIn)
                for (int j = 0; j < CELLS; ++j)
                    row[j] +=
                        settings_.careCost * std::min(1.0f, std::fabs(xAt(j) - lx) / settings_.careLane);
        }

        if (settled > 0) {
            while (fanBegin < fans.size() && fans[fanBegin].box.max.z + 3.0f < st.z - fanReach) ++fanBegin;
            // Fans are sorted by their near end, so the first one that begins beyond reach ends
            // the search. One already behind is merely skipped, since a longer one may follow it.
            for (size_t i = fanBegin; i < fans.size(); ++i) {
                const FanBox& f = fans[i];
                if (f.box.min.z > st.z + fanReach) break;
                if (f.box.max.z < st.z - fanReach || f.activated) continue;
                if (st.y + height < f.box.min.y || st.y > f.box.max.y) continue;
                const int j0 =
                    std::max(0, static_cast<int>(std::ceil((f.box.min.x - fanReach - X_LO) / CELL)));
                const int j1 =
                    std::min(CELLS - 1, static_cast<int>(std::floor((f.box.max.x + fanReach - X_LO) / CELL)));
                for (int j = j0; j <= j1; ++j) row[j] += FAN_CELL_COST;
            }
        }

        while (pickBegin < pickups.size() && pickups[pickBegin].p.z < st.z - 1.5f) ++pickBegin;
        for (size_t i = pickBegin; i < pickups.size(); ++i) {
            const Pickup& p = pickups[i];
            if (p.p.z > st.z + 1.5f) break;
            if (!p.available || (p.balloon && freeSlots <= 0)) continue;
            const float value = p.balloon ? BALLOON_VALUE : GEM_VALUE;
            // Slightly less than the two radii together, so that a path counted as collecting the
            // pickup really overlaps it.
            const float reach = radius + p.radius - 0.05f;
            const float dz = p.p.z - st.z;
            if (std::fabs(dz) >= reach) continue;
            if (p.p.y < st.y - p.radius || p.p.y > st.y + height + p.radius) continue;
            // Half the width of the reach circle at this distance along z: a reach of 0.5 and dz
            // of 0.3 give 0.4 to either side.
            const float half = std::sqrt(reach * reach - dz * dz);
            // A straight pass meets it over 2 * reach of the way: share the value out.
            const float share = value * (RUN_STEP * STEP_FRAMES) / (2.0f * reach);
            const int j0 = std::max(0, static_cast<int>(std::ceil((p.p.x - half - X_LO) / CELL)));
            const int j1 = std::min(CELLS - 1, static_cast<int>(std::floor((p.p.x + half - X_LO) / CELL)));
            // Pickups make costs negative, which draws the path to them. A balloon worth 2 with a
            // reach of 0.5 and steps of 0.3 gives 0.6 a step, or about 2 over a straight pass.
            for (int j = j0; j <= j1; ++j) row[j] -= share;
        }

        addSpikeCosts(s, cluster);
    }
}

// total_ holds the lowest cost of reaching each cell at each step, moving at most maxShift cells
// per step. The forward sweep fills it, then the path is traced back from the cheapest final cell.
void BotPlanner::solve(float startX) {
    const int maxShift = settings_.maxShift;
    const int start = cellAt(startX);
    float* first = &total_[0];
    for (int j = 0; j < CELLS; ++j) first[j] = INF;
    // Only the character's own cell can be reached at step 0, so the whole path grows out of it.
    first[start] = 0.0f;
    float shiftCost[2 * SHIFT_PAD + 1];
    for (int d = -maxShift; d <= maxShift; ++d)
        shiftCost[d + SHIFT_PAD] = MOVE_COST * CELL * static_cast<float>(std::abs(d));
    // The previous row with unreachable cells on both sides, so that every
    // shift reads the same way and the loops vectorise.
    float padded[CELLS + 2 * SHIFT_PAD];
    std::fill(std::begin(padded), std::end(padded), INF);
    float best[CELLS];
    int lo = start, hi = start;  // the cells the previous step reached
    for (int s = 1; s <= STEPS; ++s) {
        const float* prev = &total_[static_cast<size_t>(s - 1) * CELLS];
        const float* cell = &cost_[static_cast<size_t>(s) * CELLS];
        float* cur = &total_[static_cast<size_t>(s) * CELLS];
        std::copy(prev, prev + CELLS, padded + SHIFT_PAD);
        // The reachable range can widen by at most maxShift on each side in a step, so cells
        // outside it need no search.
        const int j0 = std::max(0, lo - maxShift), j1 = std::min(CELLS - 1, hi + maxShift);
        for (int j = j0; j <= j1; ++j) best[j] = INF;
        // Only the cheapest way here: which shift it was is found again for
        // the cells of the path alone (below).
        for (int d = -maxShift; d <= maxShift; ++d) {
            const float move = shiftCost[d + SHIFT_PAD];
            // from[j] is the previous row's cell j + d, so d points to where the path came from,
            // not to where it goes.
            const float* from = padded + SHIFT_PAD + d;
            for (int j = j0; j <= j1; ++j) best[j] = std::min(best[j], from[j] + move);
        }
        // total_ still holds the last plan's values, so cells outside the window must be marked
        // unreached by hand.
        for (int j = 0; j < j0; ++j) cur[j] = INF;
        for (int j = j1 + 1; j < CELLS; ++j) cur[j] = INF;
        float bestOfStep = INF;
        for (int pass = 0; pass < 2; ++pass) {
            for (int j = j0; j <= j1; ++j) {
                // The second pass forgets this step's limits: nothing keeps to them
                // (a gap too long for the balloons held), so plan on past it.
                const float here = pass == 0 ? cell[j] : std::min(cell[j], 0.0f);
                // Testing both parts first keeps a blocked or unreached cell at exactly INF, even
                // when the other part is negative.
                cur[j] = best[j] >= INF || here >= INF ? INF : best[j] + here;
                bestOfStep = std::min(bestOfStep, cur[j]);
            }
            // The second pass turns blocks and costs into zero but keeps the gain from pickups. It
            // always reaches a cell, because the previous step left at least one reachable, so the
            // plan never ends early.
            if (bestOfStep < INF) break;
        }
        // Narrow the window to the cells truly reached. It may still hold blocked cells between
        // its ends.
        lo = CELLS;
        hi = -1;
        for (int j = j0; j <= j1; ++j)
            if (cur[j] < INF) {
                lo = std::min(lo, j);
                hi = j;
            }
    }
    const float* last = &total_[static_cast<size_t>(STEPS) * CELLS];
    int j = start;
    float lowest = INF;
    // The strict comparison gives ties to the leftmost cell.
    for (int k = 0; k < CELLS; ++k)
        if (last[k] < lowest) {
            lowest = last[k];
            j = k;
        }
    for (int s = STEPS; s >= 1; --s) {
        path_[s] = xAt(j);
        // The way here: the leftmost shift that gave the cheapest sum (none
        // when nothing reached the cell).
        const float* prev = &total_[static_cast<size_t>(s - 1) * CELLS];
        float cheapest = INF;
        int shift = 0;
        for (int d = -maxShift; d <= maxShift; ++d) {
            const int k = j + d;
            // The same sum as in the forward sweep, so its minimum finds the move that produced
            // this cell's total without a table of moves having been stored.
            const float c = (k >= 0 && k < CELLS ? prev[k] : INF) + shiftCost[d + SHIFT_PAD];
            if (c < cheapest) {
                cheapest = c;
                shift = d;
            }
        }
        // With j = 50 and a shift of -1, the step before was at cell 49.
        j += shift;
    }
    // The true start is kept instead of its cell's centre, so the path begins exactly where the
    // character was said to be.
    path_[0] = startX;
}
