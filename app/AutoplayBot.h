#pragma once

#include "app/BotLevelResult.h"
#include "engine/core/WeakRef.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

class GameSession;
namespace Skyling::Model {
struct GameModel;
}
class CubesEnemyScript;
class CylinderSpikesScript;
class FansLineScript;
class GemScript;
class RotatingPalleteSpikesScript;
class VerticalBarSpikesScript;
namespace Engine {
class Node;
}
namespace Skyling::PlayerBalloons {
class BalloonScript;
}

// Plays levels with synthetic touches only. It reads the level's layout once
// (ground, walls, cube walls, fans, spikes, pick-ups) and, every third
// frame, plans the sideways path over the next 36 units of the course: a
// dynamic programme over (distance ahead, x) that keeps to the ground, lands
// on the landing, stays out of walls, takes the cheapest cube lane it can
// afford, and weighs balloons and gems won against balloons lost to fans and
// to where the spikes will be when the cluster passes. The finger then drags
// toward the planned x.
class AutoplayBot {
public:
    explicit AutoplayBot(GameSession& session);
    ~AutoplayBot();

    // Called before every step while the bot is on.
    void beforeStep();
    // Called after every step; it notices level ends.
    void afterStep();
    // The finger goes up (the bot is switched off).
    void release();

    // Off: the bot still presses play and records how each level ends, but its
    // finger never touches the screen, like a player who holds still.
    void setSteering(bool on) { steering_ = on; }
    bool steering() const { return steering_; }

    const std::vector<BotLevelResult>& results() const { return results_; }
    int levelsEnded() const { return static_cast<int>(results_.size()); }
    // True once the run has nothing more the bot can do in this scene.
    bool stalled() const { return stalled_; }

    // The planning grid.
    static constexpr int STEP_FRAMES = 2;  // frames per planning step (0.3 units ahead)
    static constexpr int STEPS = 120;      // planning steps ahead (36 units)
    static constexpr int CELLS = 97;       // x cells, 0.1 apart, from -4.8 to 4.8

private:
    struct Box {
        glm::vec3 min, max;
    };
    struct Ground {
        float z0, z1, xMin, xMax, y0, y1;
        bool bridge;
        float heightAt(float z) const;
    };
    struct CubeBox {
        Box box;
        int lane;  // 0..4
        Engine::WeakRef<Engine::Node> node;
    };
    struct CubeWall {
        CubesEnemyScript* script;
        float z, buttonZ;
        std::array<float, 5> laneX;
        std::array<int, 5> counts;
        std::vector<CubeBox> cubes;
        int lane = -1;  // chosen lane, 0..4
        bool passed = false;
    };
    struct FanBox {
        Box box;
        FansLineScript* row;
    };
    struct Pickup {
        glm::vec3 p;
        float radius;
        Engine::WeakRef<Skyling::PlayerBalloons::BalloonScript> balloon;
        Engine::WeakRef<GemScript> gem;
    };
    enum class SpikeKind { Cylinder, Bar, Pallet };
    enum class PartShape { Box, Cylinder, Sphere };
    struct SpikePart {
        PartShape shape;
        glm::vec3 half;  // box half size
        float radius, halfHeight;
        glm::vec3 relPos;  // in the mover's space (world scale)
        glm::quat relRot;
        float bound;  // radius of the sphere about relPos that holds the part
    };
    struct Spike {
        SpikeKind kind;
        CylinderSpikesScript* cylinder = nullptr;
        VerticalBarSpikesScript* bar = nullptr;
        RotatingPalleteSpikesScript* pallet = nullptr;
        Engine::Node* mover = nullptr;
        std::vector<SpikePart> parts;
        float z = 0, reach = 0;
        // Predicted mover pose for every planning step, refreshed per plan.
        std::vector<glm::vec3> futurePos;
        std::vector<glm::quat> futureRot;
    };
    struct Step {
        float z, y;
        bool grounded, landing;
        int intervals;
        std::array<glm::vec2, 4> allowed;  // x ranges that keep the character on its ground
    };

    void planLevel();
    void predictProfile(const glm::vec3& pos, bool grounded, float speed, int balloons);
    void chooseCubeLanes(const glm::vec3& pos, int settled);
    void predictSpikes();
    void readCluster(const glm::vec3& pos);
    void computeCosts(int settled, int freeSlots);
    void addSpikeCosts(int step);
    void solve(float startX);
    void replan();
    const Ground* groundNear(float z, float y) const;
    void steerTo(float targetX, float currentX);

    GameSession& session_;
    std::vector<BotLevelResult> results_;
    bool press(const char* target);
    bool answerConsent();
    void answerScreens(const Skyling::Model::GameModel& model);
    // On the home screen before every Nth level (--bot-adverts N): open the
    // shop, watch a rewarded video to its end, close the shop. True when it
    // pressed something; `done` once the visit is over.
    bool visitShop(bool& done);
    int shopVisitLevel_ = -1;  // levels ended when the last visit was made
    bool shopVisitActive_ = false, shopVideoSeen_ = false, shopClosing_ = false;
    double shopVisitStart_ = 0;

    static constexpr double SHOP_VISIT_SECONDS = 30.0;
    static constexpr int SCREEN_FINGER = 1;  // presses on the screens, apart from the steering finger
    bool pressPending_ = false;
    glm::vec2 pressPoint_{0.0f};
    double nextPressTime_ = 0;
    bool playing_ = false;
    bool steering_ = true;
    int plannedScene_ = -1;

    std::vector<Ground> ground_;
    std::vector<Box> walls_;
    std::vector<CubeWall> cubeWalls_;
    std::vector<FanBox> fans_;
    std::vector<Pickup> pickups_;
    std::vector<Spike> spikes_;
    std::vector<glm::vec3> cluster_;  // held balloons, relative to the character

    std::vector<Step> steps_;
    std::vector<float> cost_;        // STEPS + 1 rows of CELLS
    std::vector<float> total_;       // the same, summed along the best way here
    std::vector<signed char> from_;  // the cell a step came from, as an offset
    std::vector<float> path_;        // planned x for every step
    int framesSincePlan_ = 0;
    bool havePlan_ = false;

    bool fingerDown_ = false;
    bool liftedLastStep_ = false;
    float fingerPercent_ = 50.0f;
    double playStartTime_ = 0;
    bool levelEnded_ = false;
    bool stalled_ = false;
    double endedAt_ = 0;
};
