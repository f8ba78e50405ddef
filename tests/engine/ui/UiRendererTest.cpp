#include "engine/ui/UiRenderer.h"

#include "UiTestScene.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;

namespace {

struct Sample {
    const char* language;
    const char* text;
};

// Every script the game shows, with the marks that go wrong first: Thai
// vowels and tone marks above and below, Vietnamese stacked diacritics.
constexpr Sample SAMPLES[] = {
    {"en", "HOLD TO PLAY"},
    {"ru", "Удерживайте, чтобы играть"},
    {"el", "Κρατήστε για να παίξετε"},
    {"th", "กดค้างเพื่อเล่น ผ่านด่าน 7 แล้ว"},
    {"zh", "按住开始游戏 第 7 关"},
    {"tw", "按住開始遊戲 第 7 關"},
    {"vi", "Giữ để chơi — Tiếng Việt"},
    {"cs", "Podržte pro hraní · Česky ěščřžýáíé"},
};

class UiRendererTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    void SetUp() override {
        if (!offscreen.open(WIDTH, HEIGHT))
            GTEST_SKIP() << "no OpenGL ES 3.0 context on the offscreen video driver: " << offscreen.error;
        drawable = offscreen.window->drawableSize();
        ui = std::make_unique<UiTestScene>(drawable.x, drawable.y);
        std::string error;
        renderer = Renderer::create(&error);
        ASSERT_NE(renderer, nullptr) << error;
        uiRenderer = UiRenderer::create(&error);
        ASSERT_NE(uiRenderer, nullptr) << error;
    }
    void TearDown() override {
        uiRenderer.reset();
        renderer.reset();
        ui.reset();
    }

    PixelImage draw() {
        RenderView view;
        view.targetSize = drawable;
        view.camera.worldPosition = {0, 0, -5};
        renderer->render(view, RenderList{});  // the sky, as under the 3-D scene
        uiRenderer->renderAll(ui->scene, drawable);
        PixelImage image;
        EXPECT_TRUE(renderer->readPixels(image));
        return image;
    }

    // A reference position (1080 x 1920 canvas, from its centre) as a pixel of the image (top row first).
    glm::ivec2 pixelAt(glm::vec2 fromCentre) const {
        const float s = static_cast<float>(drawable.x) / 1080.0f;
        return {static_cast<int>((540.0f + fromCentre.x) * s),
                static_cast<int>(drawable.y - (960.0f + fromCentre.y) * s)};
    }

    Node* image(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size, UiShape shape,
                Color32 colour) {
        Node* n = ui->box(parent, name, at, size);
        auto* i = n->addComponent<UiImage>();
        i->shape = shape;
        i->color = colour;
        i->cornerRadius = 60;
        return n;
    }
    UiText* text(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size, const char* content,
                 const char* language, Color32 colour, float fontSize = 44) {
        Node* n = ui->box(parent, name, at, size);
        auto* t = n->addComponent<UiText>();
        t->setText(content);
        t->language = language;
        t->color = colour;
        t->fontSize = fontSize;
        return t;
    }

    static bool near(glm::u8vec4 p, Color32 c, int tolerance = 24) {
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
               std::abs(p.b - c.b) <= tolerance;
    }

    OffscreenWindow offscreen;
    glm::ivec2 drawable{0};
    std::unique_ptr<UiTestScene> ui;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiRenderer> uiRenderer;
};

TEST_F(UiRendererTest, ACanvasWithARoundedButtonAndTextsInEveryScript) {
    const Color32 backdrop{24, 32, 64, 255}, orange{250, 140, 20, 255}, white{255, 255, 255, 255};
    const Color32 ink{255, 230, 120, 255}, red{220, 20, 30, 255};
    Node* canvas = ui->canvas("view", 1);
    Node* back = ui->fill(canvas, "backdrop");
    back->addComponent<UiImage>()->color = backdrop;
    Node* button = image(canvas, "playButton", {0, 640}, {640, 180}, UiShape::RoundedRect, orange);
    button->addComponent<UiButton>()->operation = "onPlay";
    text(button, "label", {0, 0}, {640, 180}, "PLAY", "en", white, 72)->bold = true;
    float y = 420;
    for (const Sample& s : SAMPLES) {
        text(canvas, s.language, {0, y}, {1040, 110}, s.text, s.language, ink);
        y -= 120;
    }
    const UiShape icons[] = {UiShape::Check, UiShape::Lock,  UiShape::Coin, UiShape::Gear,  UiShape::Cart,
                             UiShape::Star,  UiShape::Heart, UiShape::Play, UiShape::Close, UiShape::Video};
    for (int i = 0; i < 10; ++i)
        image(canvas, "icon" + std::to_string(i), {-486.0f + i * 108.0f, -640}, {96, 96}, icons[i], white);
    image(canvas, "circle", {-300, -820}, {160, 160}, UiShape::Circle, orange);
    image(canvas, "frame", {0, -820}, {260, 160}, UiShape::RoundedRect, white)
        ->getComponent<UiImage>()
        ->outlineWidth = 10;
    // A canvas above covers a corner of the button.
    Node* top = ui->canvas("top", 10);
    image(top, "cover", {300, 720}, {120, 120}, UiShape::Rect, red);

    const PixelImage shot = draw();
    std::string why;
    ASSERT_TRUE(Screenshot::writePng("/tmp/ui-test.png", shot, &why)) << why;

    // The button's face, its rounded corner and the backdrop around it.
    const glm::ivec2 face = pixelAt({-250, 640});
    EXPECT_TRUE(near(shot.pixel(face.x, face.y), orange)) << "button face";
    const glm::ivec2 corner = pixelAt({-316, 636 - 86});  // inside the box, outside the rounding
    EXPECT_TRUE(near(shot.pixel(corner.x, corner.y), backdrop)) << "rounded corner";
    const glm::ivec2 beside = pixelAt({-400, 640});
    EXPECT_TRUE(near(shot.pixel(beside.x, beside.y), backdrop)) << "backdrop";
    const glm::ivec2 covered = pixelAt({300, 720});
    EXPECT_TRUE(near(shot.pixel(covered.x, covered.y), red)) << "the higher canvas is drawn on top";
    const glm::ivec2 ringInside = pixelAt({0, -820});
    EXPECT_TRUE(near(shot.pixel(ringInside.x, ringInside.y), backdrop)) << "an outline is hollow";
    const glm::ivec2 ring = pixelAt({-128, -820});
    EXPECT_TRUE(near(shot.pixel(ring.x, ring.y), white)) << "an outline";

    // Every text left ink of its colour in its row, centred.
    float rowY = 420;
    for (const Sample& s : SAMPLES) {
        const glm::ivec2 a = pixelAt({-520, rowY + 55}), b = pixelAt({520, rowY - 55});
        int inked = 0, left = shot.width, right = 0;
        for (int py = a.y; py < b.y; ++py) {
            for (int px = a.x; px < b.x; ++px) {
                if (near(shot.pixel(px, py), ink, 40)) {
                    ++inked;
                    left = std::min(left, px);
                    right = std::max(right, px);
                }
            }
        }
        EXPECT_GT(inked, 150) << s.language << ": " << s.text;
        EXPECT_NEAR((left + right) / 2.0f, shot.width / 2.0f, shot.width * 0.05f)
            << s.language << " is centred";
        rowY -= 120;
    }
    // The label is white on orange, inside the button.
    const glm::ivec2 la = pixelAt({-200, 700}), lb = pixelAt({200, 580});
    int labelInk = 0;
    for (int py = la.y; py < lb.y; ++py)
        for (int px = la.x; px < lb.x; ++px) labelInk += near(shot.pixel(px, py), white, 30);
    EXPECT_GT(labelInk, 300);
    // Plain rectangles, shapes, glyphs, and the plain cover that must stay above the button.
    EXPECT_EQ(uiRenderer->stats().drawCalls, 4);
}

// Big rounded shapes are drawn as their rim and their inside, and upright
// items are cut to a clip on the CPU: neither may show a seam or a cut.
TEST_F(UiRendererTest, BigShapesAndClippedItemsDrawWhole) {
    const Color32 backdrop{24, 32, 64, 255}, veil{250, 250, 250, 128}, white{255, 255, 255, 255};
    const Color32 green{40, 200, 60, 255};
    Node* canvas = ui->canvas("view");
    ui->fill(canvas, "backdrop")->addComponent<UiImage>()->color = backdrop;
    image(canvas, "veil", {-260, 500}, {460, 600}, UiShape::RoundedRect, veil);
    image(canvas, "frame", {260, 500}, {460, 600}, UiShape::RoundedRect, white)
        ->getComponent<UiImage>()
        ->outlineWidth = 12;
    // A paged area clips what it holds: an upright and a turned rectangle cross its sides.
    Node* area = ui->box(canvas, "area", {0, -400}, {600, 400});
    area->addComponent<ScrollSnap>();
    image(area, "upright", {-300, 0}, {300, 200}, UiShape::Rect, green);
    image(area, "turned", {300, 0}, {300, 200}, UiShape::Rect, green)
        ->setLocalEulerAngles({0.0f, 0.0f, 30.0f});

    const PixelImage shot = draw();
    auto at = [&](glm::vec2 p) {
        const glm::ivec2 q = pixelAt(p);
        return shot.pixel(q.x, q.y);
    };

    // The translucent face is one colour everywhere inside its rim.
    const glm::u8vec4 face = at({-260, 500});
    EXPECT_FALSE(near(face, backdrop, 40)) << "the veil is drawn";
    for (float x = -460; x <= -60; x += 7)
        for (float y = 230; y <= 770; y += 7) ASSERT_EQ(at({x, y}), face) << "veil at " << x << ", " << y;
    EXPECT_TRUE(near(at({-486, 796}), backdrop, 0)) << "the veil's rounded corner";
    // The outline is hollow and whole.
    for (float x = 60; x <= 460; x += 7)
        for (float y = 230; y <= 770; y += 7) ASSERT_TRUE(near(at({x, y}), backdrop, 0)) << x << ", " << y;
    EXPECT_TRUE(near(at({260, 795}), white)) << "the outline's top";
    EXPECT_TRUE(near(at({36, 500}), white)) << "the outline's side";

    // Both rectangles stop at the area's sides.
    EXPECT_TRUE(near(at({-250, -400}), green)) << "upright, inside";
    EXPECT_TRUE(near(at({-320, -400}), backdrop, 0)) << "upright, cut";
    EXPECT_TRUE(near(at({280, -400}), green)) << "turned, inside";
    EXPECT_TRUE(near(at({320, -400}), backdrop, 0)) << "turned, cut";
}

// What an opaque card hides of the dim under it is left out, and the picture
// is the one a card a hair short of opaque (which hides nothing) gives: no
// pixel row between the dim and the card goes undimmed.
TEST_F(UiRendererTest, AnOpaqueCardHidesTheDimUnderItWithoutSeams) {
    Node* canvas = ui->canvas("view");
    ui->fill(canvas, "dim")->addComponent<UiImage>()->color = Color32{10, 16, 40, 96};
    Node* card =
        image(canvas, "card", {0, 0}, {900, 1000}, UiShape::RoundedRect, Color32{255, 255, 255, 255});
    Node* header =
        image(canvas, "header", {0, 420}, {960, 240}, UiShape::RoundedRect, Color32{20, 160, 240, 255});
    // Drawn after the card: kept whole.
    image(canvas, "bar", {0, -100}, {700, 120}, UiShape::Rect, Color32{40, 200, 60, 128});
    // Half off the card: the part beside it stays dimmed.
    Node* side = image(canvas, "side", {-450, -300}, {400, 200}, UiShape::Rect, Color32{200, 40, 40, 255});
    ui->fill(canvas, "later dim")->addComponent<UiImage>()->color = Color32{0, 0, 0, 30};

    const PixelImage cut = draw();
    const int cutQuads = uiRenderer->stats().quads;
    card->getComponent<UiImage>()->color.a = 254;
    header->getComponent<UiImage>()->color.a = 254;
    side->getComponent<UiImage>()->color.a = 254;
    const PixelImage whole = draw();
    EXPECT_GT(cutQuads, uiRenderer->stats().quads) << "the dim was cut around the card";
    ASSERT_EQ(cut.width, whole.width);
    int worst = 0;
    glm::ivec2 where{0};
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(int(cut.pixel(x, y)[c]) - int(whole.pixel(x, y)[c]));
                if (d > worst) {
                    worst = d;
                    where = {x, y};
                }
            }
    EXPECT_LE(worst, 2) << "differs at pixel " << where.x << ", " << where.y;
}

// A pressed and a disabled button are tinted; a hidden image is not drawn.
TEST_F(UiRendererTest, ButtonTintsAndHiddenImages) {
    const Color32 green{40, 200, 60, 255};
    Node* canvas = ui->canvas("view");
    Node* a = image(canvas, "a", {-300, 0}, {200, 200}, UiShape::Rect, green);
    auto* pressed = a->addComponent<UiButton>();
    Node* b = image(canvas, "b", {0, 0}, {200, 200}, UiShape::Rect, green);
    b->addComponent<UiButton>()->setInteractable(false);
    Node* c = image(canvas, "c", {300, 0}, {200, 200}, UiShape::Rect, green);
    c->getComponent<UiImage>()->setShown(false);
    pressed->setPressed(true);

    const PixelImage shot = draw();
    const glm::ivec2 pa = pixelAt({-300, 0}), pb = pixelAt({0, 0}), pc = pixelAt({300, 0});
    const glm::u8vec4 tinted = shot.pixel(pa.x, pa.y), disabled = shot.pixel(pb.x, pb.y);
    EXPECT_NEAR(tinted.g, 200 * 200 / 255, 3) << "pressed: the pressed colour times the image colour";
    EXPECT_LT(disabled.g, 200) << "disabled: dimmer and half transparent";
    EXPECT_FALSE(near(shot.pixel(pc.x, pc.y), green)) << "hidden";
}

// The text page starts low and grows as texts are added, in the middle of a
// frame too: what was placed before keeps its pixels and its place on screen.
TEST_F(UiRendererTest, TextsAndIconsDrawTheSameAfterTheirPageHasGrown) {
    const Color32 white{255, 255, 255, 255}, ink{255, 230, 120, 255};
    Node* canvas = ui->canvas("view");
    image(canvas, "star", {-300, 700}, {160, 160}, UiShape::Star, white);
    text(canvas, "title", {100, 700}, {600, 160}, "HOLD TO PLAY", "en", ink, 72);
    const PixelImage before = draw();
    const int rowsBefore = uiRenderer->stats().atlasRows;

    // Many other texts in the lower half, one frame: more than the first page holds.
    for (int i = 0; i < 120; ++i)
        text(canvas, "filler" + std::to_string(i), {0, -400}, {1040, 700},
             ("Filler text number " + std::to_string(i)).c_str(), "en", ink, 60);
    const PixelImage during = draw();
    EXPECT_GT(uiRenderer->stats().atlasRows, rowsBefore) << "the page did not grow";
    EXPECT_EQ(uiRenderer->stats().atlasPages, 1);
    const PixelImage after = draw();

    // The upper half holds only the star and the title.
    int inked = 0;
    for (int y = 0; y < HEIGHT / 2; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            ASSERT_EQ(during.pixel(x, y), before.pixel(x, y)) << "at " << x << ", " << y;
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "at " << x << ", " << y;
            inked += near(before.pixel(x, y), ink, 40) || near(before.pixel(x, y), white, 30);
        }
    }
    EXPECT_GT(inked, 1000);
}

}  // namespace
