/*
 * Declares the rating prompt, whose presses arrive by operation name and leave through the stored
 * callback. It keeps no view data, since its texts do not depend on the game model.
 */
#pragma once

#include "engine/ui/UiOperationTarget.h"
#include "game/framework/views/UIView.h"

#include <memory>

namespace Engine {
class UiText;
}

namespace Skyling::Views {

class RateViewCallback;

// Asks for a store rating: rate or later.
class RateViewScript final : public GameFramework::Views::UIView, public Engine::UiOperationTarget {
public:
    // editor-set
    Engine::UiText* titleText = nullptr;
    Engine::UiText* rateButtonText = nullptr;
    Engine::UiText* laterButtonText = nullptr;

    // Replaced at each refresh. While it is null, a press gives the haptic tap and nothing else.
    std::shared_ptr<RateViewCallback> rateViewCallback;

    const char* typeName() const override { return "RateViewScript"; }
    void describe(Engine::Fields& fields) override;

    void refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> rateViewData,
                             std::shared_ptr<GameFramework::Views::UIViewCallback> rateViewCallback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;

    void onRateButtonClick();
    void onLaterButtonClick();

    // Both operations are declared without parameters, so argument and hasArgument make no
    // difference to them.
    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        return invokeDeclaredOperation(name, argument, hasArgument);
    }
};

}  // namespace Skyling::Views
