/*
 * Runs the shop screen: character tiles, a turning preview of the selected character, and a
 * lottery that picks which unowned character a purchase yields. refreshPresentation takes the data
 * and callback, and refreshView paints tabs, tiles, preview and buttons from the game model.
 * Selections and purchases go out through the callback, after which refreshView reads the model
 * again; the view itself does not write score or ownership. itemStates keeps each tile's last
 * state, so tiles can be repainted when the portraits arrive or a highlight moves on. update
 * drives the lottery, the platform's place and the portraits.
 */
#include "game/views/shop/ShopViewScript.h"

#include "engine/animation/Animator.h"
#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/PlayerEnum.h"
#include "game/framework/views/ViewArgument.h"
#include "game/i18n/LanguageManager.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/UICameraManagerScript.h"
#include "game/views/shop/ShopPlatformScript.h"
#include "game/views/shop/ShopViewCallback.h"
#include "game/views/shop/ShopViewData.h"

#include <algorithm>
#include <string>

namespace Skyling::Views::ShopView {

namespace {

constexpr int PAGE_ITEMS = GameConstants::SHOP_PAGE_ITEMS;
constexpr float LOTTERY_TILE_SCALE = 1.1f;
constexpr Engine::Color32 LOTTERY_BORDER_COLOR{255, 214, 64, 255};
// Locked characters show as a dark shape on their tile.
constexpr Engine::Color32 SILHOUETTE_COLOR{14, 20, 48, 255};

// Tiles are read by child order: 0 is the picture, 1 the border and 2 the lock. Reordering a
// tile's children in the template therefore changes what setItemState paints. A missing child or
// image gives null.
Engine::UiImage* imageOfChild(Engine::Node* node, size_t index) {
    if (!node || node->childCount() <= index) return nullptr;
    return node->child(index)->getComponent<Engine::UiImage>();
}

// Takes a null button, so callers can pass widgets that were not set in the editor.
Engine::UiText* textOf(const Engine::UiButton* button) {
    return button ? button->node()->getComponentInChildren<Engine::UiText>() : nullptr;
}

// A tile's place among the page's children is its character number. Numbers outside the page, -1
// included, give null.
Engine::Node* tileOf(Engine::Node* page, int item) {
    if (!page || item < 0 || static_cast<size_t>(item) >= page->childCount()) return nullptr;
    return page->child(static_cast<size_t>(item));
}

// A rectangle's centre and size in its parent's (reference pixels, y up).
struct Box {
    glm::vec2 centre{0.0f};
    glm::vec2 size{0.0f};
};

// The span between the anchors plus sizeDelta gives the size; the pivot point is then moved to the
// centre. In a parent of 1000 by 1000 centred on (500, 500), a rect with anchors 0 to 1, pivot
// 0.5, sizeDelta (-200, 0) and anchoredPosition (50, 0) is 800 by 1000 with its centre at (550,
// 500).
Box childBox(const Box& parent, const Engine::RectTransform& rect) {
    const glm::vec2 low = parent.centre - parent.size * 0.5f;
    const glm::vec2 anchorLow = low + parent.size * rect.anchorMin;
    const glm::vec2 span = parent.size * (rect.anchorMax - rect.anchorMin);
    const glm::vec2 size = span + rect.sizeDelta;
    const glm::vec2 pivot = anchorLow + span * rect.pivot + rect.anchoredPosition;
    return {pivot + size * (glm::vec2(0.5f) - rect.pivot), size};
}

bool owns(const std::vector<int32_t>& ownedItems, int item) {
    return std::find(ownedItems.begin(), ownedItems.end(), item) != ownedItems.end();
}

}  // namespace

ShopViewScript::ShopViewScript() : lotteryHelper(std::make_unique<LotteryHelper>()) {
    // Gives every tile a defined state for a repaint that comes before refreshPageItems has read
    // the model.
    itemStates.fill(ShopItemState::Locked);
}

ShopViewScript::~ShopViewScript() = default;

void ShopViewScript::describe(Engine::Fields& fields) {
    fields.field("shopPlatformTemplate", shopPlatformTemplate);
    fields.component("shopScrollSnap", shopScrollSnap);
    fields.component("tab1Panel", tab1Panel);
    fields.component("tab2Panel", tab2Panel);
    fields.component("tab1Text", tab1Text);
    fields.component("tab2Text", tab2Text);
    fields.field("page1", page1);
    fields.field("page2", page2);
    fields.component("page1BuyButton", page1BuyButton);
    fields.component("page1RewardedVideoButton", page1RewardedVideoButton);
    fields.component("page2BuyButton", page2BuyButton);
    fields.component("page2RewardedVideoButton", page2RewardedVideoButton);
    fields.component("previewPanel", previewPanel);
}

// Compares the preview panel's box inside its real parent with the box it would have if that
// parent filled the screen, and fits the platform from the second to the first. Without a camera,
// canvas or panel the designed position at scale 1 is used.
Engine::SafeAreaPlacement::Fit ShopViewScript::platformPlacement() const {
    const glm::vec3 designed = GameConstants::SHOP_PLATFORM_POSITION;
    const Camera::UICameraManagerScript* uiCamera =
        shopViewData ? shopViewData->uiCameraManager.get() : nullptr;
    const auto* canvas = node()->getComponent<Engine::Canvas>();
    Engine::Node* panelNode = previewPanel ? previewPanel->node()->parent() : nullptr;
    const auto* panel = panelNode ? panelNode->getComponent<Engine::RectTransform>() : nullptr;
    if (!uiCamera || !canvas || !panel) return {designed, 1.0f};
    // The preview's room as laid out now and on the same screen without a
    // safe area (its panel then fills the view), without the opening's zoom.
    const Box screen{canvas->size() * 0.5f, canvas->size()};
    const Box now = childBox(childBox(screen, *panel), *previewPanel);
    const Box full = childBox(screen, *previewPanel);
    // Differences below 0.01 reference pixels on both axes count as none, so the designed position
    // is then used exactly instead of a recomputed one.
    if (glm::all(glm::lessThan(glm::abs(now.centre - full.centre), glm::vec2(0.01f))) &&
        glm::all(glm::lessThan(glm::abs(now.size - full.size), glm::vec2(0.01f))))
        return {designed, 1.0f};
    // The boxes are in reference pixels, and the camera fit is given screen pixels: at a scale
    // factor of 1.5, a width of 100 becomes 150.
    const float toPixels = canvas->scaleFactor();
    return Engine::SafeAreaPlacement::follow(uiCamera->getUICamera(), designed, full.centre * toPixels,
                                             full.size * toPixels, now.centre * toPixels,
                                             now.size * toPixels);
}

void ShopViewScript::placePlatform(Engine::Node* platformNode) const {
    const Engine::SafeAreaPlacement::Fit fit = platformPlacement();
    platformNode->setLocalPosition(fit.localPosition);
    platformNode->setLocalScale(glm::vec3(fit.scale));
}

void ShopViewScript::update() {
    if (lotteryHelper) lotteryHelper->update(Engine::Time::deltaTime());
    // Placed again each frame, so the preview follows a layout that changes while the shop is
    // open.
    if (ShopPlatformScript* script = platform()) placePlatform(script->node());
    portraits.update(*scene());
    // Runs once, in the first frame that finds the sheet drawn. Removing the studio just before
    // does not matter, because ready looks only at the sheet.
    if (portraits.ready() && !portraitsShown) refreshPortraits();
}

void ShopViewScript::refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> data,
                                         std::shared_ptr<GameFramework::Views::UIViewCallback> callback) {
    shopViewData = GameFramework::Views::viewArgument<ShopViewData>(data, "shop_view", "ShopViewData", false);
    shopViewCallback =
        GameFramework::Views::viewArgument<ShopViewCallback>(callback, "shop_view", "ShopViewCallback", true);
    // Puts back the tile scales and the highlight of a lottery cut short. The new helper then
    // starts without the old one's last drawn index.
    dropLottery();
    lotteryHelper = std::make_unique<LotteryHelper>();
    refreshView();
}

void ShopViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.operation("onSwipePanelChaged", [this] { onSwipePanelChaged(); });
    parts.operation("onTabPanel0Click", [this] { onTabPanel0Click(); });
    parts.operation("onTabPanel1Click", [this] { onTabPanel1Click(); });
    parts.operation("onCloseClick", [this] { onCloseClick(); });
    // Without an argument the call is logged and dropped, so no character is selected by default.
    parts.operation("onPage1ShopItemClick", [this](int character, bool given) {
        if (given)
            onPage1ShopItemClick(character);
        else
            Engine::Log::warning(
                "ShopViewScript: onPage1ShopItemClick needs the tile's character as its argument");
    });
    parts.operation("onPage1ShopItemBuyClick", [this] { onPage1ShopItemBuyClick(); });
    parts.operation("onGetCoinsButtonClick", [this] { onGetCoinsButtonClick(); });
    // The operations above are declared on every call; the child lookups below are made only when
    // the widgets are asked for.
    if (!parts.listsWidgets()) return;
    parts.widget("shopScrollSnap", shopScrollSnap);
    parts.widget("tab1Panel", tab1Panel);
    parts.widget("tab2Panel", tab2Panel);
    parts.widget("tab1Text", tab1Text);
    parts.widget("tab2Text", tab2Text);
    parts.widget("page1BuyButton", page1BuyButton);
    parts.widget("page1BuyButtonText", textOf(page1BuyButton));
    parts.widget("page1RewardedVideoButton", page1RewardedVideoButton);
    parts.widget("page1RewardedVideoButtonText", textOf(page1RewardedVideoButton));
    parts.widget("page2BuyButton", page2BuyButton);
    parts.widget("page2RewardedVideoButton", page2RewardedVideoButton);
    static constexpr const char* TILE_NAMES[PAGE_ITEMS] = {"page1Item0", "page1Item1", "page1Item2",
                                                           "page1Item3", "page1Item4", "page1Item5",
                                                           "page1Item6", "page1Item7", "page1Item8"};
    for (int i = 0; i < PAGE_ITEMS; ++i) {
        Engine::Node* tile = tileOf(page1, i);
        // A missing tile or button is still listed under its name, with null, so the names keep
        // matching the tile numbers.
        parts.widget(TILE_NAMES[i], tile ? tile->getComponent<Engine::UiButton>() : nullptr);
    }
}

void ShopViewScript::rewardedVideoAvailabilityChanged(bool rewardedVideoAvailable) {
    // A change that comes before the data is ignored; the data object brings its own value when it
    // is set.
    if (!shopViewData) return;
    shopViewData->rewardedVideoAvailable = rewardedVideoAvailable;
    refreshButtons();
}

void ShopViewScript::refreshView() {
    if (!shopViewData || !shopViewData->gameModel) return;
    const auto& settings = shopViewData->gameModel->gameSettings;
    const auto& texts = I18N::LanguageManager::getInstance().getLanguageTexts();
    if (tab1Text) tab1Text->setText(texts.shop_common_key());
    if (tab2Text) tab2Text->setText(texts.shop_rare_key());
    // Without a scroll snap the first tab counts as selected.
    refreshSelectedTab(shopScrollSnap ? shopScrollSnap->targetPage() : 0);
    if (CharacterFactoryScript* factory = shopViewData->characterFactoryScript.get())
        portraits.build(*scene(), *factory, *node());
    refreshPageItems(page1, settings.currentItem, settings.ownedItems);
    refreshPlatform(settings.currentItem);
    refreshButtons();
}

void ShopViewScript::refreshSelectedTab(int selectedTab) {
    const bool first = selectedTab == 0;
    if (tab1Panel)
        tab1Panel->setColor(first ? GameConstants::SHOP_TAB_SELECTED_COLOR
                                  : GameConstants::SHOP_TAB_UNSELECTED_COLOR);
    if (tab2Panel)
        tab2Panel->setColor(first ? GameConstants::SHOP_TAB_UNSELECTED_COLOR
                                  : GameConstants::SHOP_TAB_SELECTED_COLOR);
}

void ShopViewScript::refreshPageItems(Engine::Node* page, int32_t selectedItem,
                                      const std::vector<int32_t>& ownedItems) {
    for (int i = 0; i < PAGE_ITEMS; ++i) {
        // The selected test comes first, so the current character shows as selected whatever the
        // owned list says. With currentItem 2 and owned items 0 and 2, tile 0 is Unselected, tile
        // 2 Selected and the rest Locked.
        const ShopItemState state = i == selectedItem     ? ShopItemState::Selected
                                    : owns(ownedItems, i) ? ShopItemState::Unselected
                                                          : ShopItemState::Locked;
        itemStates[static_cast<size_t>(i)] = state;
        if (Engine::Node* tile = tileOf(page, i)) setItemState(tile, state);
    }
}

// Paints a tile from its state alone, without the model. Before the sheet is ready the placeholder
// shows only on unlocked tiles; afterwards it stays hidden and the portrait below its node shows
// on all of them, dark when locked.
void ShopViewScript::setItemState(Engine::Node* tile, ShopItemState state) {
    const bool locked = state == ShopItemState::Locked;
    if (auto* button = tile->getComponent<Engine::UiButton>()) button->setInteractable(!locked);
    Engine::UiImage* picture = imageOfChild(tile, 0);
    auto* portrait = picture ? picture->node()->getComponentInChildren<Engine::UiRawImage>() : nullptr;
    if (portrait && portraits.ready()) {
        // The portrait stands in for the drawn placeholder, also as a silhouette.
        picture->setShown(false);
        portrait->texture = portraits.sheet();
        // The sibling index is the character number, so it also picks the cell of the sheet.
        portrait->uvRect = CharacterPortraits::cellUv(static_cast<int>(tile->siblingIndex()));
        portrait->silhouette = locked;
        portrait->setColor(locked ? SILHOUETTE_COLOR : Engine::Color32{255, 255, 255, 255});
    } else if (picture) {
        picture->setShown(!locked);
    }
    if (Engine::UiImage* lock = imageOfChild(tile, 2)) lock->setShown(locked);
    if (Engine::UiImage* border = imageOfChild(tile, 1)) {
        border->setColor(state == ShopItemState::Locked     ? GameConstants::SHOP_ITEM_LOCKED_BORDER_COLOR
                         : state == ShopItemState::Selected ? GameConstants::SHOP_ITEM_SELECTED_COLOR
                                                            : GameConstants::SHOP_ITEM_UNSELECTED_COLOR);
    }
}

void ShopViewScript::refreshPortraits() {
    // Set first so that update does not call this again in later frames.
    portraitsShown = true;
    for (int i = 0; i < PAGE_ITEMS; ++i)
        if (Engine::Node* tile = tileOf(page1, i)) setItemState(tile, itemStates[static_cast<size_t>(i)]);
    // A lottery may be running when the sheet arrives. The loop above has just painted its lit
    // tile as locked, so the highlight is applied again.
    highlightTile(highlightedTile);
}

// Lights one tile and returns the others to their stored look; -1 lights none. Each lottery step
// calls it with the new tile, which also puts out the one before.
void ShopViewScript::highlightTile(int item) {
    highlightedTile = item;
    for (int i = 0; i < PAGE_ITEMS; ++i) {
        Engine::Node* tile = tileOf(page1, i);
        if (!tile) continue;
        const bool lit = i == item;
        if (auto* button = tile->getComponent<Engine::UiButton>()) {
            // The tints are read only in the first pass, while they are still the template's own.
            // If step one lights tile 3 and step two tile 5, reading again would store tile 3's
            // white as its normal tint.
            if (!tileTintsKept) tileDisabledTints[static_cast<size_t>(i)] = button->disabledColor;
            button->disabledColor =
                lit ? Engine::Color32{255, 255, 255, 255} : tileDisabledTints[static_cast<size_t>(i)];
        }
        if (Engine::Node* highlight = tile->find("Highlight"))
            if (auto* glow = highlight->getComponent<Engine::UiImage>()) glow->setShown(lit);
        // For an unlit tile, setItemState restores more than the border: it also turns a locked
        // portrait back into a silhouette.
        if (Engine::UiImage* border = imageOfChild(tile, 1); border && lit)
            border->setColor(LOTTERY_BORDER_COLOR);
        else if (border)
            setItemState(tile, itemStates[static_cast<size_t>(i)]);
        if (Engine::UiRawImage* portrait = tile->getComponentInChildren<Engine::UiRawImage>();
            portrait && lit) {
            // The drawn character lights up from its silhouette while it is in the spotlight.
            portrait->silhouette = false;
            portrait->setColor(Engine::Color32{255, 255, 255, 255});
        }
        if (lit)
            if (auto* animator = tile->getComponent<Engine::Animator>()) animator->setTrigger("pop");
    }
    tileTintsKept = true;
}

// A node marked as destroyed may still be reachable through the reference, so it counts as gone
// here and refreshPlatform builds a new one.
ShopPlatformScript* ShopViewScript::platform() const {
    ShopPlatformScript* script = shopPlatformScript.get();
    return script && !script->node()->isDestroyed() ? script : nullptr;
}

// Builds the platform on first use or after a close and keeps it otherwise; only the character on
// it is replaced at each call.
void ShopViewScript::refreshPlatform(int32_t playerEnum) {
    ShopPlatformScript* script = platform();
    if (!script) {
        Camera::UICameraManagerScript* uiCamera = shopViewData->uiCameraManager.get();
        if (!shopPlatformTemplate || !uiCamera) {
            Engine::Log::warning(std::string("ShopViewScript on \"") + node()->name() + "\": no " +
                                 (shopPlatformTemplate ? "UI camera manager" : "shopPlatformTemplate") +
                                 "; the character preview is not shown");
            return;
        }
        Engine::Node* instance = Engine::instantiate(shopPlatformTemplate, uiCamera->node());
        // Placed at once, since the next update may come only after the platform has been drawn.
        placePlatform(instance);
        instance->setLayer(GameConstants::UI_LAYER);
        script = instance->getComponent<ShopPlatformScript>();
        if (!script) {
            Engine::Log::warning("ShopViewScript on \"" + node()->name() + "\": template \"" +
                                 shopPlatformTemplate.name + "\" has no ShopPlatformScript on its root");
            // Without this, each refresh would leave another unusable instance under the camera.
            scene()->destroy(instance);
            return;
        }
        shopPlatformScript = script;
    }

    // The old character goes before the new one is attempted, so a missing factory or a failed
    // creation leaves the platform empty rather than showing the wrong character.
    if (Engine::Node* shown = currentItemInstance.get()) scene()->destroy(shown);
    currentItemInstance.reset();

    CharacterFactoryScript* factory = shopViewData->characterFactoryScript.get();
    Engine::Node* itemParent = script->itemParent ? script->itemParent : script->node();
    if (!factory) return;
    Engine::Node* model = factory->createCharacter(static_cast<Model::PlayerEnum>(playerEnum), itemParent);
    if (!model) return;
    const float scale = GameConstants::SHOP_PLATFORM_ITEM_SCALE;
    model->setLocalScale(glm::vec3(scale, scale, scale));
    // The preview hangs under the UI camera, so every node of the model is moved to the UI layer,
    // not just its root.
    SetLayerRecursively(model, GameConstants::UI_LAYER);
    currentItemInstance = model;
}

// Gives the unowned character numbers in rising order. The list is also empty when there is no
// model, which callers treat as nothing left to buy.
std::vector<int> ShopViewScript::getPage1AvailableItems() const {
    std::vector<int> available;
    if (!shopViewData || !shopViewData->gameModel) return available;
    const auto& ownedItems = shopViewData->gameModel->gameSettings.ownedItems;
    for (int i = 0; i < PAGE_ITEMS; ++i)
        if (!owns(ownedItems, i)) available.push_back(i);
    return available;
}

// The labels come from constants and are set even without data; whether the buttons can be pressed
// depends on the model.
void ShopViewScript::refreshButtons() {
    if (Engine::UiText* text = textOf(page1BuyButton))
        text->setText(std::to_string(GameConstants::SHOP_ITEM_COST));
    if (Engine::UiText* text = textOf(page1RewardedVideoButton))
        text->setText("+" + std::to_string(GameConstants::SHOP_REWARDED_VIDEO_COINS));
    if (!shopViewData || !shopViewData->gameModel) return;
    const bool charactersLeft = !getPage1AvailableItems().empty();
    // The score has to exceed the cost. onPage1ShopItemBuyClick makes the same test, so the two
    // have to change together.
    if (page1BuyButton)
        page1BuyButton->setInteractable(
            shopViewData->gameModel->gameSettings.score > GameConstants::SHOP_ITEM_COST && charactersLeft);
    if (page1RewardedVideoButton)
        page1RewardedVideoButton->setInteractable(shopViewData->rewardedVideoAvailable);
}

void ShopViewScript::resetTileScales() {
    for (int i = 0; i < PAGE_ITEMS; ++i)
        if (Engine::Node* tile = tileOf(page1, i)) tile->setLocalScale(glm::vec3(1.0f));
    // Skipped when no tile is lit, which saves repainting the page.
    if (highlightedTile >= 0) highlightTile(-1);
}

void ShopViewScript::dropLottery() {
    // Stopping sends no finish, so the interrupted draw buys nothing.
    if (lotteryHelper) lotteryHelper->stopLottery();
    resetTileScales();
}

void ShopViewScript::onSwipePanelChaged() {
    refreshSelectedTab(shopScrollSnap ? shopScrollSnap->targetPage() : 0);
}

void ShopViewScript::onTabPanel0Click() {
    // Only moves the scroll. The tab colours are set in onSwipePanelChaged, from the page being
    // scrolled to.
    if (shopScrollSnap) shopScrollSnap->goToPage(0);
}

void ShopViewScript::onTabPanel1Click() {
    if (shopScrollSnap) shopScrollSnap->goToPage(1);
}

void ShopViewScript::onCloseClick() {
    // A lottery still running would buy after the shop has gone.
    dropLottery();
    // The platform is a child of the UI camera's node and not of this view, so it would stay in
    // the scene if it were not destroyed here.
    if (ShopPlatformScript* script = platform()) scene()->destroy(script->node());
    shopPlatformScript.reset();
    portraits.clear(*scene());
    currentItemInstance.reset();
    // Told last, when the view has let go of everything it placed in the scene.
    if (shopViewCallback) shopViewCallback->onCloseClick();
}

void ShopViewScript::onPage1ShopItemClick(int item) {
    if (!shopViewData || !shopViewData->gameModel) return;
    const auto& settings = shopViewData->gameModel->gameSettings;
    if (item == settings.currentItem) return;
    // Only owned characters can be selected (locked tiles take no taps).
    if (item < 0 || item >= PAGE_ITEMS || !owns(settings.ownedItems, item)) {
        Engine::Log::warning("ShopViewScript: character " + std::to_string(item) +
                             " is not owned and cannot be selected");
        return;
    }
    if (shopViewCallback) shopViewCallback->onPage1ShopItemClick(item);
    // Reads the model again, so the selection moves only if the callback's receiver has changed
    // currentItem.
    refreshView();
}

void ShopViewScript::onPage1ShopItemBuyClick() {
    if (!shopViewData || !shopViewData->gameModel) return;
    const std::vector<int> available = getPage1AvailableItems();
    // The same test that enables the button.
    if (available.empty() || shopViewData->gameModel->gameSettings.score <= GameConstants::SHOP_ITEM_COST)
        return;
    // With one character left the result is certain, so it is bought at once without a lottery.
    if (available.size() == 1) {
        if (shopViewCallback) shopViewCallback->onPage1ShopItemBuy(available.front());
        refreshView();
        return;
    }
    // Nothing is bought yet: the purchase is reported in handleLotteryFinished. The helper copies
    // the list, so the local vector may go, and it belongs to this view, so the callback pointer
    // does not outlive its target.
    lotteryHelper->startLottery(GameConstants::SHOP_LOTTERY_WAIT_START_TIME,
                                GameConstants::SHOP_LOTTERY_WAIT_END_TIME,
                                GameConstants::SHOP_LOTTERY_DURATION, this, available);
}

void ShopViewScript::onGetCoinsButtonClick() {
    if (shopViewCallback) shopViewCallback->onGetCoinsButtonClick();
}

void ShopViewScript::handleLotteryStep(int item) {
    // Every tile gets a scale, so the last one shrinks back: going from 3 to 7 sets tile 3 to 1.0
    // and tile 7 to 1.1.
    for (int i = 0; i < PAGE_ITEMS; ++i) {
        Engine::Node* tile = tileOf(page1, i);
        if (!tile) continue;
        const float scale = i == item ? LOTTERY_TILE_SCALE : 1.0f;
        tile->setLocalScale(glm::vec3(scale, scale, scale));
    }
    highlightTile(item);
}

void ShopViewScript::handleLotteryFinished(int item) {
    if (Engine::Node* tile = tileOf(page1, item)) tile->setLocalScale(glm::vec3(1.0f));
    // Clears the lottery look from the stored states, in which the drawn character is still
    // locked. refreshView then paints what the model holds after the callback.
    highlightTile(-1);
    if (shopViewCallback) shopViewCallback->onPage1ShopItemBuy(item);
    refreshView();
}

void ShopViewScript::SetLayerRecursively(Engine::Node* node, int layer) {
    if (!node) return;
    node->setLayer(layer);
    for (const auto& child : node->children()) SetLayerRecursively(child.get(), layer);
}

}  // namespace Skyling::Views::ShopView
