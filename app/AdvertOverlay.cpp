/*
 * Paints a full-screen advert while the shared advert service reports one showing, and does
 * nothing otherwise. Rectangles are worked out in pixels from the top left, turned into draw items
 * with y pointing up, gathered in one list and rendered together. The text goes on afterwards
 * through the separate label interface, so a null one costs the words but not the shapes.
 */
#include "app/AdvertOverlay.h"

#include "engine/platform/LocalAdService.h"
#include "engine/render/DebugUi.h"
#include "engine/render/LabelStyle.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <string>

namespace {

// An item from a rectangle in pixels from the top left of the screen.
Engine::UiDrawItem item(Engine::UiDrawItem::Kind kind, Engine::UiShape shape, glm::vec2 topLeft,
                        glm::vec2 size, glm::ivec2 drawable, glm::vec4 colour, float radius = 0.0f) {
    Engine::UiDrawItem d;
    d.kind = kind;
    d.shape = shape;
    // The draw item wants its centre with y measured from the bottom. With a drawable 1000 high, a
    // box at y 100 and 200 tall gets its centre at 1000 - 200 = 800.
    d.centre = {topLeft.x + size.x * 0.5f, static_cast<float>(drawable.y) - (topLeft.y + size.y * 0.5f)};
    d.axisX = {size.x * 0.5f, 0.0f};
    d.axisY = {0.0f, size.y * 0.5f};
    d.clip = {0.0f, 0.0f, static_cast<float>(drawable.x), static_cast<float>(drawable.y)};
    d.colour = colour;
    d.cornerRadius = radius;
    return d;
}

}  // namespace

void drawAdvertOverlay(Engine::UiRenderer& ui, Engine::DebugUi* labels, glm::ivec2 drawable) {
    const Engine::LocalAdService& ad = Engine::LocalAdService::shared();
    if (!ad.showing()) return;
    static Engine::UiDrawList list;
    // The list outlives the call, so without this the previous frame's items would be drawn again.
    list.items.clear();
    const glm::vec2 screen(drawable);
    using K = Engine::UiDrawItem::Kind;
    list.items.push_back(
        item(K::Shape, Engine::UiShape::Rect, {0, 0}, screen, drawable, {0.06f, 0.07f, 0.12f, 0.97f}));
    const glm::vec2 card(screen.x * 0.8f, screen.y * 0.3f);
    list.items.push_back(item(K::Shape, Engine::UiShape::RoundedRect, (screen - card) * 0.5f, card, drawable,
                              {0.98f, 0.62f, 0.16f, 1.0f}, screen.x * 0.04f));
    const float icon = screen.x * 0.22f;
    list.items.push_back(item(K::Icon, Engine::UiShape::Video, {(screen.x - icon) * 0.5f, screen.y * 0.37f},
                              {icon, icon}, drawable, {1, 1, 1, 1}));
    const auto area = Engine::LocalAdService::CLOSE_BUTTON_AREA;
    const glm::vec2 closeAt(area.x * screen.x, area.y * screen.y),
        closeSize(area.width * screen.x, area.height * screen.y);
    if (ad.canClose()) {
        // The largest square that fits the close area, centred in it: an area of 100 by 60 gives a
        // side of 60, moved 20 to the right.
        const float side = std::min(closeSize.x, closeSize.y);
        const glm::vec2 square(side, side), at = closeAt + (closeSize - square) * 0.5f;
        list.items.push_back(item(K::Shape, Engine::UiShape::Circle, at, square, drawable, {1, 1, 1, 0.9f}));
        list.items.push_back(item(K::Icon, Engine::UiShape::Close, at + square * 0.2f, square * 0.6f,
                                  drawable, {0.1f, 0.1f, 0.15f, 1}));
    }
    ui.render(list, drawable);
    if (labels) {
        Engine::LabelStyle style;
        style.fontSize = screen.y * 0.03f;
        style.colour = {1, 1, 1, 1};
        style.alignment = Engine::TextAlignment::MiddleCenter;
        // Rounding up keeps the countdown from reading 0 while time remains: 0.2 seconds left
        // shows as 1.
        const std::string text =
            ad.canClose()
                ? "Reward earned"
                : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad.secondsLeft()))) + " s";
        labels->label(text, Engine::ScreenRect{0, screen.y * 0.55f, screen.x, screen.y * 0.06f}, style);
    }
}
