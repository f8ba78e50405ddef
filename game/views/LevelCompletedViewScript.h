/*
 * Declares the level-completed screen, which is filled by refreshPresentation and receives its
 * button presses by name through invokeOperation. The widget pointers are plain references that
 * the view does not delete, while the data and callback are held by shared ownership between
 * refreshes.
 */
#pragma once

#include "engine/ui/UiOperationTarget.h"
#include "game/views/LevelCompletedView.h"

#include <memory>

namespace Engine {
class UiButton;
class UiText;
}  // namespace Engine

namespace Skyling::Views {

class LevelCompletedViewCallback;
class LevelCompletedViewData;

// "LEVEL N COMPLETED", the coins won and the claim button (one claim per opening).
class LevelCompletedViewScript final : public LevelCompletedView, public Engine::UiOperationTarget {
public:
    // editor-set
    Engine::UiText* completedText = nullptr;
    Engine::UiText* claimText = nullptr;
    Engine::UiText* scoreText = nullptr;
    Engine::UiButton* claimButton = nullptr;

    // Assigned at each refresh even when the argument yields null, so a refresh without usable
    // data also drops the former one.
    std::shared_ptr<LevelCompletedViewData> levelCompletedViewData;
    // Null before the first refresh; both click methods check it.
    std::shared_ptr<LevelCompletedViewCallback> levelCompletedViewCallback;

    const char* typeName() const override { return "LevelCompletedViewScript"; }
    void describe(Engine::Fields& fields) override;

    void refreshPresentation(
        std::shared_ptr<GameFramework::Views::UIViewData> levelCompletedViewData,
        std::shared_ptr<GameFramework::Views::UIViewCallback> levelCompletedViewCallback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;
    void rewardedVideoAvailabilityChanged(bool rewardedVideoAvailable) override;

    void onClaimClick();
    void onClaimMultiplierClick();

    // Passes the name on to be matched with the operations from declareParts; the two button
    // lambdas take no parameters, so the argument has no effect on them.
    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        return invokeDeclaredOperation(name, argument, hasArgument);
    }
};

}  // namespace Skyling::Views
