#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"
#include "game/player/PlayerCollisionCallback.h"

#include <memory>

namespace Skyling::Model {
struct GameModel;
}
namespace Skyling::PlayerNS {
class PlayerManagerScript;
}
namespace Skyling::PlayerBalloons {
class PlayerBalloonsManagerScript;
}
class BalloonsFactoryScript;
class CharacterFactoryScript;
namespace Skyling::Camera {
class MainCameraManagerScript;
}
namespace GameFramework::TouchInput::LeftRightTouchInput {
class LeftRightTouchInputManager;
}
namespace GameFramework::Commands {
class CommandsManager;
}
namespace GameFramework::Ads {
class IronSourceAdsManager;
}
namespace GameFramework::Views {
class UIViewsManager;
}

// The one manager of a level scene: builds the scene's model and services
// when it starts, drives the play loop every frame and receives every contact.
class GameManagerScript : public Engine::Behaviour, public Skyling::PlayerNS::PlayerCollisionCallback {
public:
    GameManagerScript();
    ~GameManagerScript() override;

    // editor-set view templates
    Engine::TemplateRef coinsRewardEffectTemplate, homeViewTemplate, levelFailedViewTemplate,
        levelCompletedViewTemplate, levelProgressViewTemplate, rateViewTemplate, gdprViewTemplate,
        shopViewTemplate, scoreViewTemplate;

    std::unique_ptr<Skyling::Model::GameModel> gameModel;
    std::unique_ptr<GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouchInputManager>
        touchInputManager;
    std::shared_ptr<GameFramework::Commands::CommandsManager> commandsManager;
    Skyling::PlayerNS::PlayerManagerScript* playerManager = nullptr;
    Skyling::PlayerBalloons::PlayerBalloonsManagerScript* playerBalloonsManager = nullptr;
    Skyling::Camera::MainCameraManagerScript* mainCameraManager = nullptr;
    GameFramework::Ads::IronSourceAdsManager* adsManager = nullptr;  // run-wide, shared by every level scene
    GameFramework::Views::UIViewsManager* uiViewsManager = nullptr;

    void describe(Engine::Fields& fields) override;
    void awake() override;  // checks that the level scene has what it needs
    // A level scene ("Level" + number + "Scene") has exactly one active
    // manager; throws a content error naming `file` otherwise. Other scenes pass.
    static void checkLevelScene(const Engine::Scene& scene, const std::string& file);
    void start() override;   // scene start
    void update() override;  // the frame loop
    void onApplicationPause(bool paused) override;
    // The play loop runs after the other behaviours of the frame, so the hand
    // it hangs the balloons from has its pose for this frame.
    int executionOrder() const override { return 100; }

    void handleBallonCollected(Skyling::PlayerBalloons::BalloonScript* balloonScript) override;
    void handleGemCollected(GemScript* gemScript) override;
    void handleCubeWallEnemyTrigger(CubeButtonScript* enemyTriggerScript) override;
    void handleSuckTubeEnemyTrigger(FansLineScript* suckTubeTriggerScript) override;
    void handleSpikeEnemyTrigger(Skyling::PlayerBalloons::BalloonScript* balloonScript) override;
    void handleLevelFailed() override;
    void handelLevelCompleted(LevelEndScript* levelCompletedScript) override;

private:
    struct Services;
    std::unique_ptr<Services> services_;
    // Found with the managers above when the scene is built.
    BalloonsFactoryScript* balloonsFactory_ = nullptr;
    CharacterFactoryScript* characterFactory_ = nullptr;
};
