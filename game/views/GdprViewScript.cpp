#include "game/views/GdprViewScript.h"

#include "engine/scene/Fields.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/framework/views/ViewArgument.h"
#include "game/i18n/LanguageManager.h"
#include "game/views/GdprViewCallback.h"

#include <string>

namespace Skyling::Views {

void GdprViewScript::describe(Engine::Fields& f) {
    f.component("titleText", titleText);
    f.component("bodyText", bodyText);
    f.component("footerText", footerText);
    f.component("acceptButtonText", acceptButtonText);
    f.component("okButtonText", okButtonText);
    f.component("termsText", termsText);
    f.component("privacyText", privacyText);
    f.component("okButton", okButton);
    f.component("checkMarkImage", checkMarkImage);
}

void GdprViewScript::refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> /*gdprViewData*/,
                                         std::shared_ptr<GameFramework::Views::UIViewCallback> callback) {
    gdprViewCallback =
        GameFramework::Views::viewArgument<GdprViewCallback>(callback, "gdpr_view", "GdprViewCallback", true);
    const std::string productName(Engine::AppInfo::productName());
    const auto& texts = I18N::LanguageManager::getInstance().getLanguageTexts();
    using I18N::LanguageManager;
    if (titleText) titleText->setText(LanguageManager::format(texts.gdpr_title_key(), productName));
    if (bodyText) bodyText->setText(LanguageManager::format(texts.gdpr_body_key(), productName));
    if (footerText) footerText->setText(texts.gdpr_footer_key());
    if (acceptButtonText) acceptButtonText->setText(texts.gdpr_accept_button_key());
    if (okButtonText) okButtonText->setText(texts.gdpr_ok_button_key());
    if (termsText) termsText->setText(texts.gdpr_terms_key());
    if (privacyText) privacyText->setText(texts.gdpr_privacy_key());
    // Every opening starts unticked, with confirm disabled.
    if (checkMarkImage) checkMarkImage->setShown(false);
    if (okButton) okButton->setInteractable(false);
}

bool GdprViewScript::ticked() const {
    return checkMarkImage && checkMarkImage->enabled();
}

void GdprViewScript::onAcceptButtonClick() {
    const bool tick = !ticked();
    if (checkMarkImage) checkMarkImage->setShown(tick);
    if (okButton) okButton->setInteractable(tick);
}

void GdprViewScript::onOkButtonClick() {
    // Consent is never recorded without the tick, however the call arrives.
    if (okButton && !okButton->interactable()) return;
    if (gdprViewCallback) gdprViewCallback->onGdprAcceptClick();
}

void GdprViewScript::onTermsClick() {
    if (gdprViewCallback) gdprViewCallback->onTermsClick();
}

void GdprViewScript::onPrivacyClick() {
    if (gdprViewCallback) gdprViewCallback->onPrivacyClick();
}

bool GdprViewScript::invokeOperation(std::string_view name, int /*argument*/, bool /*hasArgument*/) {
    if (name == "onAcceptButtonClick")
        onAcceptButtonClick();
    else if (name == "onOkButtonClick")
        onOkButtonClick();
    else if (name == "onTermsClick")
        onTermsClick();
    else if (name == "onPrivacyClick")
        onPrivacyClick();
    else
        return false;
    return true;
}

void GdprViewScript::forEachWidget(const WidgetVisitor& visit) const {
    const Engine::Component* widgets[] = {titleText, bodyText,    footerText, acceptButtonText, okButtonText,
                                          termsText, privacyText, okButton,   checkMarkImage};
    static constexpr const char* NAMES[] = {"titleText",        "bodyText",     "footerText",
                                            "acceptButtonText", "okButtonText", "termsText",
                                            "privacyText",      "okButton",     "checkMarkImage"};
    for (size_t i = 0; i < std::size(widgets); ++i)
        if (widgets[i]) visit(NAMES[i], widgets[i]);
}

}  // namespace Skyling::Views
