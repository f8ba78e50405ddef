/*
 * Presents the home screen and passes its taps on. refreshPresentation takes the data and
 * callback, then redraws the level map, the play text and the vibrate mark from the game settings.
 * Most taps go to the callback and end with a light vibration; opening the settings is handled by
 * the view alone, and pressing on the view itself asks to play, without a vibration. The click
 * methods are also registered by name in declareParts.
 */
#include "game/views/HomeViewScript.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/views/ViewArgument.h"
#include "game/i18n/LanguageManager.h"
#include "game/views/HomeViewCallback.h"
#include "game/views/HomeViewData.h"

#include <string>

namespace Skyling::Views {

using GameFramework::Vibrations::VibrationsManager;

void HomeViewScript::describe(Engine::Fields& f) {
    f.component("settingsAnimator", settingsAnimator);
    f.field("level1Panel", level1Panel);
    f.field("level2Panel", level2Panel);
    f.field("level3Panel", level3Panel);
    f.field("level4Panel", level4Panel);
    f.field("level5Panel", level5Panel);
    f.component("holdToPlayText", holdToPlayText);
    f.component("settingVibrateImage", settingVibrateImage);
    f.field("shopButtonNotification", shopButtonNotification);
}

void HomeViewScript::refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> data,
                                         std::shared_ptr<GameFramework::Views::UIViewCallback> callback) {
    // Data and callback are both replaced on each refresh. If there is no data, the new callback
    // still counts, but texts, map and vibrate mark keep their former look.
    homeViewData = GameFramework::Views::viewArgument<HomeViewData>(data, "home_view", "HomeViewData", false);
    homeViewCallback =
        GameFramework::Views::viewArgument<HomeViewCallback>(callback, "home_view", "HomeViewCallback", true);
    if (!homeViewData) return;
    const auto& settings = homeViewData->gameModel->gameSettings;
    refreshLevelMap(settings.levelDisplay);
    if (holdToPlayText)
        holdToPlayText->setText(I18N::LanguageManager::getInstance().getLanguageTexts().hold_to_play_key());
    if (settingVibrateImage) settingVibrateImage->setShown(settings.vibrate);
}

// Only the first four panels carry a number from the map; the fifth gets neither a number nor a
// color from refreshLevelMap.
Engine::Node* HomeViewScript::numberedPanel(int index) const {
    switch (index) {
        case 1:
            return level1Panel;
        case 2:
            return level2Panel;
        case 3:
            return level3Panel;
        case 4:
            return level4Panel;
        default:
            return nullptr;
    }
}

// Shows the group of five levels that holds levelDisplay. For 7, the remainder is 2, so top is 7 -
// 2 + 5 = 10 and position is 2: the panels read 6, 7, 8, 9 and the second is the current one. An
// exact multiple is its own top; without that case, 10 would give 15 and open the next group too
// early.
void HomeViewScript::refreshLevelMap(int levelDisplay) {
    // Wide enough for a stored number near the type's limit.
    const int64_t l = levelDisplay;
    // The highest level of l's group of five (1-5, 6-10, ...) and l's place in it.
    const int64_t top = l % 5 == 0 ? l : l - (l % 5) + 5;
    // Runs from 1 to 5 for positive levels. At 5, as for level 10, all four numbered panels count
    // as passed.
    const int64_t position = l - top + 5;
    for (int i = 1; i <= 4; ++i) {
        Engine::Node* panel = numberedPanel(i);
        // An unset panel is skipped without shifting the numbers of the others.
        if (!panel) continue;
        if (auto* text = panel->getComponentInChildren<Engine::UiText>())
            text->setText(std::to_string(top - 5 + i));
        setPanelColor(panel, i < position ? prevColor : i == position ? currentColor : nextColor);
    }
}

void HomeViewScript::setPanelColor(Engine::Node* panel, Engine::Color32 color) {
    if (auto* image = panel->getComponent<Engine::UiImage>()) image->setColor(color);
}

// The vibration follows the callback, so it comes after whatever the handler has changed.
void HomeViewScript::onVibrateClick() {
    if (homeViewCallback) homeViewCallback->onVibrateClick(this);
    VibrationsManager::triggerLightImpact();
}

void HomeViewScript::onGDPRClick() {
    if (homeViewCallback) homeViewCallback->onGDPRClick();
    VibrationsManager::triggerLightImpact();
}

void HomeViewScript::onInstagramClick() {
    if (homeViewCallback) homeViewCallback->onInstagramClick();
    VibrationsManager::triggerLightImpact();
}

void HomeViewScript::onTikTokClick() {
    if (homeViewCallback) homeViewCallback->onTikTokClick();
    VibrationsManager::triggerLightImpact();
}

// The notification is hidden even without a callback, and refreshPresentation does not bring it
// back.
void HomeViewScript::onShopClick() {
    if (shopButtonNotification) shopButtonNotification->setActive(false);
    if (homeViewCallback) homeViewCallback->onShopClick();
    VibrationsManager::triggerLightImpact();
}

// The flag flips even without an animator, and the animator is given the state itself, so it
// cannot drift from the flag.
void HomeViewScript::onSettingsClick() {
    settingsOpen = !settingsOpen;
    if (settingsAnimator)
        settingsAnimator->setBool(GameConstants::SETTINGS_ANIMATION_PARAMETER, settingsOpen);
    VibrationsManager::triggerLightImpact();
}

// Play is requested on the press, not on the release.
void HomeViewScript::onPointerDown(const Engine::UiPointerEvent& /*event*/) {
    // The handler ignores it once the level has left its loaded state.
    if (homeViewCallback) homeViewCallback->onPlayClick();
}

void HomeViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.operation("onVibrateClick", [this] { onVibrateClick(); });
    parts.operation("onGDPRClick", [this] { onGDPRClick(); });
    parts.operation("onInstagramClick", [this] { onInstagramClick(); });
    parts.operation("onTikTokClick", [this] { onTikTokClick(); });
    parts.operation("onShopClick", [this] { onShopClick(); });
    parts.operation("onSettingsClick", [this] { onSettingsClick(); });
    // The operations above are registered in either case; the widget lookups below are only done
    // when they are asked for.
    if (!parts.listsWidgets()) return;
    // The three arrays share one index, so a panel added or moved must change in all of them. The
    // fifth panel is listed here although the level map leaves it alone.
    const Engine::Node* panels[] = {level1Panel, level2Panel, level3Panel, level4Panel, level5Panel};
    static constexpr const char* PANEL_NAMES[] = {"level1Panel", "level2Panel", "level3Panel", "level4Panel",
                                                  "level5Panel"};
    static constexpr const char* PANEL_TEXT_NAMES[] = {
        "level1Panel.text", "level2Panel.text", "level3Panel.text", "level4Panel.text", "level5Panel.text"};
    for (int i = 0; i < 5; ++i) {
        if (!panels[i]) continue;
        parts.widget(PANEL_NAMES[i], panels[i]->getComponent<Engine::UiImage>());
        parts.widget(PANEL_TEXT_NAMES[i], panels[i]->getComponentInChildren<Engine::UiText>());
    }
    parts.widget("holdToPlayText", holdToPlayText);
    parts.widget("settingVibrateImage", settingVibrateImage);
    // The image is looked up on the node, so an unset node has to be skipped first.
    if (shopButtonNotification)
        parts.widget("shopButtonNotification", shopButtonNotification->getComponent<Engine::UiImage>());
}

}  // namespace Skyling::Views
