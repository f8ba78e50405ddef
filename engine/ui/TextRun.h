#pragma once

#include "engine/ui/FontFace.h"

#include <cstdint>

namespace Engine {

// A stretch of a text drawn in one font: bytes [begin, end) of the UTF-8.
struct TextRun {
    uint32_t begin = 0;
    uint32_t end = 0;
    FontFace face = FontFace::Sans;

    friend constexpr bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace Engine
