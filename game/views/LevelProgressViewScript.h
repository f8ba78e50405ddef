#pragma once

#include "game/framework/views/UIView.h"

namespace Engine {
class UiSlider;
class UiText;
}  // namespace Engine

namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::Views {

// The level number and a bar that fills as the character advances; refreshed
// every frame while the level is played.
class LevelProgressViewScript final : public GameFramework::Views::UIView {
public:
    // editor-set
    Engine::UiText* levelTextLeft = nullptr;
    Engine::UiSlider* progressSlider = nullptr;

    const char* typeName() const override { return "LevelProgressViewScript"; }
    void describe(Engine::Fields& fields) override;

    // Allocates nothing: it runs every frame of play.
    void refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> data,
                             std::shared_ptr<GameFramework::Views::UIViewCallback> callback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;

    // The model of the last refresh, null before one.
    const Model::GameModel* gameModel() const { return gameModel_; }

private:
    const Model::GameModel* gameModel_ = nullptr;
};

}  // namespace Skyling::Views
