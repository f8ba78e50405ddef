/*
 * Hands the progress view the model it reads at each refresh; the model is not owned.
 */
#pragma once

#include "game/framework/views/UIViewData.h"

namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::Views {

class LevelProgressViewData final : public GameFramework::Views::UIViewData {
public:
    explicit LevelProgressViewData(Model::GameModel* gameModel) : gameModel(gameModel) {}
    Model::GameModel* gameModel;
};

}  // namespace Skyling::Views
