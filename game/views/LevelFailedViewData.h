/*
 * Carries the game model and the rewarded video state to the level-failed screen.
 */
#pragma once

#include "game/framework/views/UIViewData.h"

namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::Views {

class LevelFailedViewData final : public GameFramework::Views::UIViewData {
public:
    LevelFailedViewData(Model::GameModel* gameModel, bool rewardedVideoAvailable)
        : gameModel(gameModel), rewardedVideoAvailable(rewardedVideoAvailable) {}
    // Not owned, and must not be null: the view dereferences it unchecked.
    Model::GameModel* gameModel;
    bool rewardedVideoAvailable;
};

}  // namespace Skyling::Views
