#pragma once

#include "engine/core/WeakRef.h"
#include "game/framework/views/UIViewData.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/UICameraManagerScript.h"

namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::Views::ShopView {

// What the shop shows: the scene's model, whether a rewarded video can be
// shown now, and the scene objects that make the character preview (held
// weakly: they belong to the scene).
class ShopViewData final : public GameFramework::Views::UIViewData {
public:
    ShopViewData(Model::GameModel* gameModel, bool rewardedVideoAvailable,
                 CharacterFactoryScript* characterFactoryScript,
                 Camera::UICameraManagerScript* uiCameraManager)
        : gameModel(gameModel),
          rewardedVideoAvailable(rewardedVideoAvailable),
          characterFactoryScript(characterFactoryScript),
          uiCameraManager(uiCameraManager) {}

    Model::GameModel* gameModel;
    bool rewardedVideoAvailable;
    Engine::WeakRef<CharacterFactoryScript> characterFactoryScript;
    Engine::WeakRef<Camera::UICameraManagerScript> uiCameraManager;
};

}  // namespace Skyling::Views::ShopView
