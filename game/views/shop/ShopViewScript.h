#pragma once

#include "engine/core/Color32.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/SafeAreaPlacement.h"
#include "engine/ui/UiOperationTarget.h"
#include "game/views/shop/CharacterPortraits.h"
#include "game/views/shop/LotteryCallback.h"
#include "game/views/shop/LotteryHelper.h"
#include "game/views/shop/ShopItemState.h"
#include "game/views/shop/ShopView.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Node;
class RectTransform;
class ScrollSnap;
class UiButton;
class UiImage;
class UiText;
}  // namespace Engine

namespace Skyling::Views::ShopView {

class ShopPlatformScript;
class ShopViewCallback;
class ShopViewData;

// The shop: two pages with tab headers; page 1 holds the nine character
// tiles, the buy button and the get-coins button. The selected character
// turns on a platform in front of the UI camera. A purchase runs a short
// lottery over the characters not owned yet and buys the one it stops on.
//
// Page 1's children 0 to 8 are the tiles of characters 0 to 8: each a button
// (operation onPage1ShopItemClick with its number) with child images: the
// picture (a drawn placeholder, with the character's portrait under it), the
// border, the lock and the lottery's highlight ("Highlight"). A locked tile
// shows its character's silhouette.
class ShopViewScript final : public ShopView, public LotteryCallback, public Engine::UiOperationTarget {
public:
    // --- editor-set ---
    Engine::TemplateRef shopPlatformTemplate;
    Engine::ScrollSnap* shopScrollSnap = nullptr;
    Engine::UiImage* tab1Panel = nullptr;
    Engine::UiImage* tab2Panel = nullptr;
    // Optional labels of the tab headers, filled in the player's language.
    Engine::UiText* tab1Text = nullptr;
    Engine::UiText* tab2Text = nullptr;
    Engine::Node* page1 = nullptr;
    Engine::Node* page2 = nullptr;
    Engine::UiButton* page1BuyButton = nullptr;
    Engine::UiButton* page1RewardedVideoButton = nullptr;
    Engine::UiButton* page2BuyButton = nullptr;  // the view never changes page 2
    Engine::UiButton* page2RewardedVideoButton = nullptr;
    // Optional: the room the platform and character are shown in; the
    // preview keeps to it when the safe area moves or squeezes it.
    Engine::RectTransform* previewPanel = nullptr;

    // --- state ---
    std::shared_ptr<ShopViewData> shopViewData;
    std::shared_ptr<ShopViewCallback> shopViewCallback;
    std::unique_ptr<LotteryHelper> lotteryHelper;
    Engine::WeakRef<ShopPlatformScript> shopPlatformScript;
    Engine::WeakRef<Engine::Node> currentItemInstance;

    ShopViewScript();
    ~ShopViewScript() override;

    const char* typeName() const override { return "ShopViewScript"; }
    void describe(Engine::Fields& fields) override;
    void update() override;

    // The data must be a ShopViewData and the callback, when given, a
    // ShopViewCallback. Any lottery of an earlier opening is dropped.
    void refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> data,
                             std::shared_ptr<GameFramework::Views::UIViewCallback> callback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;
    void rewardedVideoAvailabilityChanged(bool rewardedVideoAvailable) override;

    // Tabs, tiles, preview and buttons, from the data.
    void refreshView();

    // --- bound to the template's controls ---
    void onSwipePanelChaged();
    void onTabPanel0Click();
    void onTabPanel1Click();
    void onCloseClick();
    void onPage1ShopItemClick(int item);
    void onPage1ShopItemBuyClick();
    void onGetCoinsButtonClick();
    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        return invokeDeclaredOperation(name, argument, hasArgument);
    }

    // --- the lottery's answers ---
    void handleLotteryStep(int item) override;
    void handleLotteryFinished(int item) override;

    // Sets the layer of the node and of all its descendants, parent first.
    static void SetLayerRecursively(Engine::Node* node, int layer);

    // The characters not owned, in ascending order.
    std::vector<int> getPage1AvailableItems() const;
    // The state last applied to tile i (0 to 8).
    ShopItemState itemState(int item) const { return itemStates.at(static_cast<size_t>(item)); }
    ShopPlatformScript* platform() const;

private:
    void refreshSelectedTab(int selectedTab);
    void refreshPageItems(Engine::Node* page, int32_t selectedItem, const std::vector<int32_t>& ownedItems);
    void setItemState(Engine::Node* tile, ShopItemState state);
    void refreshPlatform(int32_t playerEnum);
    void refreshButtons();
    void resetTileScales();
    // The lottery's frame, glow and pop on `item`'s tile; -1 for none.
    void highlightTile(int item);
    void refreshPortraits();
    // Where the preview platform goes under the UI camera, and its size:
    // with the preview's room when the safe area moves or squeezes it.
    Engine::SafeAreaPlacement::Fit platformPlacement() const;
    void placePlatform(Engine::Node* platformNode) const;
    // Drops a running lottery; its enlarged tile goes back to normal.
    void dropLottery();

    std::array<ShopItemState, 9> itemStates{};
    CharacterPortraits portraits;
    bool portraitsShown = false;
    int highlightedTile = -1;
    // The tiles' own disabled tints: the lit tile shows untinted.
    std::array<Engine::Color32, 9> tileDisabledTints{};
    bool tileTintsKept = false;
};

}  // namespace Skyling::Views::ShopView
