/*
 * Keeps a panel anchored to the part of the screen reported as the safe area. awake looks up the
 * panel and applies the area at once; update then compares it with the last one applied and does
 * further work only on a change.
 */
#include "game/views/SafeAreaScript.h"

#include "engine/ui/RectTransform.h"
#include "game/core/Helper.h"

#include <charconv>
#include <string>

namespace Skyling::Views {

namespace {

// Gives the shortest text that reads back as the same float, so 44.0 is logged as 44.
std::string number(float value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace

void SafeAreaScript::awake() {
    Panel = getComponent<Engine::RectTransform>();
    Refresh();
}

void SafeAreaScript::update() {
    Refresh();
}

Engine::Screen::Rect SafeAreaScript::GetSafeArea() const {
    return Engine::Screen::safeArea();
}

void SafeAreaScript::Refresh() {
    const Engine::Screen::Rect safeArea = GetSafeArea();
    if (safeArea != LastSafeArea) ApplySafeArea(safeArea);
}

void SafeAreaScript::ApplySafeArea(const Engine::Screen::Rect& r) {
    // Stored before the panel is checked, so an object without a panel logs a change once and not
    // every frame.
    LastSafeArea = r;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Anchors are fractions of the screen. On 1000 by 2000, an area at x 0, y 100, 1000 wide and
    // 1800 high gives (0, 0.05) and (1, 0.95).
    if (Panel)
        Panel->setAnchors({r.x / width, r.y / height}, {(r.x + r.width) / width, (r.y + r.height) / height});
    Helper::Log("New safe area applied to " + name() + ": x=" + number(r.x) + ", y=" + number(r.y) +
                ", w=" + number(r.width) + ", h=" + number(r.height) + " on full extents w=" +
                std::to_string(Engine::Screen::width()) + ", h=" + std::to_string(Engine::Screen::height()));
}

}  // namespace Skyling::Views
