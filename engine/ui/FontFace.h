#pragma once

#include <cstdint>

namespace Engine {

// The font families UI text is drawn in; each in regular and bold.
enum class FontFace : uint8_t {
    Sans,            // Noto Sans: Latin, Greek, Cyrillic, Vietnamese
    Thai,            // Noto Sans Thai (no ASCII)
    CjkSimplified,   // Noto Sans CJK SC
    CjkTraditional,  // Noto Sans CJK TC
    Symbols,         // Noto Sans Symbols, for what the others lack
};

inline constexpr int FONT_FACE_COUNT = 5;

}  // namespace Engine
