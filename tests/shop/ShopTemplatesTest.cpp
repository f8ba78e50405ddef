/*
 * Instantiates the shop's templates from the content data and checks the wiring that lives in data
 * rather than in code: component fields, operation names, button arguments, layers and the parent
 * of the character. Each test builds one template under the UI camera and inspects the new nodes
 * without running frames. Component fields are asserted non-null before they are followed, so one
 * missing from a template fails the test instead of crashing it.
 */
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/framework/effects/CoinsRewardEffectScript.h"
#include "game/views/shop/ShopPlatformScript.h"
#include "game/views/shop/ShopViewScript.h"
#include "tests/shop/ShopSceneFixture.h"

#include <functional>

namespace {

using GameFramework::Effects::CoinsRewardEffectScript;
using Skyling::Views::ShopView::ShopPlatformScript;
using Skyling::Views::ShopView::ShopViewScript;

class ShopTemplates : public ShopSceneFixture {
protected:
    Engine::Node* make(const std::string& name) {
        return Engine::instantiate(templateRef(name), uiCamera->node());
    }

    // Visits the node itself first and then its whole subtree, so a check covers nested parts as
    // well as the root.
    static void forEachNode(const Engine::Node* node, const std::function<void(const Engine::Node&)>& visit) {
        visit(*node);
        for (const auto& child : node->children()) forEachNode(child.get(), visit);
    }
};

TEST_F(ShopTemplates, TheCoinsEffectIsOneBurstThatEndsOnTheUiLayer) {
    Engine::Node* effect = make("CoinsRewardEffect");
    auto* script = effect->getComponent<CoinsRewardEffectScript>();
    ASSERT_NE(script, nullptr);
    Engine::ParticleSystem* coins = script->particleSystem();
    ASSERT_NE(coins, nullptr);
    // Anything that loops or keeps emitting would never end, and the sequence waiting for it would stall.
    EXPECT_FALSE(coins->looping);
    EXPECT_FALSE(coins->playOnAwake);
    EXPECT_EQ(coins->emissionRate, 0.0f);
    // 500 coins are shown as a burst of 80, so a smaller capacity couldn't hold them all at once.
    EXPECT_GE(coins->capacity(), 80);
    EXPECT_EQ(coins->simulationSpace, Engine::ParticleSystem::SimulationSpace::Local);
    forEachNode(effect, [](const Engine::Node& n) { EXPECT_EQ(n.layer(), 5) << n.name(); });
}

TEST_F(ShopTemplates, TheShopViewHasEveryFieldAndNineTilesOfThreeImages) {
    Engine::Node* root = make("shop_view");
    EXPECT_NE(root->getComponent<Engine::Canvas>(), nullptr);
    auto* view = root->getComponent<ShopViewScript>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shopPlatformTemplate);
    ASSERT_NE(view->shopScrollSnap, nullptr);
    EXPECT_EQ(view->shopScrollSnap->pageCount(), 2);
    // The template names its operation as text, so a changed spelling shows up here and not at
    // compile time.
    EXPECT_EQ(view->shopScrollSnap->pageChangedOperation, "onSwipePanelChaged");
    for (auto* image : {view->tab1Panel, view->tab2Panel}) ASSERT_NE(image, nullptr);
    for (auto* button : {view->page1BuyButton, view->page1RewardedVideoButton, view->page2BuyButton,
                         view->page2RewardedVideoButton})
        ASSERT_NE(button, nullptr);
    EXPECT_EQ(view->page1BuyButton->operation, "onPage1ShopItemBuyClick");
    EXPECT_EQ(view->page1RewardedVideoButton->operation, "onGetCoinsButtonClick");
    ASSERT_NE(view->page1, nullptr);
    ASSERT_NE(view->page2, nullptr);
    ASSERT_EQ(view->page1->childCount(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        Engine::Node* tile = view->page1->child(i);
        auto* button = tile->getComponent<Engine::UiButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->operation, "onPage1ShopItemClick");
        // The argument is the item index the click passes on, so tile order and item order have to
        // agree: tile 6 selects item 6.
        EXPECT_EQ(button->argument, static_cast<int>(i));
        // The first three children must be images; further children are allowed after them.
        ASSERT_GE(tile->childCount(), 3u);
        for (size_t part = 0; part < 3; ++part)
            EXPECT_NE(tile->child(part)->getComponent<Engine::UiImage>(), nullptr);
    }
}

TEST_F(ShopTemplates, ThePlatformTurnsAPartThatCarriesTheCharacter) {
    Engine::Node* root = make("ShopPlatform");
    auto* platform = root->getComponent<ShopPlatformScript>();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->rotatingPlatform, nullptr);
    ASSERT_NE(platform->itemParent, nullptr);
    // Being anywhere below the turning part is enough for the character to be carried round with
    // it.
    EXPECT_TRUE(platform->itemParent->isDescendantOf(platform->rotatingPlatform));
    forEachNode(root, [](const Engine::Node& n) { EXPECT_EQ(n.layer(), 5) << n.name(); });
}

}  // namespace
