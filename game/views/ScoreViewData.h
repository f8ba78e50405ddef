/*
 * Hands the coin counter the model whose stored score it shows; the model is not owned.
 */
#pragma once

#include "game/framework/views/UIViewData.h"

namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::Views {

class ScoreViewData final : public GameFramework::Views::UIViewData {
public:
    explicit ScoreViewData(Model::GameModel* gameModel) : gameModel(gameModel) {}
    Model::GameModel* gameModel;
};

}  // namespace Skyling::Views
