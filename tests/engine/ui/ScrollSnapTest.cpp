/*
 * Drives a paged scroll control with pointer events and direct calls, and checks its position, its
 * target page and what it reports. The fixture builds a two-page view whose canvas node carries a
 * recording target; page changes and button clicks both land in its call list, in order. The
 * target page changes and is reported at once, while the position follows over later frames, so
 * tests step frames before checking where the control rests. Calls left over from a setup step
 * must be cleared before the next comparison.
 */
#include "engine/ui/ScrollSnap.h"

#include "UiTestScene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLookup.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

// A shop view: a paged control 600 wide in the middle of the screen, with a
// tile button on page 0 and a button at the left edge of page 1.
class ScrollSnapTest : public ::testing::Test {
protected:
    // Centred on x = 540, the control covers x from 240 to 840; the expected edges below follow
    // from this.
    static constexpr float PAGE = 600.0f;
    // Also the middle of the tile button while the first page shows, so a drag from here begins on
    // a button.
    static constexpr glm::vec2 CENTRE{540, 960};

    void SetUp() override {
        ui.begin();
        Node* shop = ui.canvas("shop_view");
        view = shop->addComponent<RecordingTarget>();
        Node* snapNode = ui.box(shop, "shopScrollSnap", {0, 0}, {PAGE, 800});
        snap = snapNode->addComponent<ScrollSnap>();
        // The recording target logs this exact spelling with the page number, so the expected
        // strings must match it.
        snap->pageChangedOperation = "onSwipePanelChaged";
        // At 1/60 s per frame a full slide takes 15 frames, the number the tests step.
        snap->snapSeconds = 0.25f;
        Node* content = ui.fill(snapNode, "content");
        page1 = ui.fill(content, "page1");
        page2 = ui.fill(content, "page2");
        Node* tileNode = ui.box(page1, "tile", {0, 0}, {200, 200});
        tileNode->addComponent<UiImage>();
        tile = tileNode->addComponent<UiButton>();
        tile->operation = "onPage1ShopItemClick";
        tile->argument = 4;
        // Anchor and pivot sit at the middle of the page's left edge, so the button covers x from
        // 240 to 440 when its page shows and 840 to 1040 when it waits to the right.
        Node* edge = ui.rect(page2, "page2Buy", {0, 0.5f}, {0, 0.5f}, {0, 0}, {200, 120}, {0, 0.5f});
        edge->addComponent<UiImage>();
        edge->addComponent<UiButton>()->operation = "onPage2Buy";
        ui.end();
        ui.frames(1);
    }

    // A drag by `pages` of the control's width (positive: to the left, to later pages).
    void drag(float pages, int moves = 6) {
        const glm::vec2 start = CENTRE;
        events.pointerDown(ui.scene, 0, start);
        // The last move already reaches the end point, so the release adds no movement. With 0.6
        // pages and six moves, each one goes 60 to the left.
        for (int i = 1; i <= moves; ++i)
            events.pointerMove(0, start - glm::vec2(pages * PAGE * static_cast<float>(i) / moves, 0));
        events.pointerUp(0, start - glm::vec2(pages * PAGE, 0));
    }

    // Left edge on the screen after layout, with the control's scroll position applied.
    float leftOf(const Node* n) {
        UiElementLayout layout;
        EXPECT_TRUE(UiLayout::compute(*n, layout));
        return layout.screenBounds().x;
    }

    UiTestScene ui;
    UiEventSystem events;
    RecordingTarget* view = nullptr;
    ScrollSnap* snap = nullptr;
    Node* page1 = nullptr;
    Node* page2 = nullptr;
    UiButton* tile = nullptr;
};

TEST_F(ScrollSnapTest, PagesSitSideBySideAndSlideWithThePosition) {
    EXPECT_EQ(snap->pageCount(), 2);
    EXPECT_NEAR(leftOf(page1), 240.0f, 0.01f);
    EXPECT_NEAR(leftOf(page2), 240.0f + PAGE, 0.01f);
    snap->setPage(1);
    // One page further, both edges move left by 600: from 240 and 840 to -360 and 240.
    EXPECT_NEAR(leftOf(page1), 240.0f - PAGE, 0.01f);
    EXPECT_NEAR(leftOf(page2), 240.0f, 0.01f);
    EXPECT_EQ(view->calls, Calls{"onSwipePanelChaged(1)"});
}

TEST_F(ScrollSnapTest, SwipesTurnPagesAndReportTheTargetOnce) {
    drag(0.6f);
    EXPECT_EQ(snap->targetPage(), 1);
    EXPECT_EQ(view->calls, Calls{"onSwipePanelChaged(1)"});
    EXPECT_TRUE(snap->moving());
    ui.frames(15);  // 0.25 s
    EXPECT_FLOAT_EQ(snap->position(), 1.0f);
    EXPECT_FALSE(snap->moving());
    EXPECT_EQ(snap->currentPage(), 1);

    // A short drag past the threshold still turns the page; one below it does not.
    view->calls.clear();
    // A fifth of the width, 120, is enough to turn back to page 0; the later drag of 0.1, only 60,
    // springs back and reports nothing.
    drag(-0.2f);
    EXPECT_EQ(snap->targetPage(), 0);
    EXPECT_EQ(view->calls, Calls{"onSwipePanelChaged(0)"});
    ui.frames(15);
    view->calls.clear();
    drag(0.1f);
    EXPECT_EQ(snap->targetPage(), 0);
    EXPECT_TRUE(view->calls.empty());
    ui.frames(15);
    EXPECT_FLOAT_EQ(snap->position(), 0.0f);

    // Past the last page it only stretches, and comes back.
    drag(-0.8f);
    // There is no page before 0, so even a drag of 480 leaves the target unchanged.
    EXPECT_EQ(snap->targetPage(), 0);
    ui.frames(15);
    EXPECT_FLOAT_EQ(snap->position(), 0.0f);

    // There and back within one drag: both changes are reported.
    drag(0.0f);
    // The drag without movement is a tap on the tile, so the click it records is dropped here.
    view->calls.clear();
    events.pointerDown(ui.scene, 0, CENTRE);
    // At 420 the target becomes page 1, and the move back to 30 returns it to page 0. The release
    // is at 30 too, so the first report has to come during the drag.
    events.pointerMove(0, CENTRE - glm::vec2(0.7f * PAGE, 0));
    events.pointerMove(0, CENTRE - glm::vec2(0.05f * PAGE, 0));
    events.pointerUp(0, CENTRE - glm::vec2(0.05f * PAGE, 0));
    EXPECT_EQ(view->calls, (Calls{"onSwipePanelChaged(1)", "onSwipePanelChaged(0)"}));
}

TEST_F(ScrollSnapTest, GoToPageMovesOverTimeAndReportsChangesOnly) {
    snap->goToPage(1);
    EXPECT_EQ(snap->targetPage(), 1);
    EXPECT_EQ(view->calls, Calls{"onSwipePanelChaged(1)"}) << "reported at once, before it arrives";
    ui.frames(1);
    EXPECT_GT(snap->position(), 0.0f);
    EXPECT_LT(snap->position(), 1.0f);
    ui.frames(15);
    EXPECT_FLOAT_EQ(snap->position(), 1.0f);
    // The target is already page 1, and 7 is clamped to the same page, so neither call adds a
    // report.
    snap->goToPage(1);
    snap->goToPage(7);  // clamped to the last page
    EXPECT_EQ(snap->targetPage(), 1);
    EXPECT_EQ(view->calls.size(), 1u);
    snap->goToPage(-3);
    EXPECT_EQ(snap->targetPage(), 0);
    EXPECT_EQ(view->calls.back(), "onSwipePanelChaged(0)");
}

TEST_F(ScrollSnapTest, ADragOverAButtonIsNoClickButATapIs) {
    events.pointerDown(ui.scene, 0, CENTRE);
    EXPECT_TRUE(tile->pressed());
    events.pointerMove(0, CENTRE - glm::vec2(10, 0));  // within the threshold
    EXPECT_TRUE(tile->pressed());
    // Once the movement counts as a drag, the button loses its press, and the release turns the
    // page without a click.
    events.pointerMove(0, CENTRE - glm::vec2(0.6f * PAGE, 0));
    EXPECT_FALSE(tile->pressed());
    events.pointerUp(0, CENTRE - glm::vec2(0.6f * PAGE, 0));
    EXPECT_EQ(view->calls, Calls{"onSwipePanelChaged(1)"});
    ui.frames(20);

    view->calls.clear();
    snap->setPage(0);
    // Jumping back with setPage() also reports a page change, which must not mix with the tap
    // below.
    view->calls.clear();
    events.pointerDown(ui.scene, 0, CENTRE);
    events.pointerUp(0, CENTRE + glm::vec2(5, 3));
    EXPECT_EQ(view->calls, Calls{"onPage1ShopItemClick(4)"});
}

TEST_F(ScrollSnapTest, PagesOutsideTheControlAreClipped) {
    // Page 1's button lies right of the control, on the screen but outside it.
    const glm::vec2 beside{240 + PAGE + 100, 960};
    events.pointerDown(ui.scene, 0, beside);
    events.pointerUp(0, beside);
    EXPECT_TRUE(view->calls.empty());
    // Clipping applies to the hit test itself: x = 940 lies within the button's rectangle, but the
    // control ends at 840.
    EXPECT_EQ(events.raycast(ui.scene, beside).node, nullptr);
    snap->setPage(1);
    view->calls.clear();
    // With the second page showing, the same button covers 240 to 440, so x = 340 hits it.
    const glm::vec2 inside{240 + 100, 960};
    events.pointerDown(ui.scene, 0, inside);
    events.pointerUp(0, inside);
    EXPECT_EQ(view->calls, Calls{"onPage2Buy"});
}

TEST_F(ScrollSnapTest, SwipeStrokesFromTheLookupTurnTheControlThroughTheRouting) {
    UiLookup::Swipe swipe;
    ASSERT_TRUE(UiLookup::swipeToPage(*snap, 1, swipe));
    EXPECT_EQ(swipe.strokes, 1);
    EXPECT_GT(swipe.from.x, swipe.to.x) << "to a later page the finger goes left";
    for (int i = 0; i < swipe.strokes; ++i) {
        events.pointerDown(ui.scene, 0, swipe.from);
        // The stroke passes through its midpoint, so the control sees movement in steps as it
        // would from a finger.
        events.pointerMove(0, (swipe.from + swipe.to) * 0.5f);
        events.pointerMove(0, swipe.to);
        events.pointerUp(0, swipe.to);
        // Longer than the 15-frame slide, so the control is at rest before another stroke begins.
        ui.frames(20);
    }
    EXPECT_EQ(snap->targetPage(), 1);
    ASSERT_TRUE(UiLookup::swipeToPage(*snap, 0, swipe));
    EXPECT_LT(swipe.from.x, swipe.to.x);
    EXPECT_FALSE(UiLookup::swipeToPage(*snap, 2, swipe)) << "no third page";
    // The search starts at the parent of the control and finds it by node name.
    EXPECT_EQ(UiLookup::findScrollSnap(*snap->node()->parent(), "shopScrollSnap"), snap);
}

}  // namespace
