#pragma once

#include "app/BotCourse.h"

#include <array>
#include <vector>

// How careful a plan is. The defaults are the autoplay bot's: as close to
// hazards as the game allows. A human-like player keeps wider margins.
struct PlanSettings {
    float wallMargin = 0.12f;  // kept from walls and cubes
    float fanMargin = 0.06f;
    float laneHalfWidth = 0.25f;  // off-centre allowed in a cube lane: neighbours' buttons start at 0.8
    float laneLeadIn = 1.0f;      // a cube lane is kept from this far before its buttons
    float platformMargin = 0.3f;
    float bridgeMargin = 0.4f;
    float landingMargin = 0.55f;
    float spikeMargin = 0.12f;  // swaying balloons and frame timing
    int maxShift = 4;           // cells a planning step: 12 units a second sideways
    // A careful player's wider berths, kept where the course leaves room:
    // every step inside one costs `careCost`. None by default.
    float careWall = 0;        // more from walls and standing cubes
    float careWallLeadIn = 0;  // and from this far before them
    float careLane = 0;        // off a cube lane's centre, up to this far
    float careLaneLeadIn = 0;  // from this far before its buttons
    float careEdge = 0;        // more from the edge of the ground
    float careEdgeLeadIn = 0;  // and from this far before where the ground narrows
    float careCost = 1.0f;
};

// Plans the sideways path over the next 36 units of a course, without a
// scene: a dynamic programme over (distance ahead, x) that keeps to the
// ground, lands on the landing, stays out of walls, takes the cheapest cube
// lane it can afford, and weighs balloons and gems won against balloons lost
// to fans and to where the spikes will be when the cluster passes.
class BotPlanner {
public:
    static constexpr int STEP_FRAMES = 2;  // frames per planning step (0.3 units ahead)
    static constexpr int STEPS = 120;      // planning steps ahead (36 units)
    static constexpr int CELLS = 97;       // x cells, 0.1 apart, from -4.8 to 4.8
    static constexpr int MAX_SHIFT_LIMIT = 4;

    struct Step {
        float z, y;
        bool grounded, landing;
        int intervals;
        std::array<glm::vec2, 4> allowed;  // x ranges that keep the character on its ground
    };

    explicit BotPlanner(PlanSettings settings = {});

    // A new level: the course to plan over (its live values kept up to date
    // through course()).
    void planLevel(BotCourse::Course course);
    BotCourse::Course& course() { return course_; }
    const BotCourse::Course& course() const { return course_; }

    // A fresh plan from the character's state: path()[s] is the x planned
    // for s steps ahead, path()[0] where the character is.
    void plan(const BotCourse::Character& character);
    const std::vector<float>& path() const { return path_; }
    // What lies within `ahead` units of where the last plan started.
    struct InView {
        bool spike = false, fan = false, cubeWall = false, fall = false;
    };
    InView inView(float ahead) const;

    // The parts of a plan, for tests.
    void predictProfile(const glm::vec3& pos, bool grounded, float speed, int balloons);
    void chooseCubeLanes(const glm::vec3& pos, int settled);
    void predictSpikes();
    void computeCosts(int settled, int freeSlots, const std::vector<glm::vec3>& cluster);
    void solve(float startX);
    const Step& step(int s) const { return steps_[static_cast<size_t>(s)]; }
    float cost(int s, int cell) const {
        return cost_[static_cast<size_t>(s) * CELLS + static_cast<size_t>(cell)];
    }

    static float xAt(int cell);
    static int cellAt(float x);
    static constexpr float UNREACHABLE = 1e9f;

private:
    const BotCourse::Ground* groundNear(float z, float y) const;
    void addSpikeCosts(int step, const std::vector<glm::vec3>& cluster);
    void addGroundAheadCare(int s, float* row) const;

    PlanSettings settings_;
    BotCourse::Course course_;
    std::vector<glm::vec2> cubeSpan_;  // z from the first cube of each cube wall to the last
    // Predicted mover pose of every spike for every planning step.
    std::vector<std::vector<glm::vec3>> futurePos_;
    std::vector<std::vector<glm::quat>> futureRot_;

    std::vector<Step> steps_;
    std::vector<float> cost_;   // STEPS + 1 rows of CELLS
    std::vector<float> total_;  // the same, summed along the cheapest way here
    std::vector<float> path_;   // planned x for every step
};
