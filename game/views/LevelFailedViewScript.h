#pragma once

#include "engine/ui/UiOperationTarget.h"
#include "game/views/LevelFailedView.h"

#include <memory>

namespace Engine {
class UiText;
}

namespace Skyling::Views {

class LevelFailedViewCallback;
class LevelFailedViewData;

// How far the player got ("57% COMPLETED") and the retry button.
class LevelFailedViewScript final : public LevelFailedView, public Engine::UiOperationTarget {
public:
    // editor-set
    Engine::UiText* percentText = nullptr;
    Engine::UiText* restartText = nullptr;

    std::shared_ptr<LevelFailedViewData> levelFailedViewData;
    std::shared_ptr<LevelFailedViewCallback> levelFailedViewCallback;

    const char* typeName() const override { return "LevelFailedViewScript"; }
    void describe(Engine::Fields& fields) override;

    void refreshPresentation(
        std::shared_ptr<GameFramework::Views::UIViewData> levelFailedViewData,
        std::shared_ptr<GameFramework::Views::UIViewCallback> levelFailedViewCallback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;
    void rewardedVideoAvailabilityChanged(bool rewardedVideoAvailable) override;

    void onRestart();
    // The continue control does nothing.
    void onContinue();

    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        return invokeDeclaredOperation(name, argument, hasArgument);
    }

    // The nearest whole percent; an exact half goes to the even neighbour.
    static int roundPercent(float percent);
};

}  // namespace Skyling::Views
