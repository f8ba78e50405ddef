#include "engine/platform/Screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

int Screen::width_ = Screen::DEFAULT_WIDTH;
int Screen::height_ = Screen::DEFAULT_HEIGHT;
Screen::Rect Screen::safeArea_{};
bool Screen::hasSafeArea_ = false;

Screen::Rect Screen::safeArea() {
    const Rect full{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    if (!hasSafeArea_) return full;
    // Clip at read time, so that a later resize cannot leave it outside.
    const float x0 = std::clamp(safeArea_.x, 0.0f, full.width);
    const float y0 = std::clamp(safeArea_.y, 0.0f, full.height);
    const float x1 = std::clamp(safeArea_.x + safeArea_.width, x0, full.width);
    const float y1 = std::clamp(safeArea_.y + safeArea_.height, y0, full.height);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void Screen::setSize(int width, int height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen size must be at least 1 x 1 pixels, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    width_ = width;
    height_ = height;
}

void Screen::setSafeArea(const Rect& area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

void Screen::reset() {
    width_ = DEFAULT_WIDTH;
    height_ = DEFAULT_HEIGHT;
    hasSafeArea_ = false;
}

}  // namespace Engine
