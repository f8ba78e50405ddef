#pragma once

// A level in play with a full cluster of 62 balloons, the character put back
// on a quiet stretch of path every few steps so that nothing is collected,
// popped or lost: the steady step that the step benchmarks measure.
//
// Busy mode adds what the heaviest moment of a level has: one lane of a cube
// wall fired through the game's own trigger, its arrows kept in flight (each
// one is retired before it reaches its balloon and a new one is fired from
// the lane, through the wall's own code), a gem collect burst kept alive (a
// new gem from the level's template collected every cycle), and every spike
// and fan checked to be moving. All of that upkeep runs between the measured
// steps; the checks fail the run when a cycle ends with no arrow in flight,
// no live particle, a hazard that did not move or a balloon lost.

#include "app/GameSession.h"
#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/LocalAdService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/CubeScript.h"
#include "game/hazards/CubesEnemyScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FanScript.h"
#include "game/hazards/GemPlatformLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"
#include "game/level/PlatformScript.h"
#include "game/player/PlayerManagerScript.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct StretchOptions {
    std::string scene = "Level1Scene";
    // Where the character is put back; found in the level when not set.
    std::optional<glm::vec3> stretch;
    // 3 units of running, a third of a second: the gentle first level has
    // pick-ups every few units, and of a busy level's gem burst (26 particles
    // living 0.25 to 0.48 s) one all but surely outlives the cycle.
    int cycleSteps = 20;
    bool busy = false;
};

class FullClusterStretch {
public:
    using Options = StretchOptions;

    // The heaviest levels by measurement (bench/RESULTS.md): their busy steps
    // are level within the noise (Level15Scene also has the slowest steps of
    // the bot's play, Level10Scene runs 2 % more instructions), so both are
    // measured and the slower one counts.
    static constexpr int HEAVIEST_LEVELS[] = {15, 10};

    // A level set up busy, on a quiet stretch found in it.
    static Options busyLevel(int level) {
        Options o;
        o.scene = "Level" + std::to_string(level) + "Scene";
        o.busy = true;
        return o;
    }

    // Arrows nearer their balloon than this at the end of a cycle are
    // retired: within one cycle an arrow closes at most 23 units a second
    // (its 14 plus the run's 9), under 8 units.
    static constexpr float RETIRE_DISTANCE = 12.0f;
    // A wall must stand this far from the stretch for its arrows to fly a
    // few cycles before they are retired.
    static constexpr float MIN_WALL_DISTANCE = 30.0f;

    explicit FullClusterStretch(const std::string& name, Options options = {})
        : options_(std::move(options)),
          data_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        Engine::Log::setEcho(false);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    ~FullClusterStretch() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // Starts the level and fills the cluster the way pick-ups do. False with
    // a message when that fails.
    bool prepare(std::string& error) {
        RunOptions options;
        options.headless = true;
        options.scene = options_.scene;
        options.seed = 1;
        options.dataDir = data_.string();
        session_ = std::make_unique<GameSession>(options);
        if (session_->start(error) != EXIT_OK) return false;
        session_->step();
        manager_ = session_->gameManager();
        for (int i = 0; i < 120 && manager_ && !playing(); ++i) {
            session_->startPlaying();
            session_->step();
        }
        if (!manager_ || !playing()) {
            error = options_.scene + " did not start";
            return false;
        }
        if (options_.stretch) {
            stretch_ = *options_.stretch;
        } else if (!findQuietStretch(error)) {
            return false;
        }
        auto& cluster = *manager_->playerBalloonsManager;
        auto* factory = scene().findObjectOfType<BalloonsFactoryScript>();
        placeCharacter();
        session_->step();
        while (cluster.getEmptyBalloonParent())
            cluster.startCollectingBalloon(
                factory->createRandomBalloon(cluster.node(), manager_->playerManager->getPlayerPosition()));
        // The character keeps to the stretch from here on.
        for (int i = 1; i <= 120 && !clusterFull(); ++i) stepOnStretch(i);
        placeCharacter();
        for (int i = 1; i <= 60; ++i) stepOnStretch(i);
        placeCharacter();
        if (options_.busy && !startBusy(error)) return false;
        // The advert substitute's first video is ready a few seconds after
        // start: a one-off event (logged) that is not steady running. Busy
        // mode also lets the wall's first volley leave its cubes.
        const double firstAdvert = Engine::LocalAdService::Options{}.secondsToLoad + 0.5;
        for (int i = 1;; ++i) {
            session_->step();
            if (i % options_.cycleSteps != 0) continue;
            upkeep();
            if (Engine::Time::time() >= firstAdvert && i >= 4 * options_.cycleSteps) break;
        }
        if (!clusterFull() || player().collectedBalloons != 62) {
            error =
                "the cluster did not fill: " + std::to_string(player().collectedBalloons) + " balloons held";
            return false;
        }
        // Measuring starts here, right after an upkeep.
        gemsAtStart_ = player().collectedGems;
        observed_ = Observed{};
        problem_.clear();
        return true;
    }

    GameSession& session() { return *session_; }
    Engine::Scene& scene() { return *session_->runtime().scene(); }
    glm::vec3 stretch() const { return stretch_; }

    // True every cycleSteps calls: time for upkeep (a call the benchmarks
    // keep out of what they measure).
    bool dueForUpkeep() { return ++steps_ % options_.cycleSteps == 0; }
    // Checks the part of a cycle run since the last upkeep (call at the end).
    void finish() {
        if (steps_ % options_.cycleSteps != 0) observe();
    }
    // Checks the cycle just run, then puts the character back and, in busy
    // mode, retires and fires arrows and starts a gem burst.
    void upkeep() {
        observe();
        placeCharacter();
        if (!options_.busy) return;
        keepArrowsFlying();
        burstGem();
        // What was retired goes now rather than inside the next measured step.
        scene().flushDestroyed();
    }

    // Empty while every cycle so far was steady; else what went wrong.
    const std::string& problem() {
        if (problem_.empty() && !steady()) problem_ = "balloons were lost or the level ended";
        return problem_;
    }
    bool steady() const { return player().collectedBalloons == 62 && playing(); }

    // Smallest figures seen at the end of a cycle (the low point: arrows are
    // only fired and particles only emitted by the upkeep).
    struct Observed {
        int cycles = 0;
        int arrowsInFlight = std::numeric_limits<int>::max();
        int liveParticles = std::numeric_limits<int>::max();
        int movingHazards = std::numeric_limits<int>::max();
    };
    const Observed& observed() const { return observed_; }
    // After finish(): why the run does not count, "" when it does. With
    // `everything`, a stretch without arrows in flight, live particles or
    // moving hazards does not count either.
    std::string verdict(bool everything) {
        if (!problem().empty()) return problem();
        const Observed& seen = observed_;
        if (everything && (seen.cycles == 0 || seen.arrowsInFlight == 0 || seen.liveParticles == 0 ||
                           seen.movingHazards == 0))
            return "the busy stretch lacked arrows in flight, live particles or moving hazards";
        return "";
    }
    int hazards() const { return static_cast<int>(moving_.size()); }
    int arrowsWanted() const { return arrowsWanted_; }

private:
    struct Moving {
        Engine::Node* node;
        glm::vec3 position;
        glm::quat rotation;
    };
    struct Interval {
        float z0, z1;
    };

    Skyling::Model::Player& player() const { return manager_->gameModel->player; }
    bool playing() const {
        return manager_->gameModel->levelState == Skyling::Model::LevelState::LevelPlaying;
    }
    bool clusterFull() const {
        for (auto* slot : manager_->playerBalloonsManager->getBalloonParents())
            if (slot->status != Skyling::PlayerBalloons::BalloonParentStatus::Occupied) return false;
        return true;
    }
    void placeCharacter() { manager_->playerManager->setPlayerPosition(stretch_); }
    void stepOnStretch(int i) {
        session_->step();
        if (i % options_.cycleSteps == 0) placeCharacter();
    }
    void fail(const std::string& what) {
        if (problem_.empty()) problem_ = what;
    }

    // The longest piece of solid ground (a platform, not a bridge) that no
    // collider of a hazard, a pick-up, a wall or the level end comes near;
    // the stretch starts so that the run of one cycle stays in its middle.
    bool findQuietStretch(std::string& error) {
        const float run = GameConstants::PLAYER_RUN_SPEED * Engine::Time::FIXED_DELTA *
                          static_cast<float>(options_.cycleSteps);
        constexpr float EDGE = 3.0f;   // kept from a platform's ends
        constexpr float REACH = 3.0f;  // the cluster's reach around the character
        constexpr float SWEEP = 3.0f;  // a hazard's reach around its colliders (the pallet's is 2.84)
        std::vector<PlatformScript*> platforms;
        scene().findObjectsOfType(platforms);
        std::vector<Engine::Collider*> colliders;
        scene().findObjectsOfType(colliders);
        const Engine::Node* playerNode = manager_->playerManager->node();
        const Engine::Node* clusterNode = manager_->playerBalloonsManager->node();
        float best = 0.0f;
        for (PlatformScript* platform : platforms) {
            const Engine::Node* pn = platform->node();
            const glm::vec3 p = pn->position();
            if (platform->bridge || glm::length(pn->eulerAngles()) > 0.01f) continue;
            std::vector<Interval> free{
                {p.z - platform->size.z / 2 + EDGE, p.z + platform->size.z / 2 - EDGE}};
            for (Engine::Collider* c : colliders) {
                const Engine::Node* n = c->node();
                if (n->isDescendantOf(playerNode) || n->isDescendantOf(clusterNode) ||
                    n->getComponentInParent<PlatformScript>())
                    continue;
                const glm::vec3 q = n->transformPoint(c->center);
                if (q.y < p.y - 2.0f || q.y > p.y + 12.0f) continue;
                float half = 0.5f;
                if (auto* box = dynamic_cast<Engine::BoxCollider*>(c)) {
                    // Wider than the path: a kill volume under it, not a wall on it.
                    if (n->layer() == GameConstants::WALL_ENEMY_LAYER && box->size.x > 8.0f) continue;
                    half = glm::length(box->size) / 2;
                } else if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(c)) {
                    half = sphere->radius;
                } else if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(c)) {
                    half = capsule->height / 2 + capsule->radius;
                } else if (auto* cylinder = dynamic_cast<Engine::CylinderCollider*>(c)) {
                    half = cylinder->height / 2 + cylinder->radius;
                }
                cut(free, q.z - half - SWEEP - REACH, q.z + half + SWEEP + REACH);
            }
            for (const Interval& f : free) {
                if (f.z1 - f.z0 < run || f.z1 - f.z0 <= best) continue;
                best = f.z1 - f.z0;
                stretch_ = {p.x, p.y, (f.z0 + f.z1) / 2 - run / 2};
            }
        }
        if (best <= 0.0f) {
            error = options_.scene + " has no quiet stretch of solid ground";
            return false;
        }
        return true;
    }
    static void cut(std::vector<Interval>& free, float z0, float z1) {
        std::vector<Interval> out;
        for (const Interval& f : free) {
            if (z1 <= f.z0 || z0 >= f.z1) {
                out.push_back(f);
                continue;
            }
            if (f.z0 < z0) out.push_back({f.z0, z0});
            if (z1 < f.z1) out.push_back({z1, f.z1});
        }
        free = std::move(out);
    }

    // Fires the lane with the most cubes of a wall far enough away through
    // the game's own trigger (what a touch of its button does), and notes the
    // hazards that move by themselves and a gem template for the bursts.
    bool startBusy(std::string& error) {
        for (auto* s : objects<CylinderSpikesScript>()) addMoving(s->movingSpkies);
        for (auto* s : objects<VerticalBarSpikesScript>()) addMoving(s->verticalBarSpkies);
        for (auto* s : objects<RotatingPalleteSpikesScript>()) addMoving(s->movingSpkies);
        for (auto* s : objects<FanScript>()) addMoving(s->blades);
        for (auto* line : objects<GemPlatformLineScript>())
            if (line->gemTemplate) gemLine_ = line;
        if (!gemLine_) {
            error = options_.scene + " has no gem line to take the gem template from";
            return false;
        }
        walls_ = objects<CubesEnemyScript>();
        CubeButtonScript* button = nullptr;
        for (CubesEnemyScript* wall : walls_) {
            if (std::abs(wall->node()->position().z - stretch_.z) < MIN_WALL_DISTANCE) continue;
            for (int lane = CubesEnemyScript::LINE1; lane <= CubesEnemyScript::LINE5; ++lane) {
                const std::vector<CubeScript*>& cubes = *wall->getLineCubes(lane);
                if (static_cast<int>(cubes.size()) <= arrowsWanted_) continue;
                for (const auto& child : wall->node()->children())
                    if (auto* b = child->getComponent<CubeButtonScript>(); b && b->lineNumber == lane) {
                        button = b;
                        arrowsWanted_ = static_cast<int>(cubes.size());
                        firingWall_ = wall;
                        firingLane_ = lane;
                        shootingPoints_.clear();
                        for (CubeScript* cube : cubes)
                            shootingPoints_.push_back(cube->node()->position() + SHOOTING_POINT_OFFSET);
                    }
            }
        }
        if (!walls_.empty() && !button) {
            error = options_.scene + ": no cube wall lane stands far enough from the stretch";
            return false;
        }
        if (button) manager_->handleCubeWallEnemyTrigger(button);
        return true;
    }

    template <class T>
    std::vector<T*> objects() {
        std::vector<T*> out;
        scene().findObjectsOfType(out);
        return out;
    }
    void addMoving(Engine::Node* node) {
        if (node) moving_.push_back({node, node->localPosition(), node->localRotation()});
    }

    void observe() {
        if (!steady()) fail("balloons were lost or the level ended");
        if (!clusterFull()) fail("a slot of the cluster was emptied");
        if (player().collectedGems != gemsAtStart_) fail("the character collected a gem");
        if (!player().isGrounded) fail("the character left the ground");
        if (!options_.busy) return;
        ++observed_.cycles;
        int moved = 0;
        for (Moving& m : moving_) {
            if (m.node->localPosition() != m.position || m.node->localRotation() != m.rotation) ++moved;
            m.position = m.node->localPosition();
            m.rotation = m.node->localRotation();
        }
        int particles = 0;
        for (auto* system : objects<Engine::ParticleSystem>()) particles += system->particleCount();
        const int arrows = static_cast<int>(arrowsInFlight().size());
        observed_.arrowsInFlight = std::min(observed_.arrowsInFlight, arrows);
        observed_.liveParticles = std::min(observed_.liveParticles, particles);
        observed_.movingHazards = std::min(observed_.movingHazards, moved);
        if (moved != hazards()) fail("a hazard did not move in a cycle");
        if (arrowsWanted_ > 0 && arrows == 0) fail("a cycle ended with no arrow in flight");
        if (particles == 0) fail("a cycle ended with no live particle");
    }

    std::vector<ArrowScript*> arrowsInFlight() const {
        std::vector<ArrowScript*> arrows;
        for (CubesEnemyScript* wall : walls_)
            for (const auto& child : wall->node()->children())
                if (auto* a = child->getComponent<ArrowScript>(); a && !child->isDestroyed())
                    arrows.push_back(a);
        return arrows;
    }

    // An arrow near its balloon goes (and the balloon is no longer a target);
    // the lane fires again until its full volley is in the air.
    void keepArrowsFlying() {
        using Skyling::PlayerBalloons::BalloonScript;
        using Skyling::PlayerBalloons::BalloonStatus;
        // Not before the whole volley has left its cubes: then the count in
        // flight stays at the volley's size.
        if (!firingWall_ || !firingWall_->getLineCubes(firingLane_)->empty()) return;
        int flying = 0;
        for (ArrowScript* arrow : arrowsInFlight()) {
            BalloonScript* target = arrow->targetBalloon.get();
            const glm::vec3 aim = target ? target->node()->position() : arrow->lastTargetPosition;
            if (glm::distance(arrow->node()->position(), aim) > RETIRE_DISTANCE) {
                ++flying;
                continue;
            }
            if (target && target->status == BalloonStatus::Targeted)
                target->status = BalloonStatus::Collected;
            scene().destroy(arrow->node());
        }
        auto* cluster = manager_->playerBalloonsManager;
        for (; flying < arrowsWanted_; ++flying) {
            BalloonScript* target = cluster->getRandomTargetBalloon();
            if (!target) break;
            const glm::vec3& from =
                shootingPoints_[static_cast<size_t>(nextShot_++) % shootingPoints_.size()];
            if (ArrowScript* arrow = firingWall_->createArrow(from, target))
                arrow->fireArrow(target, cluster);
        }
    }

    // A gem from the level's own template, beside the path where nothing
    // touches it, collected the way the character collects one.
    void burstGem() {
        Engine::Node* gem = Engine::instantiate(gemLine_->gemTemplate, gemLine_->node());
        gem->setPosition(stretch_ + glm::vec3(8.0f, 0.3f, 3.0f));
        if (auto* script = gem->getComponent<GemScript>()) script->collectGem();
    }

    static constexpr glm::vec3 SHOOTING_POINT_OFFSET{0.0f, 0.0f, -0.3f};  // as the wall shoots

    Options options_;
    std::filesystem::path data_;
    std::unique_ptr<GameSession> session_;
    GameManagerScript* manager_ = nullptr;
    glm::vec3 stretch_{0.0f};
    int steps_ = 0;
    int gemsAtStart_ = 0;
    std::string problem_;
    Observed observed_;
    std::vector<Moving> moving_;
    std::vector<CubesEnemyScript*> walls_;
    CubesEnemyScript* firingWall_ = nullptr;
    int firingLane_ = 0;
    std::vector<glm::vec3> shootingPoints_;
    int arrowsWanted_ = 0;
    int nextShot_ = 0;
    GemPlatformLineScript* gemLine_ = nullptr;
};
