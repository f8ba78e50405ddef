#include "app/AutoplayBot.h"

#include "app/GameSession.h"
#include "app/ResidentMemory.h"
#include "app/UiTargets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/core/StartupManagerScript.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/framework/views/UIView.h"
#include "game/player/PlayerManagerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int FINGER = 0;
constexpr float MAX_STEP = 0.25f;  // world units a frame: 15 units a second
constexpr int REPLAN_FRAMES = 3;   // the plan is looked at every 0.05 s
constexpr int MAX_PLAN_AGE = 30;   // made afresh at least every 0.5 s (105 of its 120 steps still ahead)
constexpr int SPIKE_PLAN_AGE = 3;  // and at every look within SPIKE_NEAR units of a spike
constexpr float SPIKE_NEAR = 6.0f;
constexpr float GAIN_NEAR = 12.0f;     // balloons gained count within this far ahead
constexpr float PLAN_X_SLACK = 0.02f;  // off the planned x by more: plan again

}  // namespace

AutoplayBot::AutoplayBot(GameSession& session)
    : session_(session), planner_(session.options().botHuman ? HumanModel::planSettings() : PlanSettings{}) {
    if (session.options().botHuman) human_.emplace(*session.options().botHuman);
    character_.cluster.reserve(64);
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::replan() {
    reader_.refresh(planner_.course());
    CourseReader::readCharacter(*session_.gameManager(), character_);
    // A person plans on from where they meant to be, not from where their
    // late and unsteady finger has taken the character.
    if (human_ && havePlan_) character_.position.x = plannedAt(framesSincePlan_);
    planner_.plan(character_);
    planned_ = character_;
    framesSincePlan_ = 0;
    havePlan_ = true;
}

// A plan is kept while the level goes as it foresaw: nothing taken or lost,
// no cube or fan set off, the character where the plan put it. Past its age
// limit a fresh plan sees what has come into the horizon.
// Balloons gained change a plan where they count: a fall (how far the
// character carries), a cube wall (which lane it can pay for), fans or spikes.
bool AutoplayBot::gainMatters() const {
    const BotPlanner::InView v = planner_.inView(GAIN_NEAR);
    return v.spike || v.fan || v.cubeWall || v.fall;
}

bool AutoplayBot::planHolds() {
    if (framesSincePlan_ >= MAX_PLAN_AGE) return false;
    // Near a spike the cluster's sway and the spike's swing call for fresh plans.
    if (framesSincePlan_ >= SPIKE_PLAN_AGE && planner_.inView(SPIKE_NEAR).spike) return false;
    if (reader_.refresh(planner_.course())) return false;
    CourseReader::readCharacter(*session_.gameManager(), character_);
    const BotCourse::Character& now = character_;
    if (now.balloons < planned_.balloons || now.settled < planned_.settled) return false;  // lost some
    if ((now.balloons != planned_.balloons || now.settled != planned_.settled) && gainMatters()) return false;
    if ((now.freeSlots == 0) != (planned_.freeSlots == 0) || now.grounded != planned_.grounded) return false;
    const int reached = std::min(BotPlanner::STEPS, (framesSincePlan_ - 1) / BotPlanner::STEP_FRAMES + 1);
    return std::fabs(now.position.x - planner_.path()[static_cast<size_t>(reached)]) <= PLAN_X_SLACK;
}

float AutoplayBot::plannedAt(int frames) const {
    const std::vector<float>& path = planner_.path();
    const int last = BotPlanner::STEPS * BotPlanner::STEP_FRAMES;
    frames = std::clamp(frames, 0, last);
    const int s = frames / BotPlanner::STEP_FRAMES;
    if (s >= BotPlanner::STEPS) return path.back();
    const float t = static_cast<float>(frames % BotPlanner::STEP_FRAMES) / BotPlanner::STEP_FRAMES;
    return path[static_cast<size_t>(s)] +
           (path[static_cast<size_t>(s) + 1] - path[static_cast<size_t>(s)]) * t;
}

// The player makes a fresh plan every third frame, as the bot does, and
// follows it late and off by its error.
void AutoplayBot::steerLikeAPerson(float currentX) {
    if (!havePlan_ || framesSincePlan_ >= REPLAN_FRAMES) replan();
    const float wish = plannedAt(framesSincePlan_ + 1 + human_->leadFrames());
    ++framesSincePlan_;
    steerTo(human_->aim(wish), currentX, HumanModel::FINGER_STEP);
}

void AutoplayBot::steerTo(float targetX, float currentX, float maxStep) {
    const float width = static_cast<float>(Engine::Screen::width());
    const float y = static_cast<float>(Engine::Screen::height()) * 0.5f;
    if (liftedLastStep_ || !fingerDown_) {
        // Put the finger down in the middle; a Begin moves nothing.
        liftedLastStep_ = false;
        fingerPercent_ = 50.0f;
        Engine::Input::fingerDown(FINGER, width * 0.5f, y);
        fingerDown_ = true;
        return;
    }
    const float dx = std::clamp(targetX - currentX, -maxStep, maxStep);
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

bool AutoplayBot::press(const char* target) {
    Engine::Scene* scene = session_.runtime().scene();
    glm::vec2 point;
    std::string why;
    if (!scene || !UiTargets::find(*scene, target, point, why)) return false;
    release();
    Engine::Input::fingerDown(SCREEN_FINGER, point.x, point.y);
    pressPoint_ = point;
    pressPending_ = true;
    return true;
}

// Answers whatever screen the level shows: play on the home screen, claim on
// the completed screen, later on the rating prompt, retry after a failure.
void AutoplayBot::answerScreens(const Skyling::Model::GameModel& model) {
    if (Engine::Time::time() < nextPressTime_) return;
    bool pressed = false;
    using Skyling::Model::LevelState;
    if (model.levelState == LevelState::LevelLoaded) {
        const int every = session_.options().botAdverts;
        bool visitOver = true;
        if (every > 0 && levelsEnded() % every == 0 && shopVisitLevel_ != levelsEnded()) {
            pressed = visitShop(visitOver);
            if (visitOver) shopVisitLevel_ = levelsEnded();
        }
        if (visitOver && !pressed) pressed = press("home_view");
    } else if (model.levelState == LevelState::LevelCompleted) {
        pressed = press("rate_view.onLaterButtonClick") || press("level_completed_view.onClaimClick");
    } else if (model.levelState == LevelState::LevelFailed) {
        pressed = press("level_failed_view.onRestart");
    }
    // Give the screen time to react before pressing again.
    nextPressTime_ = Engine::Time::time() + (pressed ? 0.5 : 0.1);
}

bool AutoplayBot::visitShop(bool& done) {
    done = false;
    Engine::LocalAdService& ads = Engine::LocalAdService::shared();
    if (ads.showing()) {
        // Through the advert's own close button, once it offers one.
        if (ads.canClose() && ads.close()) shopVideoSeen_ = true;
        return true;
    }
    GameManagerScript* manager = session_.gameManager();
    auto* views = manager
                      ? dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(manager->uiViewsManager)
                      : nullptr;
    if (!views) return false;
    const bool shopOpen = views->isOpen(GameConstants::SHOP_VIEW);
    if (!shopVisitActive_) {
        shopVisitActive_ = true;
        shopVideoSeen_ = shopClosing_ = false;
        shopVisitStart_ = Engine::Time::time();
    }
    if (shopClosing_) {
        if (shopOpen) return false;  // still closing
        shopVisitActive_ = false;
        done = true;
        return false;
    }
    if (!shopOpen) return press("home_view.onShopClick");
    // No video after a good while (adverts that never load): leave without one.
    const bool givenUp = Engine::Time::time() - shopVisitStart_ > SHOP_VISIT_SECONDS;
    if (!shopVideoSeen_ && !givenUp) {
        if (!ads.isRewardedVideoAvailable()) return false;
        return press("shop_view.onGetCoinsButtonClick");
    }
    shopClosing_ = true;
    return press("shop_view.onCloseClick");
}

// The consent screen (at start-up, or reviewed from the home screen): tick
// the box, then confirm.
bool AutoplayBot::answerConsent() {
    Engine::Scene* scene = session_.runtime().scene();
    if (!scene || Engine::Time::time() < nextPressTime_) return false;
    // The scene's view manager knows whether the consent view is open.
    GameFramework::Views::UIViewsManager* views = nullptr;
    if (GameManagerScript* manager = session_.gameManager())
        views = manager->uiViewsManager;
    else if (auto* startup = scene->findObjectOfType<StartupManagerScript>())
        views = startup->uiViewsManager();
    auto* known = dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(views);
    if (!known || !known->isOpen(GameConstants::GDPR_VIEW)) return false;
    const GameFramework::Views::UIView* gdpr = known->getView(GameConstants::GDPR_VIEW);
    if (!gdpr) return false;
    bool ticked = false;
    gdpr->forEachWidget([&ticked](std::string_view field, const Engine::Component* widget) {
        if (field == "checkMarkImage" && widget) ticked = widget->isActiveAndEnabled();
    });
    const bool pressed = press(ticked ? "gdpr_view.onOkButtonClick" : "gdpr_view.onAcceptButtonClick");
    nextPressTime_ = Engine::Time::time() + (pressed ? 0.3 : 0.1);
    return pressed;
}

void AutoplayBot::beforeStep() {
    Engine::Runtime& runtime = session_.runtime();
    if (pressPending_) {
        Engine::Input::fingerUp(SCREEN_FINGER, pressPoint_.x, pressPoint_.y);
        pressPending_ = false;
        return;
    }
    if (answerConsent()) return;
    GameManagerScript* manager = session_.gameManager();
    if (!manager || !manager->gameModel) return;
    if (plannedScene_ != runtime.scenesLoaded()) {
        plannedScene_ = runtime.scenesLoaded();
        BotCourse::Course course;
        reader_.read(runtime.scene(), course);
        planner_.planLevel(std::move(course));
        havePlan_ = false;
        if (human_ && manager->playerManager)
            human_->startLevel(session_.seed() + static_cast<uint64_t>(levelsEnded()) * 7919u,
                               manager->playerManager->getPlayerPosition().x);
        levelEnded_ = false;
        playing_ = false;
        nextPressTime_ = 0;
        fingerDown_ = false;
        liftedLastStep_ = false;
    }
    auto& model = *manager->gameModel;
    if (levelEnded_ && model.askedToRate && !results_.empty()) results_.back().askedToRate = true;
    if (model.levelState != Skyling::Model::LevelState::LevelPlaying) {
        if (!pressPending_) answerScreens(model);
        return;
    }
    if (!playing_) {
        playing_ = true;
        playStartTime_ = Engine::Time::time() - Engine::Time::deltaTime();
    }
    if (!steering_) {
        release();
        return;
    }
    const float x = manager->playerManager->getPlayerPosition().x;
    if (human_) {
        steerLikeAPerson(x);
        return;
    }
    if (!havePlan_ || (framesSincePlan_ % REPLAN_FRAMES == 0 && framesSincePlan_ > 0 && !planHolds()))
        replan();
    const int ahead = std::min(BotPlanner::STEPS, framesSincePlan_ / BotPlanner::STEP_FRAMES + 1);
    ++framesSincePlan_;
    steerTo(planner_.path()[static_cast<size_t>(ahead)], x, MAX_STEP);
}

void AutoplayBot::afterStep() {
    GameManagerScript* manager = session_.gameManager();
    if (!manager || !manager->gameModel) return;
    auto& model = *manager->gameModel;
    const bool completed = model.levelState == Skyling::Model::LevelState::LevelCompleted;
    const bool failed = model.levelState == Skyling::Model::LevelState::LevelFailed;
    if (levelEnded_) {
        // Nothing more can happen in this scene when no screen follows the level.
        if (Engine::Time::time() - endedAt_ > 30.0 && !session_.runtime().hasPendingLoad()) stalled_ = true;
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
    r.residentKiB = residentMemoryKiB();
    r.liveObjects = static_cast<long>(Engine::Object::liveCount());
    results_.push_back(r);
    char line[256];
    std::snprintf(line, sizeof line, "bot: %s (level %d): %s, gems %d, multiplier x%d, balloons %d, %.1f s",
                  r.scene.c_str(), r.levelDisplay, r.result.c_str(), r.gems, r.multiplier, r.balloons,
                  r.seconds);
    std::printf("%s\n", line);
    std::fflush(stdout);
    Engine::Log::info(line);
}
