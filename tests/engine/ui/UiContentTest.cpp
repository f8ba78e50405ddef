/*
 * Loads user interface templates from JSON text and checks what arrives in the components, for a
 * good template and for a row of bad ones. The text is added to a ContentLibrary under a name,
 * templateDef() turns it into a definition using the registered types, and Instantiator builds
 * nodes from that in a scene. Bad values have to be refused at the templateDef() step, before any
 * node exists, with the place of the fault in the error. The good view also serves to test some
 * behaviour of the finished widgets, such as the limits of a slider.
 */
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/UiTypes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOpenAnimation.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// One view with a title, a button, a slider and a paged area. Paths such as "progressSlider/fill"
// start at the view's root, not at the component that names them. Some fields are left out on
// purpose of the checks below: the button names no graphic and the ScrollSnap names no content
// node.
constexpr const char* VIEW = R"({
    "name": "view",
    "components": [
        {"type": "Canvas", "sortingLayerName": "Views", "sortingOrder": 5, "scaleMode": "matchWidthOrHeight",
         "matchWidthOrHeight": 0.5},
        {"type": "Animator", "parameters": ["Open"]},
        {"type": "UiOpenAnimation", "closedScale": 0.7, "closedOffset": [0, -200]}
    ],
    "children": [
        {"name": "title", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "anchoredPosition": [0, -40], "sizeDelta": [-80, 160]},
            {"type": "UiText", "text": "LEVEL 7", "fontSize": 72, "bold": true, "alignment": "UpperCenter",
             "color": [255, 240, 0], "bestFit": true, "minFontSize": 30, "language": "tw"}]},
        {"name": "claimButton", "components": [
            {"type": "RectTransform", "sizeDelta": [500, 160]},
            {"type": "UiImage", "shape": "roundedRect", "cornerRadius": 40, "color": [250, 140, 20]},
            {"type": "UiButton", "operation": "onPage1ShopItemClick", "argument": 3, "interactable": false}]},
        {"name": "progressSlider", "components": [
            {"type": "RectTransform", "sizeDelta": [800, 40]},
            {"type": "UiSlider", "value": 0.25, "fillRect": "progressSlider/fill"}],
         "children": [{"name": "fill", "components": [{"type": "RectTransform"},
                                                       {"type": "UiImage", "shape": "rect", "shown": false}]}]},
        {"name": "shopScrollSnap", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "ScrollSnap", "startingPage": 1, "pageChangedOperation": "onSwipePanelChaged", "snapSeconds": 0.3}],
         "children": [{"name": "content", "children": [{"name": "page1"}, {"name": "page2"}]}]}
    ]
})";

class UiContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both sets must be registered before a template is read, as the "type" names in the JSON
        // are looked up among them.
        registerEngineTypes(types);
        registerUiTypes(types);
    }
    // Declared before the library, whose constructor takes it: members are built in the order of
    // declaration and destroyed in reverse.
    TypeRegistry types;
    // The directory need not exist, since the templates here are added as text.
    ContentLibrary library{"/nonexistent", types};
};

TEST_F(UiContentTest, AViewTemplateSetsEveryWidget) {
    library.addTemplateText("view", VIEW);
    Scene scene("S");
    Node* view = Instantiator::instantiate(library, library.templateDef("view"), scene, nullptr);
    // Asserted because everything below goes through this pointer.
    ASSERT_NE(view, nullptr);
    auto* canvas = view->getComponent<Canvas>();
    EXPECT_EQ(canvas->sortingLayerId(), SortingLayers::nameToId("Views"));
    EXPECT_EQ(canvas->sortingOrder, 5);
    EXPECT_EQ(canvas->scaleMode, Canvas::ScaleMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(view->getComponent<UiOpenAnimation>()->closedScale, 0.7f);

    auto* title = view->find("title")->getComponent<UiText>();
    EXPECT_EQ(title->text(), "LEVEL 7");
    EXPECT_EQ(title->alignment, TextAlignment::UpperCenter);
    EXPECT_TRUE(title->bold && title->bestFit);
    EXPECT_EQ(title->effectiveLanguage(), "tw");
    // The template gives three colour parts; the missing alpha becomes 255, fully opaque.
    EXPECT_EQ(title->color, (Color32{255, 240, 0, 255}));
    EXPECT_EQ(view->find("title")->getComponent<RectTransform>()->anchoredPosition, glm::vec2(0, -40));

    auto* button = view->find("claimButton")->getComponent<UiButton>();
    EXPECT_EQ(button->operation, "onPage1ShopItemClick");
    EXPECT_TRUE(button->hasArgument());
    EXPECT_EQ(button->argument, 3);
    EXPECT_FALSE(button->interactable());
    // No graphic is named in the template, so the button takes the image on its own node.
    EXPECT_EQ(button->targetGraphic(), view->find("claimButton")->getComponent<UiImage>());
    EXPECT_EQ(view->find("claimButton")->getComponent<UiImage>()->shape, UiShape::RoundedRect);

    auto* slider = view->find("progressSlider")->getComponent<UiSlider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    ASSERT_EQ(slider->fillRect(), view->find("progressSlider/fill")->getComponent<RectTransform>());
    // An exact comparison is fine here, because 0.25 has an exact binary form and is passed on
    // unchanged.
    EXPECT_EQ(slider->fillRect()->anchorMax.x, 0.25f) << "the fill follows the value from the start";
    EXPECT_FALSE(view->find("progressSlider/fill")->getComponent<UiImage>()->shown());
    // Code may pass a value out of range and have it limited to 1, whereas the same mistake in a
    // template is an error, as the next test shows for 2.
    slider->setValue(1.7f);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(slider->fillRect()->anchorMax.x, 1.0f);
    EXPECT_EQ(slider->fillRect()->anchorMin.x, 0.0f);
    // Every ordered comparison with NaN is false, so limiting by comparison alone can let it
    // through and on into the anchors. The slider has to end up at 0.
    slider->setValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 0.0f);

    auto* snap = view->find("shopScrollSnap")->getComponent<ScrollSnap>();
    EXPECT_EQ(snap->contentNode(), view->find("shopScrollSnap/content")) << "the first child by default";
    EXPECT_EQ(snap->pageCount(), 2);
    // Pages count from 0, so startingPage 1 is the second of the two. The position below is
    // already 1 as well: the control opens on that page and does not slide there from the first.
    EXPECT_EQ(snap->targetPage(), 1);
    EXPECT_EQ(snap->position(), 1.0f);
    EXPECT_EQ(snap->pageChangedOperation, "onSwipePanelChaged");
}

TEST_F(UiContentTest, BadValuesAreReportedWithTheirPlace) {
    // The component list to load, the JSON path the error must carry, and a piece of text its
    // message must contain.
    struct Case {
        const char* components;
        const char* path;
        const char* problem;
    };
    // Each entry has one component with one bad field, which is why every path begins with
    // "/components/0". For a wrong name the message must either quote it or list the names that
    // are allowed.
    const Case cases[] = {
        {R"([{"type": "Canvas", "sortingLayerName": "Overlay"}])", "/components/0/sortingLayerName",
         "\"Overlay\""},
        {R"([{"type": "Canvas", "scaleMode": "stretch"}])", "/components/0/scaleMode", "expand, shrink"},
        {R"([{"type": "UiText", "alignment": "Centre"}])", "/components/0/alignment", "UpperLeft"},
        {R"([{"type": "UiText", "fontSize": 0}])", "/components/0/fontSize", "above 0"},
        {R"([{"type": "UiImage", "shape": "hexagon"}])", "/components/0/shape", "\"hexagon\""},
        {R"([{"type": "UiImage", "cornerRadius": -3}])", "/components/0/cornerRadius", "0 or more"},
        {R"([{"type": "UiSlider", "value": 2}])", "/components/0/value", "0 .. 1"},
        {R"([{"type": "ScrollSnap", "swipeThreshold": 1.5}])", "/components/0/swipeThreshold",
         "share of a page"},
        {R"([{"type": "RectTransform", "pivot": [0.5]}])", "/components/0/pivot", "expected [x, y]"},
        {R"([{"type": "UiButton", "argument": "three"}])", "/components/0/argument", "expected an integer"},
    };
    for (const Case& c : cases) {
        // The same name is used in every round, so the new text has to replace the one before it.
        // The list is set into a minimal node, giving {"name": "b", "components": [...]}.
        library.addTemplateText("Broken",
                                std::string(R"({"name": "b", "components": )") + c.components + "}");
        try {
            library.templateDef("Broken");
            // Reached when nothing was thrown. It records the failure without ending the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.components;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.jsonPath(), c.path) << c.components;
            // Looks for a part of the message, leaving the rest of the wording free to change.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
