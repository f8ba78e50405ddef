/*
 * Computes the screen rectangles of small canvases and compares them with values worked out by
 * hand. UiLayout::compute fills a UiElementLayout for a node, and boundsOf and expectRect turn
 * that into a left, bottom, width and height to check. The cases go from anchors and canvas
 * scaling to the node's own scale and rotation, and end with the nodes for which compute returns
 * false. Screen y grows upwards, so a top anchor has y 1.
 */
#include "engine/ui/UiLayout.h"

#include "UiTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// The result holds the left, bottom, right and top edges in screen pixels, not a size. A failed
// compute is recorded but does not stop the test.
glm::vec4 boundsOf(const Node* node) {
    UiElementLayout layout;
    EXPECT_TRUE(UiLayout::compute(*node, layout)) << node->name();
    return layout.screenBounds();
}

void expectRect(const Node* node, glm::vec4 expected /* x, y, w, h */, const std::string& where) {
    const glm::vec4 b = boundsOf(node);
    EXPECT_NEAR(b.x, expected.x, 0.01f) << where << ": left";
    EXPECT_NEAR(b.y, expected.y, 0.01f) << where << ": bottom";
    EXPECT_NEAR(b.z - b.x, expected.z, 0.01f) << where << ": width";
    EXPECT_NEAR(b.w - b.y, expected.w, 0.01f) << where << ": height";
}

// Anchors, pivot and offsets land in the same place of the reference
// resolution at any portrait size, and widen with a wider screen.
TEST(UiLayout, AnchorsPivotAndOffsetsOnScreensOfEverySize) {
    struct Screen {
        int width, height;
        float scale;        // screen pixels per reference pixel
        float canvasWidth;  // reference pixels across
    };
    // The scale is the screen height over 1920 in each row, also for 1440 x 1920, where the width
    // alone would give 1.33; the extra width becomes 1440 reference pixels across.
    const Screen screens[] = {{1080, 1920, 1.0f, 1080.0f},
                              {540, 960, 0.5f, 1080.0f},
                              {1440, 1920, 1.0f, 1440.0f},                // a wider portrait screen
                              {1920, 1080, 0.5625f, 1920.0f / 0.5625f}};  // landscape: height decides
    for (const Screen& s : screens) {
        UiTestScene ui(s.width, s.height);
        const std::string where = std::to_string(s.width) + "x" + std::to_string(s.height);
        Node* canvas = ui.canvas("view");
        EXPECT_FLOAT_EQ(canvas->getComponent<Canvas>()->scaleFactor(), s.scale) << where;
        Node* centred = ui.box(canvas, "centred", {0, 0}, {200, 100});
        Node* topLeft = ui.rect(canvas, "topLeft", {0, 1}, {0, 1}, {20, -30}, {300, 80}, {0, 1});
        // With anchors on both sides the size is added to the span between them: -40 on a canvas
        // 1080 wide gives 1040, and the centre pivot leaves 20 at each end.
        Node* bottomBar = ui.rect(canvas, "bottomBar", {0, 0}, {1, 0}, {0, 50}, {-40, 120}, {0.5f, 0});
        Node* inset = ui.rect(canvas, "inset", {0, 0}, {1, 1}, {0, 0}, {-100, -200});
        // Right edge of its parent, centred vertically.
        Node* badge = ui.rect(topLeft, "badge", {1, 0.5f}, {1, 0.5f}, {-10, 0}, {50, 40}, {1, 0.5f});

        const float k = s.scale, cw = s.canvasWidth, ch = 1920.0f;
        expectRect(centred, glm::vec4(cw / 2 - 100, ch / 2 - 50, 200, 100) * k, where + " centred");
        expectRect(topLeft, glm::vec4(20, ch - 30 - 80, 300, 80) * k, where + " top left");
        expectRect(bottomBar, glm::vec4(20, 50, cw - 40, 120) * k, where + " bottom bar");
        expectRect(inset, glm::vec4(50, 100, cw - 100, ch - 200) * k, where + " inset");
        // Measured from topLeft: its right edge is at 320, less 10 and the width 50 gives 260, and
        // (80 - 40) / 2 = 20 centres the badge in height.
        expectRect(badge, glm::vec4(20 + 300 - 10 - 50, ch - 30 - 80 + 20, 50, 40) * k, where + " badge");
    }
}

TEST(UiLayout, ScaleModes) {
    UiTestScene ui(1920, 1080);
    Node* n = ui.canvas("view");
    auto* canvas = n->getComponent<Canvas>();
    // The screen is 1.78 times the reference width and 0.5625 times its height; Expand takes the
    // smaller ratio and Shrink the larger.
    canvas->scaleMode = Canvas::ScaleMode::Expand;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1080.0f / 1920.0f) << "the whole reference area stays visible";
    canvas->scaleMode = Canvas::ScaleMode::Shrink;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1920.0f / 1080.0f);
    canvas->scaleMode = Canvas::ScaleMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1920.0f / 1080.0f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1080.0f / 1920.0f);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f) << "halfway is the geometric mean";
    EXPECT_NEAR(canvas->size().x, 1920.0f, 0.01f);
}

// The node's local scale and turn apply about the pivot, to the element and
// everything below it; the anchored layout underneath stays as it was.
TEST(UiLayout, NodeScaleAndTurnApplyAboutThePivot) {
    UiTestScene ui;
    Node* canvas = ui.canvas("view");
    Node* panel = ui.box(canvas, "panel", {0, 0}, {400, 200});
    Node* child = ui.rect(panel, "child", {1, 0.5f}, {1, 0.5f}, {0, 0}, {20, 20});  // on the right edge

    panel->setLocalScale({2, 2, 1});
    expectRect(panel, {540 - 400, 960 - 200, 800, 400}, "scaled panel");
    // The child's centre moves from 200 to 400 right of the pivot and its size grows from 20 to
    // 40: the panel's scale reaches both its distance and its size.
    expectRect(child, {540 + 400 - 20, 960 - 20, 40, 40}, "child of the scaled panel");

    panel->setLocalScale({1, 1, 1});
    panel->setLocalEulerAngles({0, 0, 90});
    UiElementLayout layout;
    ASSERT_TRUE(UiLayout::compute(*child, layout));
    // A quarter turn about z turns right (+x) to up (+y) on the screen.
    EXPECT_NEAR(layout.screenCentre().x, 540.0f, 0.01f);
    EXPECT_NEAR(layout.screenCentre().y, 960.0f + 200.0f, 0.01f);
    EXPECT_TRUE(layout.contains({545, 1165}));
    EXPECT_FALSE(layout.contains({740, 960})) << "where it was before the turn";
}

TEST(UiLayout, InactiveNodesAndNodesOutsideCanvasesHaveNoLayout) {
    UiTestScene ui;
    Node* canvas = ui.canvas("view");
    Node* panel = ui.box(canvas, "panel", {0, 0}, {400, 200});
    Node* child = ui.box(panel, "child", {0, 0}, {20, 20});
    Node* loose = ui.scene.createNode("loose");
    // It has a RectTransform, so what it lacks is a canvas above it.
    loose->addComponent<RectTransform>();
    UiElementLayout layout;
    EXPECT_TRUE(UiLayout::compute(*child, layout));
    EXPECT_FALSE(UiLayout::compute(*loose, layout));
    panel->setActive(false);
    EXPECT_FALSE(UiLayout::compute(*child, layout));
    // The panel is made active again first, so the disabled Canvas alone can account for the next
    // failure.
    panel->setActive(true);
    canvas->getComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(UiLayout::compute(*child, layout));
}

}  // namespace
