#pragma once

#include "engine/ui/UiOperationTarget.h"
#include "game/framework/views/UIView.h"

#include <memory>

namespace Engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace Engine

namespace Skyling::Views {

class GdprViewCallback;

// The data-processing consent. It is dismissed only by accepting: the confirm
// button works once the acceptance box is ticked.
class GdprViewScript final : public GameFramework::Views::UIView, public Engine::UiOperationTarget {
public:
    // editor-set
    Engine::UiText* titleText = nullptr;
    Engine::UiText* bodyText = nullptr;
    Engine::UiText* footerText = nullptr;
    Engine::UiText* acceptButtonText = nullptr;
    Engine::UiText* okButtonText = nullptr;
    Engine::UiText* termsText = nullptr;
    Engine::UiText* privacyText = nullptr;
    Engine::UiButton* okButton = nullptr;
    Engine::UiImage* checkMarkImage = nullptr;

    std::shared_ptr<GdprViewCallback> gdprViewCallback;

    const char* typeName() const override { return "GdprViewScript"; }
    void describe(Engine::Fields& fields) override;

    void refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> gdprViewData,
                             std::shared_ptr<GameFramework::Views::UIViewCallback> gdprViewCallback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;

    // The acceptance box: ticks or unticks it, enabling or disabling confirm.
    void onAcceptButtonClick();
    // Confirm; ignored while the box is not ticked.
    void onOkButtonClick();
    void onTermsClick();
    void onPrivacyClick();

    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        return invokeDeclaredOperation(name, argument, hasArgument);
    }

private:
    bool ticked() const;
};

}  // namespace Skyling::Views
