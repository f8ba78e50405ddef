#include "app/AutoplayBot.h"

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonPlatformLineScript.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/hazards/CubesEnemyScript.h"
#include "game/hazards/FansEnemyScript.h"
#include "game/hazards/GemPlatformLineScript.h"
#include "game/hazards/LevelEndScript.h"
#include "game/level/PlatformScript.h"
#include "game/player/PlayerManagerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int FINGER = 0;
constexpr float LANE_X[5] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
constexpr float MAX_STEP = 0.25f;  // world units a step: 15 units a second
constexpr float EDGE_MARGIN = 0.6f;

enum Priority { HAZARD = 0, WALL = 1, BALLOONS = 2, GEMS = 3 };

}  // namespace

void AutoplayBot::planLevel() {
    spans_.clear();
    ground_.clear();
    blocks_.clear();
    Engine::Scene* scene = session_.runtime().scene();
    if (!scene) return;

    std::vector<PlatformScript*> platforms;
    scene->findObjectsOfType(platforms);
    for (PlatformScript* p : platforms) {
        const glm::vec3 c = p->node()->position();
        const glm::vec3 f = p->node()->forward();
        const float halfLength = p->size.z * 0.5f * std::fabs(f.z);
        ground_.push_back(Ground{c.z - halfLength, c.z + halfLength, c.x - p->size.x * 0.5f, c.x + p->size.x * 0.5f,
                                 c.y, p->bridge});
    }

    // Cube walls: be in the cheapest lane from before its button to past the wall.
    std::vector<CubesEnemyScript*> walls;
    scene->findObjectsOfType(walls);
    const int balloonsAtStart = GameConstants::BALLOONS_START_DEFAULT;
    for (CubesEnemyScript* w : walls) {
        const int counts[5] = {w->verticalLine1, w->verticalLine2, w->verticalLine3, w->verticalLine4, w->verticalLine5};
        int best = 0;
        for (int k = 1; k < 5; ++k)
            if (counts[k] < counts[best]) best = k;
        (void)balloonsAtStart;
        const glm::vec3 wp = w->node()->position();
        spans_.push_back(Span{wp.z + CubesEnemyScript::CUBE_BUTTON_Z_OFFSET - 1.0f, wp.z + 1.5f,
                              wp.x + LANE_X[best], HAZARD, 0.2f});
    }

    // Fan fields: the lane that meets the fewest fans over all rows.
    std::vector<FansEnemyScript*> fans;
    scene->findObjectsOfType(fans);
    for (FansEnemyScript* f : fans) {
        int touched[5] = {0, 0, 0, 0, 0};
        for (const auto& row : f->fanLines) {
            const bool lane[5] = {row.f1, row.f2, row.f3, row.f4, row.f5};
            for (int k = 0; k < 5; ++k) touched[k] += lane[k] ? 1 : 0;
        }
        int best = 2;
        for (int k : {1, 3, 0, 4})
            if (touched[k] < touched[best]) best = k;
        const glm::vec3 fp = f->node()->position();
        const float zEnd = fp.z + f->FAN_SIZE * static_cast<float>(std::max<size_t>(f->fanLines.size(), 1));
        spans_.push_back(Span{fp.z - 1.5f, zEnd + 0.5f, fp.x + LANE_X[best], HAZARD, 0.2f});
    }

    // Walls standing on the path: go around them.
    for (Engine::Component* c : scene->components()) {
        auto* box = dynamic_cast<Engine::BoxCollider*>(c);
        if (!box || box->node()->layer() != GameConstants::WALL_ENEMY_LAYER) continue;
        Engine::Node* n = box->node();
        if (n->parent() && n->parent()->getComponent<PlatformScript>()) continue;  // a platform's own edge
        if (n->getComponentInParent<CubesEnemyScript>()) continue;                 // cubes are planned as lanes
        const glm::vec3 p = n->transformPoint(box->center);
        const glm::vec3 s = box->size * n->lossyScale();
        if (s.x > 12.0f) continue;  // kill volumes under gaps
        blocks_.push_back({p.x - s.x * 0.5f, p.x + s.x * 0.5f, p.z - s.z * 0.5f, p.z + s.z * 0.5f});
    }

    std::vector<BalloonPlatformLineScript*> lines;
    scene->findObjectsOfType(lines);
    for (BalloonPlatformLineScript* l : lines) {
        if (l->numberOfBalloons <= 0) continue;
        const glm::vec3 a = l->node()->position();
        const glm::vec3 b = l->node()->transformPoint({0, 0, BalloonPlatformLineScript::BALLOON_DISTANCE *
                                                                 static_cast<float>(l->numberOfBalloons - 1)});
        spans_.push_back(Span{std::min(a.z, b.z) - 0.5f, std::max(a.z, b.z) + 0.5f, (a.x + b.x) * 0.5f, BALLOONS, 0.15f});
    }
    std::vector<GemPlatformLineScript*> gems;
    scene->findObjectsOfType(gems);
    for (GemPlatformLineScript* g : gems) {
        if (g->numberOfGems <= 0) continue;
        const glm::vec3 a = g->node()->position();
        const glm::vec3 b = g->node()->transformPoint(
            {0, 0, GemPlatformLineScript::GEM_DISTANCE * static_cast<float>(g->numberOfGems - 1)});
        spans_.push_back(Span{std::min(a.z, b.z) - 0.5f, std::max(a.z, b.z) + 0.5f, (a.x + b.x) * 0.5f, GEMS, 0.2f});
    }
}

const AutoplayBot::Ground* AutoplayBot::groundAt(float z, float belowY) const {
    const Ground* best = nullptr;
    for (const Ground& g : ground_)
        if (z >= g.zStart && z <= g.zEnd && g.y <= belowY + 0.2f && (!best || g.y > best->y)) best = &g;
    return best;
}

float AutoplayBot::chooseTarget(const glm::vec3& pos) const {
    const float speed = GameConstants::PLAYER_RUN_SPEED;
    const Span* chosen = nullptr;
    for (const Span& s : spans_) {
        if (pos.z > s.zEnd) continue;
        // Start steering early enough to get there at the side speed we use.
        const float lead = std::fabs(s.x - pos.x) / (MAX_STEP * 60.0f) * speed + 1.0f;
        if (pos.z + lead < s.zStart) continue;
        if (!chosen || s.priority < chosen->priority || (s.priority == chosen->priority && s.zStart < chosen->zStart))
            chosen = &s;
    }
    float target = chosen ? chosen->x : pos.x;

    // Keep clear of walls ahead.
    for (const glm::vec4& b : blocks_) {
        if (pos.z > b.w + 0.5f || pos.z + 6.0f < b.z) continue;
        if (target > b.x - 0.6f && target < b.y + 0.6f)
            target = (std::fabs(target - (b.x - 0.8f)) < std::fabs(target - (b.y + 0.8f))) ? b.x - 0.8f : b.y + 0.8f;
    }

    // Stay over the ground under us or, in the air, over where we will land.
    const Ground* g = groundAt(pos.z + 1.0f, pos.y);
    if (!g) g = groundAt(pos.z + 6.0f, pos.y);
    if (g) {
        const float margin = g->bridge ? 0.4f : EDGE_MARGIN;
        target = std::clamp(target, g->xMin + margin, g->xMax - margin);
    }
    return std::clamp(target, -5.5f, 6.5f);
}

void AutoplayBot::steerTo(float targetX, float currentX) {
    const float width = static_cast<float>(Engine::Screen::width());
    const float y = static_cast<float>(Engine::Screen::height()) * 0.5f;
    if (liftedLastStep_) {
        // Put the finger down again in the middle; a Begin moves nothing.
        liftedLastStep_ = false;
        fingerPercent_ = 50.0f;
        Engine::Input::fingerDown(FINGER, width * 0.5f, y);
        fingerDown_ = true;
        return;
    }
    if (!fingerDown_) {
        fingerPercent_ = 50.0f;
        Engine::Input::fingerDown(FINGER, width * 0.5f, y);
        fingerDown_ = true;
        return;
    }
    const float dx = std::clamp(targetX - currentX, -MAX_STEP, MAX_STEP);
    const float next = fingerPercent_ + dx * 100.0f / GameConstants::TOUCH_INPUT_WORLD_MAPPING;
    if (next < 3.0f || next > 97.0f) {
        Engine::Input::fingerUp(FINGER, fingerPercent_ / 100.0f * width, y);
        fingerDown_ = false;
        liftedLastStep_ = true;
        return;
    }
    fingerPercent_ = next;
    Engine::Input::fingerMove(FINGER, fingerPercent_ / 100.0f * width, y);
}

void AutoplayBot::release() {
    if (fingerDown_) {
        const float width = static_cast<float>(Engine::Screen::width());
        Engine::Input::fingerUp(FINGER, fingerPercent_ / 100.0f * width, Engine::Screen::height() * 0.5f);
    }
    fingerDown_ = false;
    liftedLastStep_ = false;
}

void AutoplayBot::beforeStep() {
    Engine::Runtime& runtime = session_.runtime();
    GameManagerScript* manager = session_.gameManager();
    if (!manager || !manager->gameModel) return;
    if (plannedScene_ != runtime.scenesLoaded()) {
        plannedScene_ = runtime.scenesLoaded();
        planLevel();
        levelEnded_ = false;
        fingerDown_ = false;
        liftedLastStep_ = false;
    }
    auto& model = *manager->gameModel;
    if (model.levelState == Skyling::Model::LevelState::LevelLoaded) {
        if (session_.startPlaying()) playStartTime_ = Engine::Time::time();
        return;
    }
    if (model.levelState != Skyling::Model::LevelState::LevelPlaying) {
        release();
        return;
    }
    const glm::vec3 pos = manager->playerManager->getPlayerPosition();
    steerTo(chooseTarget(pos), pos.x);
}

void AutoplayBot::afterStep() {
    GameManagerScript* manager = session_.gameManager();
    if (!manager || !manager->gameModel) return;
    auto& model = *manager->gameModel;
    const bool completed = model.levelState == Skyling::Model::LevelState::LevelCompleted;
    const bool failed = model.levelState == Skyling::Model::LevelState::LevelFailed;
    if (levelEnded_) {
        // Nothing more happens in this scene when no screen follows the level.
        if (Engine::Time::time() - endedAt_ > 3.0 && !session_.runtime().hasPendingLoad()) stalled_ = true;
        return;
    }
    if (!completed && !failed) return;
    levelEnded_ = true;
    endedAt_ = Engine::Time::time();
    BotLevelResult r;
    r.scene = session_.runtime().sceneName();
    r.levelDisplay = model.gameSettings.levelDisplay;
    r.result = completed ? "completed" : "failed";
    r.multiplier = model.player.levelEndMultiplier;
    r.gems = model.player.collectedGems;
    r.balloons = model.player.collectedBalloons;
    r.seconds = Engine::Time::time() - playStartTime_;
    r.coins = completed ? r.gems * r.multiplier : 0;
    r.askedToRate = model.askedToRate;
    results_.push_back(r);
    char line[256];
    std::snprintf(line, sizeof line, "bot: %s (level %d): %s, gems %d, multiplier x%d, balloons %d, %.1f s",
                  r.scene.c_str(), r.levelDisplay, r.result.c_str(), r.gems, r.multiplier, r.balloons, r.seconds);
    std::printf("%s\n", line);
    std::fflush(stdout);
    Engine::Log::info(line);
}
