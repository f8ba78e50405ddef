/*
 * Builds small interface scenes and checks the list of draw items made from them: which things are
 * in it, in what order, and with what size, colour and clip. Nodes are added between begin() and
 * end() of UiTestScene, and UiDrawList::build() then turns the scene into items for one camera, or
 * for none. The list shows the scene as it was at that call, so the tests build it again after
 * each change. No GL context is needed for any of this.
 */
#include "engine/ui/UiDrawList.h"

#include "UiTestScene.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOpenAnimation.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// What is drawn, and in which order, is decided without a GL context.
TEST(UiDrawList, CanvasesInOrderHiddenThingsLeftOutTintsAndFadesApplied) {
    // At this size 100 canvas units come out as 50 pixels, which the expected sizes below rely on.
    UiTestScene ui(540, 960);
    ui.begin();
    // Made first but with the higher order, so the order of creation cannot pass for the sorting
    // order.
    Node* top = ui.canvas("top", 900);
    ui.box(top, "dialog", {0, 0}, {200, 200})->addComponent<UiImage>()->color = {10, 0, 0, 255};
    Node* bottom = ui.canvas("bottom", 1);
    auto* back = ui.fill(bottom, "back")->addComponent<UiImage>();
    back->color = {20, 0, 0, 255};
    Node* buttonNode = ui.box(bottom, "button", {0, 0}, {400, 100});
    auto* face = buttonNode->addComponent<UiImage>();
    face->shape = UiShape::RoundedRect;
    face->cornerRadius = 80;  // more than half the height: limited to it
    auto* button = buttonNode->addComponent<UiButton>();
    ui.box(buttonNode, "label", {0, 0}, {400, 100})->addComponent<UiText>()->setText("PLAY");
    ui.box(buttonNode, "empty", {0, 0}, {400, 100})->addComponent<UiText>();
    Node* hidden = ui.box(bottom, "hidden", {0, 0}, {10, 10});
    hidden->addComponent<UiImage>();
    hidden->setActive(false);
    ui.box(bottom, "icon", {0, -300}, {300, 100})->addComponent<UiImage>()->shape = UiShape::Star;
    ui.end();

    UiDrawList list;
    list.build(ui.scene, nullptr);
    // The back, the button's face, its label, the icon and the dialog. The text without content
    // and the inactive node add nothing.
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.items[0].colour.r * 255.0f, 20.0f) << "the lower canvas first";
    EXPECT_EQ(list.items[1].kind, UiDrawItem::Kind::Shape);
    // The radius of 80 units would be 40 pixels; the limit is half the height, 25.
    EXPECT_FLOAT_EQ(list.items[1].cornerRadius, 25.0f) << "half of the 50 pixel high button";
    EXPECT_EQ(list.items[2].kind, UiDrawItem::Kind::Text)
        << "a child after its parent; an empty text is not drawn";
    EXPECT_EQ(list.items[3].kind, UiDrawItem::Kind::Icon);
    // The axis is half the width of the item. The 300 by 100 rectangle holds a square of 100
    // units, 50 pixels wide, so the half is 25.
    EXPECT_FLOAT_EQ(glm::length(list.items[3].axisX), 25.0f)
        << "an icon keeps to the square in its rectangle";
    EXPECT_FLOAT_EQ(list.items[4].colour.r * 255.0f, 10.0f) << "the higher canvas last";

    button->setInteractable(false);
    list.build(ui.scene, nullptr);
    EXPECT_NEAR(list.items[1].colour.a, 128.0f / 255.0f, 1e-4f) << "the disabled tint";
    EXPECT_NEAR(list.items[2].colour.a, 128.0f / 255.0f, 1e-4f) << "and on what the button holds";
    EXPECT_FLOAT_EQ(list.items[4].colour.a, 1.0f) << "not beyond the button";
    // Taken before the press as the measure for the sunken size. The button is disabled at this
    // point, which changes its tint but not its scale.
    const float released = glm::length(list.items[1].axisX);
    button->setInteractable(true);
    button->setPressed(true);
    list.build(ui.scene, nullptr);
    EXPECT_NEAR(list.items[2].colour.r, 200.0f / 255.0f, 1e-4f) << "the pressed tint";
    EXPECT_NEAR(glm::length(list.items[1].axisX), UiButton::PRESSED_SCALE * released, 1e-3f)
        << "a pressed button sinks";
    // Released again so that neither the tint nor the smaller scale carries over into the checks
    // below.
    button->setPressed(false);

    // A fading view and a canvas that renders through a camera.
    ui.begin();
    auto* animator = top->addComponent<Animator>();
    auto* open = top->addComponent<UiOpenAnimation>();
    ui.end();
    // Setting the parameter starts the opening, and three frames leave it unfinished, so alpha
    // lies strictly between 0 and 1. At either end a missing fade would be harder to tell from a
    // working one.
    animator->setBool("Open", true);
    ui.frames(3);
    list.build(ui.scene, nullptr);
    // The last item is the dialog on the higher canvas. Its own colour is opaque, so its alpha is
    // that of the fade alone.
    EXPECT_NEAR(list.items.back().colour.a, open->alpha(), 1e-5f);
    EXPECT_GT(open->alpha(), 0.0f);
    EXPECT_LT(open->alpha(), 1.0f);

    Node* cameraNode = ui.scene.createNode("uiCamera");
    auto* camera = cameraNode->addComponent<Camera>();
    top->getComponent<Canvas>()->setWorldCamera(camera);
    list.build(ui.scene, camera);
    // The dialog is the one item on this canvas. The two lists share nothing, 1 item here and 4
    // below, so a canvas is not drawn twice while its camera is on.
    ASSERT_EQ(list.items.size(), 1u) << "only the canvas of that camera";
    list.build(ui.scene, nullptr);
    EXPECT_EQ(list.items.size(), 4u) << "the others";
    camera->setEnabled(false);
    list.build(ui.scene, nullptr);
    EXPECT_EQ(list.items.size(), 5u) << "a canvas whose camera is off is drawn with the rest";
}

TEST(UiDrawList, PagesAreClippedToTheirControl) {
    UiTestScene ui;
    ui.begin();
    Node* view = ui.canvas("view");
    Node* snapNode = ui.box(view, "snap", {0, 0}, {600, 600});
    snapNode->addComponent<ScrollSnap>();
    Node* content = ui.fill(snapNode, "content");
    ui.fill(ui.fill(content, "page1"), "a")->addComponent<UiImage>();
    ui.fill(ui.fill(content, "page2"), "b")->addComponent<UiImage>();
    ui.end();
    UiDrawList list;
    list.build(ui.scene, nullptr);
    ASSERT_EQ(list.items.size(), 2u);
    // Left, top, right and bottom in pixels: the control is 600 wide and centred on (540, 960), so
    // 540 - 300 = 240 and 540 + 300 = 840, and likewise 660 and 1260 in height.
    EXPECT_EQ(list.items[0].clip, glm::vec4(240, 660, 840, 1260));
    // Page 2 covers x from 840 to 1440 and so starts where the clip ends. It is still in the list;
    // the clip is what keeps it out of sight until it is moved in.
    EXPECT_EQ(list.items[1].centre, glm::vec2(540 + 600, 960)) << "page 2 waits to the right";
}

}  // namespace
