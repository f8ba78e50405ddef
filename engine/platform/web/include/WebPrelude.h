#pragma once

// Included first in every file of the browser build. Emscripten's <limits.h>
// defines PAGE_SIZE, a name the engine uses for its own constants; taking the
// header once here, then dropping the macro, keeps it from coming back.
#include <limits.h>
#undef PAGE_SIZE

// Emscripten 3.1.6's libc++ (13) has integer std::to_chars only. The shortest
// text that reads back as the same float, as the standard one writes.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    char buffer[32];
    int length = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        length = snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (strtof(buffer, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc()};
}
}  // namespace std
