#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// What a UiImage draws. Rect, RoundedRect and Circle fill (or outline) the
// element's rectangle; a circle in a rectangle that is not square is a pill.
// The icons are drawn procedurally, in one colour, in the largest square
// centred in the rectangle.
enum class UiShape : uint8_t {
    Rect,
    RoundedRect,
    Circle,
    // Icons, in the order of their cells in the icon atlas.
    Check,
    Lock,
    Coin,
    Gear,
    Cart,
    Bag,
    Star,
    Play,
    Close,
    Video,
    Camera,
    Heart,
    Person,
    Note,
    Shield,
    Restart,
    Plus,
    Arrow,
    Vibrate,
    Gem,
    Balloon,
};

class UiShapes {
public:
    static constexpr std::array<std::string_view, 24> NAMES{
        "rect", "roundedRect", "circle",  "check", "lock",  "coin",    "gear",  "cart",
        "bag",  "star",        "play",    "close", "video", "camera",  "heart", "person",
        "note", "shield",      "restart", "plus",  "arrow", "vibrate", "gem",   "balloon"};
    static constexpr int FIRST_ICON = static_cast<int>(UiShape::Check);
    static constexpr int ICON_COUNT = static_cast<int>(NAMES.size()) - FIRST_ICON;

    static constexpr bool isIcon(UiShape shape) { return static_cast<int>(shape) >= FIRST_ICON; }
    static constexpr int iconIndex(UiShape shape) { return static_cast<int>(shape) - FIRST_ICON; }
    static constexpr std::string_view name(UiShape shape) { return NAMES[static_cast<size_t>(shape)]; }
    static constexpr std::optional<UiShape> find(std::string_view name) {
        for (size_t i = 0; i < NAMES.size(); ++i)
            if (NAMES[i] == name) return static_cast<UiShape>(i);
        return std::nullopt;
    }
};

}  // namespace Engine
