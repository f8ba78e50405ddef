/*
 * Keeps the size and an optional safe area per context. The area is stored as given and clipped
 * against the current size at each read, so the two setters may be called in either order.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Context.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

struct ScreenState {
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    Screen::Rect safeArea{};
    bool hasSafeArea = false;
};

ScreenState& screen() {
    return Context::current().get<ScreenState>();
}

}  // namespace

int Screen::width() {
    return screen().width;
}
int Screen::height() {
    return screen().height;
}
void Screen::clearSafeArea() {
    screen().hasSafeArea = false;
}

Screen::Rect Screen::safeArea() {
    const ScreenState& s = screen();
    const Rect full{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
    if (!s.hasSafeArea) return full;
    const Rect& area = s.safeArea;
    // Clip at read time, so that a later resize cannot leave it outside.
    const float x0 = std::clamp(area.x, 0.0f, full.width);
    const float y0 = std::clamp(area.y, 0.0f, full.height);
    // With x0 as the lower bound, an area outside the screen gets width 0, not a negative one: x
    // 1200 and width 100 on a 1080 screen give x0 = x1 = 1080.
    const float x1 = std::clamp(area.x + area.width, x0, full.width);
    const float y1 = std::clamp(area.y + area.height, y0, full.height);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void Screen::setSize(int width, int height) {
    // Checked before either value is stored, so a throw leaves the old size in place.
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen size must be at least 1 x 1 pixels, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    screen().width = width;
    screen().height = height;
}

void Screen::setSafeArea(const Rect& area) {
    screen().safeArea = area;
    screen().hasSafeArea = true;
}

void Screen::reset() {
    screen() = ScreenState{};
}

}  // namespace Engine
