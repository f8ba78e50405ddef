/*
 * Shows the rating prompt in the current language and passes its two choices to a callback.
 * refreshPresentation stores the callback and sets the texts; the operations from declareParts
 * then lead to the click methods, which notify the callback and give a haptic tap.
 */
#include "game/views/RateViewScript.h"

#include "engine/scene/Fields.h"
#include "engine/ui/UiText.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/views/ViewArgument.h"
#include "game/i18n/LanguageManager.h"
#include "game/views/RateViewCallback.h"
#include "game/views/RateViewData.h"

namespace Skyling::Views {

using GameFramework::Vibrations::VibrationsManager;

void RateViewScript::describe(Engine::Fields& f) {
    f.component("titleText", titleText);
    f.component("rateButtonText", rateButtonText);
    f.component("laterButtonText", laterButtonText);
}

void RateViewScript::refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> data,
                                         std::shared_ptr<GameFramework::Views::UIViewCallback> callback) {
    // The result is dropped because the texts come from the language manager alone. Unlike in the
    // level views, missing data does not end the refresh here.
    GameFramework::Views::viewArgument<RateViewData>(data, "rate_view", "RateViewData", false);
    rateViewCallback =
        GameFramework::Views::viewArgument<RateViewCallback>(callback, "rate_view", "RateViewCallback", true);
    // Looked up again at each refresh, so a text changed in the language manager appears here at
    // the next refresh and not before.
    const auto& texts = I18N::LanguageManager::getInstance().getLanguageTexts();
    if (titleText) titleText->setText(texts.rate_title_key());
    if (rateButtonText) rateButtonText->setText(texts.rate_button_key());
    if (laterButtonText) laterButtonText->setText(texts.rate_later_key());
}

// The view neither closes itself nor opens a rating page; what follows the press is up to the
// callback.
void RateViewScript::onRateButtonClick() {
    if (rateViewCallback) rateViewCallback->onRateButtonClick();
    VibrationsManager::triggerLightImpact();
}

void RateViewScript::onLaterButtonClick() {
    // The names differ on the two sides: the operation is onLaterButtonClick, the callback method
    // onRateLaterButtonClick.
    if (rateViewCallback) rateViewCallback->onRateLaterButtonClick();
    VibrationsManager::triggerLightImpact();
}

// The operation names are the strings a button has to use, so renaming a method does not change
// them but editing the string does.
void RateViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.operation("onRateButtonClick", [this] { onRateButtonClick(); });
    parts.operation("onLaterButtonClick", [this] { onLaterButtonClick(); });
    parts.widget("titleText", titleText);
    parts.widget("rateButtonText", rateButtonText);
    parts.widget("laterButtonText", laterButtonText);
}

}  // namespace Skyling::Views
