#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// UTF-8 decoding for text layout.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // The code point at `offset`, advancing `offset` past it. A malformed
    // sequence reads as U+FFFD and advances one byte.
    static char32_t next(std::string_view text, size_t& offset);
};

}  // namespace Engine
