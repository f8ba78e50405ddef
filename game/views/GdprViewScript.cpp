/*
 * Fills the consent view with texts and holds back confirmation until the box is ticked. The
 * visible check mark is itself the stored state: refreshPresentation clears it, the acceptance box
 * flips it, and the confirm button is enabled or disabled along with it. Confirming, like opening
 * the terms or the privacy text, only calls the callback; the view neither stores the consent nor
 * closes itself here.
 */
#include "game/views/GdprViewScript.h"

#include "engine/platform/AppInfo.h"
#include "engine/scene/Fields.h"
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
    // Title and body have the product name formatted into them; the other texts are used as they
    // are.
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

// There is no separate flag to keep in step: the image's enabled state is the tick, and a missing
// image reads as unticked.
bool GdprViewScript::ticked() const {
    return checkMarkImage && checkMarkImage->enabled();
}

// The new state is worked out once, before anything changes, and given to both widgets so that
// they agree. After opening, the first press ticks the box and enables confirm, the second undoes
// both.
void GdprViewScript::onAcceptButtonClick() {
    const bool tick = !ticked();
    if (checkMarkImage) checkMarkImage->setShown(tick);
    if (okButton) okButton->setInteractable(tick);
}

void GdprViewScript::onOkButtonClick() {
    // Consent is never recorded without the tick, however the call arrives.
    if (okButton && !okButton->interactable()) return;
    // The callback is null until refreshPresentation has supplied one.
    if (gdprViewCallback) gdprViewCallback->onGdprAcceptClick();
}

// Terms and privacy can be opened without the tick, so they can be read before accepting.
void GdprViewScript::onTermsClick() {
    if (gdprViewCallback) gdprViewCallback->onTermsClick();
}

void GdprViewScript::onPrivacyClick() {
    if (gdprViewCallback) gdprViewCallback->onPrivacyClick();
}

// The strings are the names by which operations are invoked, so renaming a method must not change
// them unnoticed. The lambdas capture this, so they must not be called after the view is gone.
void GdprViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.operation("onAcceptButtonClick", [this] { onAcceptButtonClick(); });
    parts.operation("onOkButtonClick", [this] { onOkButtonClick(); });
    parts.operation("onTermsClick", [this] { onTermsClick(); });
    parts.operation("onPrivacyClick", [this] { onPrivacyClick(); });
    parts.widget("titleText", titleText);
    parts.widget("bodyText", bodyText);
    parts.widget("footerText", footerText);
    parts.widget("acceptButtonText", acceptButtonText);
    parts.widget("okButtonText", okButtonText);
    parts.widget("termsText", termsText);
    parts.widget("privacyText", privacyText);
    parts.widget("okButton", okButton);
    parts.widget("checkMarkImage", checkMarkImage);
}

}  // namespace Skyling::Views
