#pragma once

#include "game/framework/views/UIViewData.h"

namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::Views {

class RateViewData final : public GameFramework::Views::UIViewData {
public:
    explicit RateViewData(Model::GameModel* gameModel) : gameModel(gameModel) {}
    Model::GameModel* gameModel;  // not read by the view
};

}  // namespace Skyling::Views
