/*
 * Runs the start-up scene and checks when it asks for tracking, connects attribution, shows the
 * consent view and requests a level. Each test fills the preferences first and then calls start(),
 * because the scene reads them as it starts. Level requests are gathered from failed loads and
 * from the load still pending, and consent is given by pressing the view's real buttons on screen.
 */
#include "ViewsTestScene.h"

#include "engine/content/ContentError.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/TrackingAuthorization.h"
#include "engine/ui/Canvas.h"

namespace ViewsTesting {
namespace {

// The start-up scene from the game's content, over a memory store.
class StartupScene : public ViewsScene {
protected:
    // The counters are static and would otherwise carry over from an earlier test.
    void SetUp() override {
        ViewsScene::SetUp();
        Engine::TrackingAuthorization::resetCounters();
        Engine::Attribution::resetCounters();
    }

    // Replaces the base fixture's scene with the start-up scene and runs one frame, so that its
    // manager has started when the test goes on.
    void start() {
        runtime->setLoadFailedHandler(
            [this](const std::string& name, const Engine::ContentError&) { loadedScenes.push_back(name); });
        runtime->loadSceneNow("StartupScene");
        scene = runtime->scene();
        frames(1);
        startup = scene->findObjectOfType<StartupManagerScript>();
        ASSERT_NE(startup, nullptr);
        views.reset();  // this fixture's own manager belongs to the scene that went
    }
    // Joins the loads already served with the one still waiting, so the answer is the same before
    // and after the end of a frame.
    std::vector<std::string> requestedScenes() {
        std::vector<std::string> all = loadedScenes;
        if (runtime->hasPendingLoad()) all.push_back(runtime->pendingSceneName());
        return all;
    }
    // Splits the operation into a name and an optional argument, finds the matching button in the
    // consent view and presses its centre. False means there was no view, button or screen
    // position; true says only that the press was made, not that the button accepted it.
    bool pressOperation(const std::string& operation) {
        auto* gdpr = startup->uiViewsManager()->getView("gdpr_view");
        std::string name;
        std::optional<int> argument;
        Engine::UiLookup::parseOperationCall(operation, name, argument);
        Engine::UiButton* button =
            gdpr ? Engine::UiLookup::findButton(*gdpr->node(), name, argument) : nullptr;
        glm::vec2 point;
        if (!button || !Engine::UiLookup::screenCentre(*button->node(), point)) return false;
        pressAt(point);
        return true;
    }

    // Belongs to the loaded scene and is null until start() has run.
    StartupManagerScript* startup = nullptr;
    std::vector<std::string> loadedScenes;
};

TEST_F(StartupScene, WithConsentItLoadsTheStoredLevelWithoutAskingAnything) {
    prefs.setString("accepted_gdpr", "True");
    prefs.setString("level", "6");
    start();
    EXPECT_EQ(requestedScenes(), std::vector<std::string>{"Level6Scene"});
    EXPECT_EQ(startup->uiViewsManager()->getView("gdpr_view"), nullptr);
    EXPECT_EQ(Engine::TrackingAuthorization::requestCount(), 0);
    EXPECT_EQ(Engine::Attribution::connectCount(), 1);
    EXPECT_EQ(Engine::Attribution::getInstance(GameConstants::TENJIN_API_KEY).apiKey(),
              GameConstants::TENJIN_API_KEY);
    EXPECT_FALSE(prefs.hasKey("level_display")) << "the start-up saves nothing";
}

TEST_F(StartupScene, AFirstStartAsksForTrackingAndConsentAndLoadsLevelOneOnlyAfterAcceptance) {
    start();
    EXPECT_EQ(Engine::TrackingAuthorization::requestCount(), 1);
    EXPECT_EQ(Engine::Attribution::connectCount(), 1);
    auto* gdpr = startup->uiViewsManager()->getView("gdpr_view");
    ASSERT_NE(gdpr, nullptr);
    EXPECT_TRUE(startup->uiViewsManager()->isOpen("gdpr_view"));
    EXPECT_EQ(gdpr->getComponent<Engine::Canvas>()->sortingOrder, 900);
    EXPECT_EQ(gdpr->node()->parent(),
              scene->findObjectOfType<Skyling::Camera::UICameraManagerScript>()->node());
    EXPECT_EQ(stored("accepted_gdpr"), "False");
    seconds(2.0);
    EXPECT_TRUE(requestedScenes().empty()) << "the level waits for the consent";

    // In the background and back while the consent view waits: connect again.
    runtime->setPaused(true);
    runtime->setPaused(false);
    EXPECT_EQ(Engine::Attribution::connectCount(), 2);

    // The box is not ticked yet, so this press lands but must not confirm.
    ASSERT_TRUE(pressOperation("onOkButtonClick"));
    EXPECT_TRUE(requestedScenes().empty());
    ASSERT_TRUE(pressOperation("onAcceptButtonClick"));
    ASSERT_TRUE(pressOperation("onOkButtonClick"));
    EXPECT_EQ(stored("accepted_gdpr"), "True");
    EXPECT_FALSE(stored("accepted_gdpr_date").empty());
    EXPECT_EQ(requestedScenes(), std::vector<std::string>{"Level1Scene"});
    // Neither coming back from the background nor accepting asks for tracking a second time.
    EXPECT_EQ(Engine::TrackingAuthorization::requestCount(), 1);
}

}  // namespace
}  // namespace ViewsTesting
