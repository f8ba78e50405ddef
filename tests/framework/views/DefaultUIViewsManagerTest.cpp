/*
 * Runs the views manager inside a small real scene and checks when views are created, ordered,
 * refreshed, shown and hidden. The fixture builds templates and a scene from JSON, registers three
 * names with the manager, and lets time pass by stepping the runtime at 60 frames a second. Opens
 * and closes act at the call, while delayed ones and the hiding after a close animation run as
 * routines on a host behaviour, so they need both steps and an active host. The fake view records
 * what it was given, which lets a test tell a real refresh from a mere change of order.
 */
#include "game/framework/views/DefaultUIViewsManager.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/UiTypes.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameConstants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GameFramework::Views::DefaultUIViewsManager;
using GameFramework::Views::UIView;
using GameFramework::Views::UIViewCallback;
using GameFramework::Views::UIViewData;

// The number tells one open's data from another's, so a test can see which data reached the view.
struct NumberData : UIViewData {
    explicit NumberData(int n) : number(n) {}
    int number;
};

// Records what the manager gives it.
class FakeView : public UIView {
public:
    int refreshes = 0;
    int shownNumber = -1;
    std::shared_ptr<UIViewCallback> callback;

    void refreshPresentation(std::shared_ptr<UIViewData> data, std::shared_ptr<UIViewCallback> cb) override {
        ++refreshes;
        // Tests must pass NumberData or null, since the cast result is used unchecked. Null data
        // shows as -1, the same as a view that was not refreshed; the refreshes counter tells the
        // two apart.
        shownNumber = data ? std::dynamic_pointer_cast<NumberData>(data)->number : -1;
        callback = std::move(cb);
    }
    void declareParts(GameFramework::Views::ViewParts&) override {}
};

// Lends the manager a component in the scene to run its routines on. It has its own type so that
// SetUp can find it by type.
class RoutineHost : public Engine::Behaviour {};

// Adds nothing to its base, because the tests compare just the pointer that arrives at the view.
struct Callback : UIViewCallback {};

class ViewsManager : public ::testing::Test {
protected:
    static constexpr int FRAMES_PER_SECOND = 60;

    // The library member was already constructed with this registry, but the types must be in it
    // before SetUp supplies the templates and the scene that name them.
    ViewsManager() {
        Engine::registerEngineTypes(types);
        Engine::registerUiTypes(types);
        types.add<FakeView>("FakeView");
        types.add<RoutineHost>("RoutineHost");
    }

    void SetUp() override {
        // The log and the clock are global, so leftovers from an earlier test would spoil the
        // error count and the timing.
        Engine::Log::clearForTests();
        Engine::Time::reset();
        // The two templates differ in the Animator: with one, a close has an animation to wait
        // for; without one, the view can vanish at once.
        library.addTemplateText("Animated", R"({"name": "Animated", "components": [
            {"type": "FakeView"}, {"type": "Canvas"}, {"type": "Animator", "parameters": ["Open"]}]})");
        library.addTemplateText(
            "Plain", R"({"name": "Plain", "components": [{"type": "FakeView"}, {"type": "Canvas"}]})");
        // The camera node stands at y = 50 so that a view's zero local position proves it was
        // placed in the parent's space. At the world origin its local y would be -50.
        library.addSceneText("ViewsScene", R"({"nodes": [
            {"name": "Manager", "components": [{"type": "RoutineHost"}]},
            {"name": "UICamera", "position": [0, 50, 0], "components": [{"type": "Camera"}]}]})");
        runtime = std::make_unique<Engine::Runtime>(library);
        runtime->loadSceneNow("ViewsScene");
        scene = runtime->scene();
        host = scene->findObjectOfType<RoutineHost>();
        camera = scene->findObjectOfType<Engine::Camera>();
        manager = std::make_unique<DefaultUIViewsManager>(host, camera, camera->node());
        manager->addView("animated", ref("Animated"));
        manager->addView("plain", ref("Plain"));
        // A known name with no template behind it, for the case where registration succeeds but
        // there is nothing to create.
        manager->addView("empty", Engine::TemplateRef{});
    }

    void TearDown() override {
        // The manager was built from pointers to objects in the runtime's scene, so it has to go
        // before the runtime does.
        manager.reset();
        runtime.reset();
    }

    // Pairs the name with the address of the library's definition, so the template must have been
    // added to the library first.
    Engine::TemplateRef ref(const std::string& name) { return {name, &library.templateDef(name)}; }

    // Turns seconds into whole steps. Adding 0.5 before the cut rounds to the nearest step, so a
    // product just below a whole number doesn't lose one: 0.35 s gives 21 steps and 0.05 s gives
    // 3.
    void seconds(double s) {
        const int frames = static_cast<int>(s * FRAMES_PER_SECOND + 0.5);
        for (int i = 0; i < frames; ++i) runtime->step();
    }

    static std::shared_ptr<NumberData> data(int n) { return std::make_shared<NumberData>(n); }

    // Gives null when the view has not been created yet, because the cast of a null pointer is
    // null.
    FakeView* fake(const std::string& name) { return dynamic_cast<FakeView*>(manager->getView(name)); }
    static int order(UIView* view) { return view->getComponent<Engine::Canvas>()->sortingOrder; }
    // Valid just for views that have an Animator, so not for "plain".
    static bool openFlag(UIView* view) {
        return view->getComponent<Engine::Animator>()->getBool(
            DefaultUIViewsManager::VIEW_OPEN_ANIMATION_PARAMETER);
    }
    // Takes inactive ancestors into account as well as the view's own node.
    static bool visible(UIView* view) { return view->node()->activeInHierarchy(); }

    Engine::TypeRegistry types;
    Engine::ContentLibrary library{"/nonexistent", types};
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Scene* scene = nullptr;
    RoutineHost* host = nullptr;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<DefaultUIViewsManager> manager;
};

// The manager carries its own copies of these two values. If one side changes alone, views would
// land on another layer or set a parameter the game's animators don't use, and this test fails.
TEST_F(ViewsManager, ItsLayerAndFlagAreTheGamesOwn) {
    EXPECT_EQ(DefaultUIViewsManager::VIEWS_SORTING_LAYER, GameConstants::VIEWS_SORTING_LAYER);
    EXPECT_EQ(DefaultUIViewsManager::VIEW_OPEN_ANIMATION_PARAMETER,
              GameConstants::VIEW_OPEN_ANIMATION_PARAMETER);
}

TEST_F(ViewsManager, FirstOpenCreatesTheViewUnderTheParentOnTheViewsLayerFilledAndOpen) {
    EXPECT_EQ(manager->getView("animated"), nullptr) << "getView never creates";
    auto callback = std::make_shared<Callback>();
    UIView* view = manager->openView("animated", data(7), callback, 42);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(manager->getView("animated"), view);
    EXPECT_EQ(view->node()->parent(), camera->node());
    EXPECT_EQ(view->node()->localPosition(), glm::vec3(0.0f)) << "the copy takes the parent's space";
    auto* canvas = view->getComponent<Engine::Canvas>();
    EXPECT_EQ(canvas->worldCamera(), camera);
    EXPECT_EQ(canvas->sortingLayerId(), GameConstants::VIEWS_SORTING_LAYER);
    EXPECT_EQ(canvas->sortingOrder, 42);
    EXPECT_EQ(fake("animated")->shownNumber, 7);
    EXPECT_EQ(fake("animated")->callback, callback);
    EXPECT_TRUE(visible(view));
    EXPECT_TRUE(openFlag(view));
    EXPECT_TRUE(manager->isOpen("animated"));
}

// The second call brings new data and a callback, and both are dropped: the counter stays at 1 and
// the number at 1. Callers that want new content in an open view have to refresh it themselves.
TEST_F(ViewsManager, OpeningAnOpenViewOnlyChangesItsOrder) {
    UIView* view = manager->openView("animated", data(1), nullptr, 5);
    EXPECT_EQ(manager->openView("animated", data(2), std::make_shared<Callback>(), 900), view);
    EXPECT_EQ(order(view), 900);
    EXPECT_EQ(fake("animated")->refreshes, 1);
    EXPECT_EQ(fake("animated")->shownNumber, 1);
    EXPECT_EQ(fake("animated")->callback, nullptr);
    EXPECT_EQ(scene->find("UICamera")->childCount(), 1u) << "one instance per name";
}

TEST_F(ViewsManager, UnknownOrEmptyNamesOpenNothingAndClosingWhatIsNotOpenDoesNothing) {
    EXPECT_EQ(manager->openView("nowhere", data(1), nullptr, 3), nullptr);
    EXPECT_EQ(manager->openView("empty", data(1), nullptr, 3), nullptr);
    manager->openViewDelayed("nowhere", data(1), nullptr, 0.1f, 3);
    manager->closeView("nowhere", 0.4f);
    manager->closeView("plain", 0.4f);  // registered, never created
    // Runs past the 0.1 s delay, so the delayed open of the unknown name has had its turn before
    // the checks. None of these calls may log an error either.
    seconds(0.2);
    EXPECT_EQ(manager->getView("nowhere"), nullptr);
    EXPECT_EQ(manager->getView("empty"), nullptr);
    EXPECT_EQ(scene->find("UICamera")->childCount(), 0u);
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}

TEST_F(ViewsManager, AViewWithAnAnimatorPlaysItsCloseThenGoesInactive) {
    UIView* view = manager->openView("animated", data(1), nullptr);
    manager->closeView("animated", 0.4f);
    EXPECT_FALSE(openFlag(view));
    EXPECT_FALSE(manager->isOpen("animated"));
    EXPECT_TRUE(visible(view)) << "still showing its close animation";
    // 21 steps, or 0.35 s, fall short of the 0.4 s close; the 6 steps after the next check bring
    // it to 0.45 s, past the end. Staying a few steps off the boundary keeps the test free of
    // rounding trouble.
    seconds(0.35);
    EXPECT_TRUE(visible(view));
    seconds(0.1);
    EXPECT_FALSE(visible(view));
    EXPECT_EQ(manager->getView("animated"), view) << "a closed view is kept";

    // Refreshing the hidden view changes it while it stays hidden.
    view->refreshPresentation(data(9), nullptr);
    EXPECT_EQ(fake("animated")->shownNumber, 9);
    EXPECT_FALSE(visible(view));
}

TEST_F(ViewsManager, AViewWithoutAnAnimatorDisappearsAtOnceWhateverTheLength) {
    UIView* view = manager->openView("plain", data(1), nullptr);
    // No step runs between this call and the checks, so even a 5 s length must not delay the
    // hiding.
    manager->closeView("plain", 5.0f);
    EXPECT_FALSE(visible(view));
    EXPECT_FALSE(manager->isOpen("plain"));
}

TEST_F(ViewsManager, ReopeningDuringTheCloseKeepsTheViewVisibleAndRefreshed) {
    UIView* view = manager->openView("animated", data(1), nullptr);
    manager->closeView("animated", 0.4f);
    seconds(0.2);
    // Closing cleared the open state at once, so this counts as a fresh open and refreshes the
    // view, though it is still visible.
    manager->openView("animated", data(2), nullptr);
    EXPECT_EQ(fake("animated")->refreshes, 2);
    EXPECT_EQ(fake("animated")->shownNumber, 2);
    EXPECT_TRUE(openFlag(view));
    // The clock reaches 0.7 s, well past the 0.4 s at which the first close would have hidden the
    // view.
    seconds(0.5);
    EXPECT_TRUE(visible(view)) << "the pending deactivation found it open";
    EXPECT_TRUE(manager->isOpen("animated"));
}

// Reopening doesn't cancel a delayed close. The steps are 30 up to the close and reopen, then 15,
// which is 0.75 s and still open, then 3 more, which is 0.8 s and closed.
TEST_F(ViewsManager, ADelayedCloseFiresEvenWhenTheViewWasReopenedDuringTheWait) {
    UIView* view = manager->openView("animated", data(1), nullptr);
    manager->closeViewDelayed("animated", 0.8f, 0.4f);
    seconds(0.5);
    manager->closeView("animated", 0.4f);
    manager->openView("animated", data(2), nullptr);
    seconds(0.25);
    EXPECT_TRUE(manager->isOpen("animated"));
    EXPECT_TRUE(openFlag(view));
    seconds(0.05);
    EXPECT_FALSE(manager->isOpen("animated")) << "closed by the delayed close at 0.8 s";
    EXPECT_FALSE(openFlag(view));
    // Brings the time since the delayed close to 0.45 s, more than its 0.4 s animation.
    seconds(0.45);
    EXPECT_FALSE(visible(view));
}

// The number is taken when the view really opens, so later openings lie on top even if they were
// requested earlier. Here "plain" gets 1 at 0.2 s and "animated" gets 2 at 0.5 s.
TEST_F(ViewsManager, AutomaticOrdersGrowByOneAndADelayedOpenTakesItsNumberWhenItsWaitEnds) {
    manager->openViewDelayed("animated", data(1), nullptr, 0.5f);  // asked first, opens second
    manager->openViewDelayed("plain", data(2), nullptr, 0.2f);
    EXPECT_EQ(manager->lastAutomaticOrder(), 0) << "nothing is taken at the call";
    seconds(0.2);
    ASSERT_NE(manager->getView("plain"), nullptr);
    EXPECT_EQ(manager->getView("animated"), nullptr);
    EXPECT_EQ(order(manager->getView("plain")), 1);
    seconds(0.3);
    ASSERT_NE(manager->getView("animated"), nullptr);
    EXPECT_EQ(order(manager->getView("animated")), 2);
    // "plain" comes first although "animated" was both registered and requested before it.
    EXPECT_EQ(manager->openViewNames(), (std::vector<std::string>{"plain", "animated"}));

    // Every automatic open counts, re-opens of open views too; fixed orders do not.
    manager->openView("plain", data(3), nullptr);
    EXPECT_EQ(order(manager->getView("plain")), 3);
    // A fixed order of 800 is applied as given and leaves the automatic counter at 3, so the next
    // automatic open would get 4.
    manager->openViewDelayed("plain", data(4), nullptr, 0.1f, 800);
    seconds(0.1);
    EXPECT_EQ(order(manager->getView("plain")), 800);
    EXPECT_EQ(manager->lastAutomaticOrder(), 3);
}

TEST_F(ViewsManager, RoutinesEndWithTheirHostAndWithTheManager) {
    manager->openViewDelayed("animated", data(1), nullptr, 0.2f);
    // Going inactive ends the waiting open for good; the host is active again below, yet the
    // request isn't resumed.
    host->node()->setActive(false);
    seconds(0.3);
    EXPECT_EQ(manager->getView("animated"), nullptr) << "the host went inactive: the open never ran";

    host->node()->setActive(true);
    UIView* view = manager->openView("animated", data(1), nullptr);
    manager->closeView("animated", 0.4f);
    manager->openViewDelayed("plain", data(2), nullptr, 0.2f);
    // Two routines are pending here, the hiding at 0.4 s and the open of "plain" at 0.2 s. Both
    // must end with the manager, while the views already created stay in the scene: hence one
    // visible child and no second one.
    manager.reset();
    seconds(0.5);
    EXPECT_TRUE(visible(view)) << "a manager that is gone deactivates nothing";
    EXPECT_EQ(scene->find("UICamera")->childCount(), 1u);
}

TEST_F(ViewsManager, WithoutAParentViewsAreMadeAtTheTopLevel) {
    // Leaves out the parent argument that the fixture's own manager gets. The camera is still
    // passed, and it must not serve as a parent by itself.
    DefaultUIViewsManager topLevel(host, camera);
    topLevel.addView("plain", ref("Plain"));
    UIView* view = topLevel.openView("plain", data(1), nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->node()->parent(), nullptr);
}

using ViewsManagerDeathTest = ViewsManager;

// Each EXPECT_DEATH statement dies in a child process, so the manager here is unchanged afterwards
// and can go on to the second case. The text is matched against what the child writes to stderr.
TEST_F(ViewsManagerDeathTest, ANameRegisteredTwiceOrATemplateWithoutItsPartsIsAProgrammingError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(manager->addView("plain", ref("Plain")), "registered twice");
    library.addTemplateText("NoCanvas", R"({"name": "NoCanvas", "components": [{"type": "FakeView"}]})");
    // Registration accepts the incomplete template; the missing canvas is noticed when the view is
    // opened.
    manager->addView("broken", ref("NoCanvas"));
    EXPECT_DEATH(manager->openView("broken", data(1), nullptr), "its view behaviour or its canvas");
}

}  // namespace
