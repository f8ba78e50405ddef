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
#include <cstdio>

namespace {

constexpr int FINGER = 0;
constexpr float MAX_STEP = 0.25f;  // world units a frame: 15 units a second
constexpr int REPLAN_FRAMES = 3;   // a fresh plan every 0.05 s

}  // namespace

AutoplayBot::AutoplayBot(GameSession& session) : session_(session) {
    character_.cluster.reserve(64);
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::replan() {
    reader_.refresh(planner_.course());
    CourseReader::readCharacter(*session_.gameManager(), character_);
    planner_.plan(character_);
    framesSincePlan_ = 0;
    havePlan_ = true;
}

void AutoplayBot::steerTo(float targetX, float currentX) {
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
    auto* views = manager ? dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(manager->uiViewsManager) : nullptr;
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
    if (!havePlan_ || framesSincePlan_ >= REPLAN_FRAMES) replan();
    const int ahead = std::min(BotPlanner::STEPS, framesSincePlan_ / BotPlanner::STEP_FRAMES + 1);
    ++framesSincePlan_;
    steerTo(planner_.path()[static_cast<size_t>(ahead)], manager->playerManager->getPlayerPosition().x);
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
