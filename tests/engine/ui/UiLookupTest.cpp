/*
 * Checks the helpers that find a button by what it does and read back a widget's state. An
 * operation call such as name(3) is parsed into a name and an optional argument, findButton
 * searches a view for that pair, and screenCentre gives a point to press, which is then fed to the
 * event system to show that the same tile answers. The last test reads UiWidgetState from a
 * button, a slider, a panel and a text, where a value that does not apply is left empty.
 */
#include "engine/ui/UiLookup.h"

#include "UiTestScene.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiWidgetState.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(UiLookup, ParsesOperationCalls) {
    struct Case {
        const char* call;
        bool ok;
        const char* name;
        std::optional<int> argument;
    };
    // Empty brackets mean the same as none, while a missing bracket, a space before the closing
    // one, a non-number or a missing name makes the whole call invalid.
    const Case cases[] = {
        {"onClaimClick", true, "onClaimClick", std::nullopt},
        {"onPage1ShopItemClick(3)", true, "onPage1ShopItemClick", 3},
        {"onPage1ShopItemClick(-1)", true, "onPage1ShopItemClick", -1},
        {"onSettingsClick()", true, "onSettingsClick", std::nullopt},
        {"onPage1ShopItemClick(3", false, "", std::nullopt},
        {"onPage1ShopItemClick(x)", false, "", std::nullopt},
        {"onPage1ShopItemClick(3 )", false, "", std::nullopt},
        {"(3)", false, "", std::nullopt},
        {"", false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string name;
        std::optional<int> argument;
        EXPECT_EQ(UiLookup::parseOperationCall(c.call, name, argument), c.ok) << c.call;
        if (!c.ok) continue;
        EXPECT_EQ(name, c.name) << c.call;
        EXPECT_EQ(argument, c.argument) << c.call;
    }
}

// A shop page of three tiles bound to one operation with their numbers: the
// lookup finds each tile's centre, and a press there reaches that tile.
TEST(UiLookup, FindsTheButtonOfAnOperationAndArgumentAndItsCentre) {
    UiTestScene ui(540, 960);
    ui.begin();
    Node* shop = ui.canvas("shop_view");
    auto* view = shop->addComponent<RecordingView>();
    for (int i = 0; i < 3; ++i) {
        // The tiles sit at x -300, 0 and 300 from the centre and are 200 wide, so gaps of 100 keep
        // a press at one centre off the neighbours.
        Node* tile = ui.box(shop, "tile" + std::to_string(i), {-300.0f + 300.0f * i, 0}, {200, 200});
        tile->addComponent<UiImage>();
        auto* b = tile->addComponent<UiButton>();
        b->operation = "onPage1ShopItemClick";
        b->argument = i;
    }
    Node* close = ui.box(shop, "close", {400, 800}, {100, 100});
    close->addComponent<UiButton>()->operation = "onCloseClick";
    ui.end();

    UiButton* second = UiLookup::findButton(*shop, "onPage1ShopItemClick", 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->node()->name(), "tile1");
    // The operation alone is not enough: tiles 0 to 2 share the name, but none carries 7.
    EXPECT_EQ(UiLookup::findButton(*shop, "onPage1ShopItemClick", 7), nullptr);
    EXPECT_EQ(UiLookup::findButton(*shop, "onCloseClick", std::nullopt)->node(), close);
    EXPECT_EQ(UiLookup::findButton(*shop, "onClaimClick", std::nullopt), nullptr);

    glm::vec2 point;
    ASSERT_TRUE(UiLookup::screenCentre(*second->node(), point));
    EXPECT_NEAR(point.x, 270.0f, 0.01f);  // the middle tile at half scale
    EXPECT_NEAR(point.y, 480.0f, 0.01f);
    UiEventSystem events;
    events.pointerDown(ui.scene, 0, point);
    events.pointerUp(0, point);
    EXPECT_EQ(view->calls, std::vector<std::string>{"onPage1ShopItemClick(1)"});

    // The view's own area: the centre of its root rectangle, the screen's.
    ASSERT_TRUE(UiLookup::screenCentre(*shop, point));
    EXPECT_EQ(point, glm::vec2(270, 480));

    // An inactive button is still found (the caller can say it is hidden), after an active one.
    second->node()->setActive(false);
    EXPECT_EQ(UiLookup::findButton(*shop, "onPage1ShopItemClick", 1), second);
    // Being found does not mean having a place on the screen, so the result of screenCentre must
    // be checked before the point is used.
    EXPECT_FALSE(UiLookup::screenCentre(*second->node(), point));
}

TEST(UiWidgetState, ReportsWhatAppliesToEachWidget) {
    UiTestScene ui;
    ui.begin();
    Node* view = ui.canvas("view");
    Node* buttonNode = ui.box(view, "claimButton", {0, 0}, {300, 100});
    buttonNode->addComponent<UiImage>()->color = {1, 2, 3, 255};
    auto* button = buttonNode->addComponent<UiButton>();
    button->setInteractable(false);
    ui.box(buttonNode, "label", {0, 0}, {300, 100})->addComponent<UiText>()->setText("CLAIM");
    Node* sliderNode = ui.box(view, "progressSlider", {0, -200}, {600, 40});
    auto* slider = sliderNode->addComponent<UiSlider>();
    slider->setValue(0.37f);
    Node* panel = ui.box(view, "level1Panel", {0, 300}, {100, 100});
    ui.box(panel, "image", {0, 0}, {100, 100})->addComponent<UiImage>()->color = {6, 241, 13, 255};
    ui.box(panel, "number", {0, 0}, {100, 100})->addComponent<UiText>()->setText("6");
    panel->setLocalScale({1.1f, 1.1f, 1.1f});
    ui.end();

    // The text comes from the label node below the button, the colour from the image on the
    // button's own node.
    const UiWidgetState b = UiWidgetState::of(*button);
    EXPECT_EQ(b.interactable, false);
    EXPECT_EQ(b.text, "CLAIM");
    EXPECT_EQ(b.color, (Color32{1, 2, 3, 255}));
    EXPECT_EQ(b.shown, true);
    EXPECT_FALSE(b.value.has_value());

    const UiWidgetState s = UiWidgetState::of(*slider);
    // The fallback -1 makes a missing value fail the comparison instead of reading an empty
    // optional.
    EXPECT_FLOAT_EQ(s.value.value_or(-1), 0.37f);
    EXPECT_FALSE(s.text.has_value());

    const UiWidgetState p = UiWidgetState::of(*panel);
    // The panel has no text or image of its own; both come from its children, while the scale is
    // the panel's.
    EXPECT_EQ(p.text, "6");
    EXPECT_EQ(p.color, (Color32{6, 241, 13, 255}));
    EXPECT_FLOAT_EQ(p.scale.value_or(0), 1.1f);
    panel->setActive(false);
    EXPECT_EQ(UiWidgetState::of(*panel).shown, false);

    auto* label = buttonNode->find("label")->getComponent<UiText>();
    // The node stays active here; hiding the text component alone also clears shown, yet its
    // content is still reported.
    label->setShown(false);
    EXPECT_EQ(UiWidgetState::of(*label).shown, false);
    EXPECT_EQ(UiWidgetState::of(*label).text, "CLAIM");
}

}  // namespace
