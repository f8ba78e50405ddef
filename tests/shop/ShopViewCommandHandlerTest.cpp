/*
 * Drives the shop handler through the real command, view, ad and settings managers, with recorders
 * or fakes at the edges. openShop executes the shop command followed by a marker; the factory
 * turns the first into the handler, and the marker's run count tells whether the sequence has
 * moved on. Button clicks and SDK events then go in, and the results are read from the shared
 * model, the saved settings, the recording score view and the player's character. The fixture
 * builds the scene first, then the player, views and effects that point into it.
 */
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameConstants.h"
#include "game/flow/ShopViewCommandHandler.h"
#include "game/flow/commands/ShopViewCommand.h"
#include "game/framework/ads/IronSourceAdsManager.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/commands/Command.h"
#include "game/framework/commands/CommandHandlerFactory.h"
#include "game/framework/commands/DefaultCommandsManager.h"
#include "game/framework/effects/CoinsRewardEffectManager.h"
#include "game/framework/effects/CoinsRewardEffectScript.h"
#include "game/framework/effects/ParticleToTarget.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/views/ScoreView.h"
#include "game/views/ScoreViewData.h"
#include "game/views/shop/ShopViewData.h"
#include "game/views/shop/ShopViewScript.h"
#include "tests/framework/ads/FakeAdMediationSdk.h"
#include "tests/player/RecordingCollisionCallback.h"
#include "tests/shop/ShopSceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using GameFramework::Commands::Command;
using Skyling::CommandHandlers::ShopViewCommandHandler;
using Skyling::Views::ShopView::ShopViewScript;

// The coin counter, recording what the shop asks of it.
class RecordingScoreView final : public Skyling::Views::ScoreView {
public:
    // Static because the view is created from a template and can't be handed a model; SetUp sets
    // it before any refresh can read it.
    static inline Skyling::Model::GameModel* model = nullptr;
    // scoreAtCall holds the total the count starts from: the model's score for a plain delayed
    // count, the given start value for the other.
    struct Count {
        float delay, duration;
        int coins, scoreAtCall;
    };
    int refreshes = 0;
    // Differs from 0, so a refresh showing no coins can be told from no refresh at all.
    int shownScore = -1;
    std::vector<Count> counts;

    void refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData>,
                             std::shared_ptr<GameFramework::Views::UIViewCallback>) override {}
    void declareParts(GameFramework::Views::ViewParts&) override {}
    void refreshScore() override {
        ++refreshes;
        shownScore = model->gameSettings.score;
    }
    glm::vec3 getScorePosition() override { return {-20, 45, 60}; }
    void startScoreAnimationDelayed(float delay, float duration, int coins) override {
        counts.push_back({delay, duration, coins, model->gameSettings.score});
    }
    void startScoreAnimationFrom(int startValue, float delay, float duration, int coins) override {
        counts.push_back({delay, duration, coins, startValue});
    }
};

// Records that the command after the shop ran.
struct MarkerCommand final : Command {
    std::string_view typeName() const override { return "Tests.MarkerCommand"; }
};

// Both overloads keep the name alone, so it doesn't matter which one the code under test calls.
struct RecordingAnalytics final : Engine::AnalyticsService {
    std::vector<std::string> events;
    void customEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        events.push_back(name);
    }
    void customEvent(const std::string& name) override { events.push_back(name); }
};

class ShopHandler : public ShopSceneFixture {
protected:
    // Builds the shop handler the way the game's factory will; runs the marker at once.
    struct Factory final : GameFramework::Commands::CommandHandlerFactory {
        // Filled in by SetUp; the handlers built later take their collaborators from it at that
        // moment, when views and coins exist.
        ShopHandler* test = nullptr;
        std::shared_ptr<GameFramework::Commands::CommandHandler> createCommandHandler(
            const std::shared_ptr<Command>& command) override;
    };
    struct MarkerHandler final : GameFramework::Commands::CommandHandler {
        int* runs = nullptr;
        void execute(std::shared_ptr<Command>) override { ++*runs; }
    };

    // The type and template must be known before SetUp registers and opens the score view.
    ShopHandler() {
        types.add<RecordingScoreView>("RecordingScoreView");
        library.addTemplateText("TestScoreView", R"({"name": "ScoreView", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "RecordingScoreView"}]})");
    }

    // The order matters: the base gives the scene, camera and character factory, which the player
    // and the views take; the recorder needs its model before it is opened.
    void SetUp() override {
        ShopSceneFixture::SetUp();
        RecordingScoreView::model = &model;
        Engine::AnalyticsService::setCurrent(&analytics);
        ads.init();

        Engine::Node* playerNode = Engine::instantiate(templateRef("Player"), scene->createNode("Level"));
        player = playerNode->getComponent<Skyling::PlayerNS::PlayerManagerScript>();
        player->onLevelInit(&model, &collisions, factory, nullptr);

        views = std::make_unique<GameFramework::Views::DefaultUIViewsManager>(
            uiCamera, uiCamera->getUICamera(), uiCamera->node());
        views->addView(GameConstants::SHOP_VIEW, templateRef("shop_view"));
        views->addView(GameConstants::SCORE_VIEW, templateRef("TestScoreView"));
        scoreView = dynamic_cast<RecordingScoreView*>(views->openView(
            GameConstants::SCORE_VIEW, std::make_shared<Skyling::Views::ScoreViewData>(&model), nullptr,
            GameConstants::SCORE_VIEW_SORTING_LAYER));
        ASSERT_NE(scoreView, nullptr);
        coins = std::make_unique<GameFramework::Effects::CoinsRewardEffectManager>(
            templateRef("CoinsRewardEffect"), uiCamera->node());
        factoryObject->test = this;
    }

    // The service pointer is global and the recorder is a member of this fixture, so it is cleared
    // before the recorder goes.
    void TearDown() override { Engine::AnalyticsService::setCurrent(nullptr); }

    // Runs [shop, marker] as the home view's shop button does.
    void openShop() {
        commands->execute({std::make_shared<Skyling::Commands::ShopViewCommand>(&model),
                           std::make_shared<MarkerCommand>()});
        view = dynamic_cast<ShopViewScript*>(views->getView(GameConstants::SHOP_VIEW));
        ASSERT_NE(view, nullptr);
    }

    // Reads into a fresh object, so the values come from the store and not from the model in
    // memory.
    GameFramework::SettingsStore::GameSettings stored() {
        GameFramework::SettingsStore::GameSettings read;
        return store.readGameSettings(read);
    }
    // Item indexes count from 0 and the character names from 1, so item 4 shows as Char5.
    std::string shownCharacter() const {
        return player->characterInstance ? player->characterInstance->name() : std::string("none");
    }
    int countOf(const std::string& event) const {
        return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(), event));
    }
    bool logged(const std::string& line) const {
        const auto& lines = Engine::Log::lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Members are built in this order and destroyed in reverse: each store refers to the one
    // above, the ads manager to its SDK, and the command manager to its factory.
    Engine::MemoryPreferenceStore prefs;
    GameFramework::SettingsStore::DefaultSettingsStoreManager settingsStore{prefs};
    GameFramework::SettingsStore::GameSettingsStoreManager store{settingsStore};
    AdsTesting::FakeAdMediationSdk sdk;
    GameFramework::Ads::IronSourceAdsManager ads{"0123abcd", sdk};
    RecordingAnalytics analytics;
    GameFramework::Analytics::AnalyticsManager analyticsManager;
    RecordingCollisionCallback collisions;
    Skyling::PlayerNS::PlayerManagerScript* player = nullptr;
    std::unique_ptr<GameFramework::Views::DefaultUIViewsManager> views;
    std::unique_ptr<GameFramework::Effects::CoinsRewardEffectManager> coins;
    RecordingScoreView* scoreView = nullptr;
    ShopViewScript* view = nullptr;
    int markerRuns = 0;
    std::shared_ptr<Factory> factoryObject = std::make_shared<Factory>();
    std::shared_ptr<GameFramework::Commands::DefaultCommandsManager> commands =
        std::make_shared<GameFramework::Commands::DefaultCommandsManager>(factoryObject);
};

std::shared_ptr<GameFramework::Commands::CommandHandler> ShopHandler::Factory::createCommandHandler(
    const std::shared_ptr<Command>& command) {
    // The shop command gets the real handler; the ads manager fills two of its parameters. Any
    // other command falls through to the marker.
    if (dynamic_cast<Skyling::Commands::ShopViewCommand*>(command.get()))
        return std::make_shared<ShopViewCommandHandler>(
            &test->store, test->views.get(), test->player, test->factory, &test->ads, &test->ads,
            test->coins.get(), &test->analyticsManager, test->uiCamera);
    auto marker = std::make_shared<MarkerHandler>();
    marker->runs = &test->markerRuns;
    return marker;
}

TEST_F(ShopHandler, APurchaseChargesOwnsSelectsSavesAndDressesThePlayer) {
    model.gameSettings.score = 2500;
    // Item 4 is the only one of page 1's nine not owned, which makes the outcome certain.
    model.gameSettings.ownedItems = {0, 1, 2, 3, 5, 6, 7, 8};
    openShop();
    EXPECT_TRUE(views->isOpen(GameConstants::SHOP_VIEW));
    EXPECT_EQ(shownCharacter(), "Char1");

    ASSERT_TRUE(view->page1BuyButton->click());  // one left: bought at once

    // 2500 less the price of 1000. The model, the stored settings and the screen are checked
    // separately, since any one of them could be missed alone.
    EXPECT_EQ(model.gameSettings.score, 1500);
    EXPECT_EQ(model.gameSettings.ownedItems.back(), 4);
    EXPECT_EQ(model.gameSettings.currentItem, 4);
    const auto saved = stored();
    EXPECT_EQ(saved.score, 1500);
    EXPECT_EQ(saved.currentItem, 4);
    EXPECT_EQ(saved.ownedItems, model.gameSettings.ownedItems);
    EXPECT_EQ(scoreView->refreshes, 1);
    EXPECT_EQ(scoreView->shownScore, 1500);
    EXPECT_EQ(shownCharacter(), "Char5") << "on the player at once";
    EXPECT_EQ(countOf("Button Click Shop Buy Item"), 1);
    EXPECT_EQ(view->itemState(4), Skyling::Views::ShopView::ShopItemState::Selected);
    EXPECT_EQ(markerRuns, 0) << "the shop is still open";
}

TEST_F(ShopHandler, APurchaseAsksNoQuestionsOfPriceOrOwnership) {
    model.gameSettings.score = 300;
    openShop();
    // The cast reaches the handler behind the view, so item 0, already owned, can be bought
    // without the button's own choice of item.
    auto handler = std::dynamic_pointer_cast<ShopViewCommandHandler>(view->shopViewCallback);
    ASSERT_NE(handler, nullptr);
    handler->onPage1ShopItemBuy(0);
    // The list gains a second 0 and the score goes to 300 - 1000 = -700: the handler applies the
    // purchase as told, and choosing a valid one is up to its caller.
    EXPECT_EQ(model.gameSettings.ownedItems, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(model.gameSettings.score, -700);
}

TEST_F(ShopHandler, SelectingAnOwnedCharacterSavesItAndSwapsThePlayer) {
    model.gameSettings.ownedItems = {0, 6};
    openShop();
    ASSERT_TRUE(view->page1->child(6)->getComponent<Engine::UiButton>()->click());
    EXPECT_EQ(model.gameSettings.currentItem, 6);
    EXPECT_EQ(stored().currentItem, 6) << "a later level scene starts with it";
    EXPECT_EQ(shownCharacter(), "Char7");
    EXPECT_EQ(analytics.events, std::vector<std::string>{});
}

TEST_F(ShopHandler, AWatchedVideoPaysFiveHundredOnceSavedBeforeTheCoinsLand) {
    model.gameSettings.score = 40;
    // Availability is set before the shop opens, so the button is enabled from the start.
    sdk.available = true;
    openShop();
    ASSERT_TRUE(view->page1RewardedVideoButton->interactable());
    ASSERT_TRUE(view->page1RewardedVideoButton->click());
    EXPECT_EQ(sdk.calls.back(), "showRewardedVideo");
    EXPECT_EQ(countOf("Button Click Shop Get Coins"), 1);
    EXPECT_EQ(model.gameSettings.score, 40) << "nothing before the reward";

    // No opened event came first, so no advert covers the screen and the coins may fly at once.
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    EXPECT_EQ(model.gameSettings.score, 540);
    EXPECT_EQ(stored().score, 540) << "saved while the coins still fly";
    ASSERT_EQ(scoreView->counts.size(), 1u);
    EXPECT_FLOAT_EQ(scoreView->counts[0].delay, 0.7f);
    EXPECT_FLOAT_EQ(scoreView->counts[0].duration, 1.2f);
    EXPECT_EQ(scoreView->counts[0].coins, 500);
    EXPECT_EQ(scoreView->counts[0].scoreAtCall, 40) << "the count starts from the old total";
    auto* effect = coins->effect();
    ASSERT_NE(effect, nullptr);
    // The x and y are the score position the recorder gives; only z differs, 90 instead of its 60.
    EXPECT_EQ(effect->pull()->particlesTargetWorldPosition(), glm::vec3(-20, 45, 90));
    EXPECT_EQ(effect->particleSystem()->burst(0).count, 80) << "500 coins show as 80";
    EXPECT_EQ(scoreView->refreshes, 0);

    // The same video's reward delivered a second time pays nothing more.
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    EXPECT_EQ(model.gameSettings.score, 540);
    EXPECT_EQ(scoreView->counts.size(), 1u);

    int frame = 0;
    // The limit of 600 frames turns a refresh that never comes into a failed check instead of an
    // endless loop.
    while (scoreView->refreshes == 0 && frame < 600) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(scoreView->refreshes, 1) << "the counter is refreshed when the coins have landed";
    EXPECT_EQ(scoreView->shownScore, 540);
    EXPECT_FALSE(effect->node()->activeSelf());
    EXPECT_TRUE(views->isOpen(GameConstants::SHOP_VIEW)) << "the shop stays open";

    // The next video pays again.
    view->page1RewardedVideoButton->click();
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    // 540 + 500: the guard against paying twice holds per video shown, not for the whole visit.
    EXPECT_EQ(model.gameSettings.score, 1040);
}

TEST_F(ShopHandler, ARewardEarnedBehindTheAdvertIsSavedAtOnceAndShownWhenTheAdvertCloses) {
    model.gameSettings.score = 40;
    sdk.available = true;
    openShop();
    ASSERT_TRUE(view->page1RewardedVideoButton->click());
    // From here until the closed event the advert covers the screen: the credit goes on, the show
    // waits.
    sdk.raiseRewardedVideoAdOpened();
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    EXPECT_EQ(stored().score, 540) << "credited when the SDK says so";
    EXPECT_TRUE(scoreView->counts.empty()) << "no count behind the advert";
    // The effect is created when first needed, so null means no coins have been asked for.
    EXPECT_EQ(coins->effect(), nullptr) << "no coins fly behind the advert";

    sdk.raiseRewardedVideoAdClosed();
    ASSERT_EQ(scoreView->counts.size(), 1u);
    EXPECT_EQ(scoreView->counts[0].scoreAtCall, 40) << "the count still starts from the old total";
    EXPECT_EQ(scoreView->counts[0].coins, 500);
    ASSERT_NE(coins->effect(), nullptr);
    EXPECT_TRUE(coins->effect()->node()->activeSelf());
    sdk.raiseRewardedVideoAdClosed();
    EXPECT_EQ(scoreView->counts.size(), 1u) << "shown once";

    // A reward that comes after the advert has closed is shown at once.
    view->page1RewardedVideoButton->click();
    sdk.raiseRewardedVideoAdOpened();
    // Closing first with no reward pending must not use up the video's reward; it is still paid
    // when it arrives, 540 + 500 = 1040.
    sdk.raiseRewardedVideoAdClosed();
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    EXPECT_EQ(stored().score, 1040);
    EXPECT_EQ(scoreView->counts.size(), 2u);
}

TEST_F(ShopHandler, AVideoOnAStoredTotalNearTheLimitPaysUpToIt) {
    // 2147483400 + 500 would be 253 past the largest 32-bit signed value; the score stops there,
    // so 247 are paid.
    model.gameSettings.score = 2147483400;
    sdk.available = true;
    openShop();
    ASSERT_TRUE(view->page1RewardedVideoButton->click());
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    EXPECT_EQ(model.gameSettings.score, 2147483647);
    EXPECT_EQ(stored().score, 2147483647);
}

TEST_F(ShopHandler, GetCoinsWithoutAVideoOnlyLogsTheEvent) {
    model.gameSettings.score = 40;
    sdk.available = false;
    openShop();
    EXPECT_FALSE(view->page1RewardedVideoButton->interactable());
    view->shopViewCallback->onGetCoinsButtonClick();  // as the view would, were the button enabled
    EXPECT_EQ(countOf("Button Click Shop Get Coins"), 1);
    EXPECT_TRUE(logged("Reward Video NOT AVAILABLE!!!"));
    EXPECT_EQ(std::count(sdk.calls.begin(), sdk.calls.end(), "showRewardedVideo"), 0);
    frames(120);
    EXPECT_EQ(model.gameSettings.score, 40);
    EXPECT_EQ(coins->effect(), nullptr);
    EXPECT_TRUE(scoreView->counts.empty());
}

TEST_F(ShopHandler, ListensToAvailabilityWhileOpenAndClosingEndsTheSequence) {
    sdk.available = false;
    openShop();
    EXPECT_EQ(ads.listenerEntryCount(), 1u);
    sdk.raiseRewardedVideoAvailabilityChanged(true);
    EXPECT_TRUE(view->page1RewardedVideoButton->interactable());

    view->onCloseClick();
    EXPECT_FALSE(views->isOpen(GameConstants::SHOP_VIEW));
    EXPECT_TRUE(views->isOpen(GameConstants::SCORE_VIEW)) << "the counter belongs to the home screen";
    EXPECT_EQ(markerRuns, 1) << "the sequence goes on once";
    EXPECT_EQ(ads.listenerEntryCount(), 0u);
    // The last value heard was true, so a button still enabled shows that this false didn't
    // arrive.
    sdk.raiseRewardedVideoAvailabilityChanged(false);
    EXPECT_TRUE(view->page1RewardedVideoButton->interactable()) << "a closed shop hears nothing";

    // The view keeps its callback after closing, so a second close does reach the handler, which
    // must not finish the command again.
    view->shopViewCallback->onCloseClick();
    EXPECT_EQ(markerRuns, 1) << "a second close reports nothing";
    frames(30);
    EXPECT_FALSE(view->node()->activeSelf()) << "hidden after its close animation";
}

TEST_F(ShopHandler, ARewardAfterTheSceneHasEndedCreditsNothing) {
    model.gameSettings.score = 40;
    sdk.available = true;
    openShop();
    view->page1RewardedVideoButton->click();
    // Held weakly, since a strong pointer here would keep the handler alive and defeat the check
    // below.
    std::weak_ptr<Skyling::Views::ShopView::ShopViewCallback> handler = view->shopViewCallback;
    ASSERT_FALSE(handler.expired());

    // The next scene replaces this one and everything in it.
    library.addSceneText("NextScene", R"({"nodes": []})");
    // Both point into the scene, so they go before it is replaced. The raw view and player
    // pointers must not be used after the load.
    views.reset();
    coins.reset();
    runtime->loadSceneNow("NextScene");
    EXPECT_TRUE(handler.expired()) << "only the ads manager, weakly, still knew it";

    // The video was started but not yet rewarded when the scene ended, so its events arrive after
    // the handler is gone.
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    sdk.raiseRewardedVideoAvailabilityChanged(false);
    EXPECT_EQ(model.gameSettings.score, 40);
    // Nothing else in this test saves, so a score key could come only from the late reward.
    EXPECT_FALSE(prefs.hasKey("score"));
}

}  // namespace
