// Cost of the UI: laying out and listing what the views draw, routing a
// press, drawing a frame of views with GL ES (SDL's offscreen driver; run with
// LIBGL_ALWAYS_SOFTWARE=1 for llvmpipe), and laying out a long text once.
// The scene holds a home view, a coin counter and a shop view open at once,
// which is more than the game ever shows together.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/TextBitmap.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"
#include "tests/support/OffscreenWindow.h"

using namespace Engine;

namespace {

// Adjacent literals are joined with nothing between them, so each piece carries its own trailing
// space. The same text fills the box at the foot of the shop and is the input of uiTextLayoutOnce.
constexpr const char* LONG_TEXT =
    "By using Skyling you agree to the Terms of Use and the Privacy Policy. You consent to us processing "
    "your "
    "personal data as set out in the Privacy Policy, including providing it to our partners such as "
    "IronSource "
    "and their partners, in order to show you adverts based on your interests.";

// The scene that three of the benchmarks measure, built whole in the constructor. Each helper
// returns the node it made, so calls nest: text(box(...)) puts a label into a new box. The members
// are declared last but initialised before the constructor body runs, which the helpers rely on.
class ViewsScene {
public:
    ViewsScene() {
        scene.beginBuild();
        Node* home = canvas("home_view", 1);
        fill(home)->addComponent<UiImage>()->color = {20, 30, 60, 255};
        // Centres run from -400 to 400 in steps of 200, so panels 160 wide leave gaps of 40.
        for (int i = 0; i < 5; ++i) {
            Node* panel = image(home, {-400.0f + 200.0f * i, 600}, {160, 160}, UiShape::RoundedRect,
                                {6, 160, 241, 255});
            text(panel, std::to_string(i + 1), 64);
        }
        text(box(home, {0, -300}, {900, 300}), "HOLD\nTO PLAY", 96);
        // One icon for each pass of the loop below, whose bound of 6 must match the length of this
        // array.
        const UiShape icons[] = {UiShape::Gear,   UiShape::Vibrate, UiShape::Shield,
                                 UiShape::Camera, UiShape::Note,    UiShape::Cart};
        for (int i = 0; i < 6; ++i) button(home, {-450.0f + 180.0f * i, 820}, {140, 140}, icons[i], "");
        image(home, {450, 880}, {40, 40}, UiShape::Circle, {255, 40, 40, 255});

        Node* score = canvas("score_view", 800);
        image(score, {300, 880}, {80, 80}, UiShape::Coin, {255, 200, 0, 255});
        text(box(score, {420, 880}, {200, 80}), "12500", 56);

        Node* shop = canvas("shop_view", 2);
        fill(shop)->addComponent<UiImage>()->color = {0, 0, 0, 200};
        // t = 0 puts COMMON at x = -250 and t = 1 puts RARE at x = 250.
        for (int t = 0; t < 2; ++t)
            text(image(shop, {-250.0f + 500.0f * t, 700}, {460, 120}, UiShape::RoundedRect, {255, 0, 0, 255}),
                 t ? "RARE" : "COMMON", 48);
        Node* snapNode = box(shop, {0, 0}, {1000, 1100});
        snap = snapNode->addComponent<ScrollSnap>();
        Node* content = fill(snapNode);
        Node* page1 = fill(content);
        // A second page beside page1, left empty; the nine tiles below go into page1.
        fill(content);
        // Three columns by three rows, filled from the left and from y = 350 downwards. The last
        // tile, i = 8, lands at x = -300 + 600 = 300 and y = 350 - 600 = -250, the point
        // uiPressRouting presses; move the grid and that point must move too.
        for (int i = 0; i < 9; ++i) {
            Node* tile = button(page1, {-300.0f + 300.0f * (i % 3), 350.0f - 300.0f * (i / 3)}, {260, 260},
                                UiShape::RoundedRect, "onPage1ShopItemClick");
            // The tiles share one operation name, so the argument is what tells them apart.
            tile->getComponent<UiButton>()->argument = i;
            image(tile, {0, 0}, {200, 200}, UiShape::Person, {240, 180, 120, 255});
            image(tile, {0, 0}, {260, 260}, UiShape::RoundedRect, {108, 0, 128, 255})
                ->getComponent<UiImage>()
                ->outlineWidth = 10;
            // Tiles 3 to 8 show the lock and the first row does not. The inactive nodes are still
            // created and counted in nodes.
            image(tile, {0, 0}, {100, 100}, UiShape::Lock, {255, 255, 255, 255})->setActive(i > 2);
        }
        text(button(shop, {-250, -700}, {440, 160}, UiShape::RoundedRect, "onPage1ShopItemBuyClick"), "1000",
             56);
        text(button(shop, {250, -700}, {440, 160}, UiShape::RoundedRect, "onGetCoinsButtonClick"), "+500",
             56);
        button(shop, {450, 880}, {100, 100}, UiShape::Close, "onCloseClick");
        text(box(shop, {0, -880}, {1000, 160}), LONG_TEXT, 24);
        scene.endBuild();
    }

    // Makes a node without a parent, named by the caller. It bypasses box(), so the three canvases
    // are not part of the nodes count.
    Node* canvas(const char* name, int order) {
        Node* n = scene.createNode(name);
        auto* c = n->addComponent<Canvas>();
        c->sortingOrder = order;
        c->setSortingLayerName("Views");
        return n;
    }
    // Every node below a canvas is made here, directly or through fill, image, button or text. The
    // counter gives each a different name (n0, n1, ...) and doubles as the total that
    // uiDrawListBuild reports.
    Node* box(Node* parent, glm::vec2 at, glm::vec2 size) {
        Node* n = scene.createNode("n" + std::to_string(nodes++), parent);
        auto* r = n->addComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return n;
    }
    // The zero position and size are placeholders: stretchToParent then ties the rectangle to the
    // parent's. The RectTransform it fetches is the one box() has just added.
    Node* fill(Node* parent) {
        Node* n = box(parent, {0, 0}, {0, 0});
        n->getComponent<RectTransform>()->stretchToParent();
        return n;
    }
    Node* image(Node* parent, glm::vec2 at, glm::vec2 size, UiShape shape, Color32 colour) {
        Node* n = box(parent, at, size);
        auto* i = n->addComponent<UiImage>();
        i->shape = shape;
        i->color = colour;
        return n;
    }
    // An image with a UiButton on the same node, in one fixed orange, so a button without a label
    // costs a single node.
    Node* button(Node* parent, glm::vec2 at, glm::vec2 size, UiShape shape, const char* operation) {
        Node* n = image(parent, at, size, shape, {250, 140, 20, 255});
        n->addComponent<UiButton>()->operation = operation;
        return n;
    }
    // The label is a child filling its parent, not a component on the parent itself, so a labelled
    // button costs two nodes. The text node is returned, not the parent.
    Node* text(Node* parent, const std::string& content, float size) {
        Node* n = fill(parent);
        auto* t = n->addComponent<UiText>();
        t->setText(content);
        t->fontSize = size;
        return n;
    }

    Scene scene{"ui-bench"};
    ScrollSnap* snap = nullptr;
    // Ends at 75: 20 nodes under the home view, 3 under the score and 52 under the shop, of which
    // 36 are the nine tiles at four nodes each.
    int nodes = 0;
};

// Needs no window or GL context: the screen size is set by hand. The list lives outside the loop,
// so each pass builds into the same object.
void uiDrawListBuild(benchmark::State& state) {
    Log::setEcho(false);
    Screen::setSize(1080, 1920);
    ViewsScene views;
    UiDrawList list;
    for (auto _ : state) {
        list.build(views.scene, nullptr, true);
        // Keeps the compiler from dropping a result that nothing else in the loop reads.
        benchmark::DoNotOptimize(list.items.data());
    }
    // nodes counts what was created, inactive locks included; items is what the last build listed.
    state.counters["nodes"] = views.nodes;
    state.counters["items"] = static_cast<double>(list.items.size());
    // The size set above outlives this function, so it is put back before the next benchmark runs.
    Screen::reset();
}
BENCHMARK(uiDrawListBuild)->Unit(benchmark::kMicrosecond);

// A press on the last shop tile: the full hit test of three canvases.
void uiPressRouting(benchmark::State& state) {
    Log::setEcho(false);
    Screen::setSize(1080, 1920);
    ViewsScene views;
    UiEventSystem events;
    // The canvas centre of a 1080 x 1920 screen is (540, 960), and the last tile sits at (300,
    // -250) from it, which gives (840, 710) with y pointing up.
    const glm::vec2 tile{540 + 300, 960 - 250};
    for (auto _ : state) {
        events.pointerDown(views.scene, 0, tile);
        // Ends the press without a release, so the next pass can start a new one with the same
        // pointer id. The measured time covers both calls.
        events.pointerCancel(0);
    }
    Screen::reset();
}
BENCHMARK(uiPressRouting)->Unit(benchmark::kMicrosecond);

// Args: width, height, and 0 for the sky alone (the baseline), 1 with the
// views over it. Texts are in the atlas after the first frame.
void uiRenderFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool withViews = state.range(2) != 0;
    Log::setEcho(false);
    // Declared before the renderers and so destroyed after them: they are made in this window's GL
    // context. The early returns below come before Screen::setSize and need no reset.
    OffscreenWindow offscreen;
    if (!offscreen.open(width, height, false)) {
        state.SkipWithError(("no GL ES 3 context: " + offscreen.error).c_str());
        return;
    }
    Window* window = offscreen.window.get();
    std::string error;
    auto renderer = Renderer::create(&error);
    auto ui = UiRenderer::create(&error);
    if (!renderer || !ui) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    // The size the window really got, which may differ from the one asked for, sets the screen,
    // the view and the UI alike.
    const glm::ivec2 drawable = window->drawableSize();
    Screen::setSize(drawable.x, drawable.y);
    ViewsScene views;
    RenderView view;
    view.targetSize = drawable;
    const RenderList empty;
    for (auto _ : state) {
        renderer->render(view, empty);  // the sky under the views
        if (withViews) ui->renderAll(views.scene, drawable);
        renderer->finish();
        window->swapBuffers();
    }
    // Read after the loop. In the baseline runs renderAll was never called, so there these
    // describe a UiRenderer that has drawn nothing.
    state.counters["quads"] = ui->stats().quads;
    state.counters["drawCalls"] = ui->stats().drawCalls;
    state.counters["textLayouts"] = static_cast<double>(ui->stats().textLayouts);
    Screen::reset();
}
// Real time is used because drawing may run on the GPU or in driver threads, which the CPU time of
// the benchmark's thread would miss. At each size, the run with 1 minus the run with 0 is the cost
// of the views.
BENCHMARK(uiRenderFrame)
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a changed text costs once: shaping, wrapping and drawing its glyphs.
void uiTextLayoutOnce(benchmark::State& state) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.ready()) {
        state.SkipWithError("no fonts");
        return;
    }
    TextLayout::Request request;
    request.text = LONG_TEXT;
    request.language = "en";
    request.pixelSize = static_cast<int>(state.range(0));
    // The width of the shop's long text box, so the run with Arg(24) repeats the size and width
    // used there.
    request.wrapWidth = 1000;
    TextLayout::Result result;
    TextBitmap bitmap;
    for (auto _ : state) {
        // rasterize draws from the result that layout fills, so the two must stay in this order.
        // Both outputs are reused from pass to pass.
        TextLayout::layout(fonts, request, result);
        TextLayout::rasterize(fonts, request.text, false, result, bitmap);
        benchmark::DoNotOptimize(bitmap.coverage.data());
    }
    state.counters["lines"] = result.lineCount;
}
BENCHMARK(uiTextLayoutOnce)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

}  // namespace
