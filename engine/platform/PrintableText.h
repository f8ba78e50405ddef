#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Stored texts can hold anything (broken UTF-8, control bytes, megabytes).
// This gives a short, valid-UTF-8 rendering of one for a log line: valid
// UTF-8 is kept, '"' and '\' are escaped, other bytes become \xNN, and a text
// longer than maxBytes is cut and says how long it was.
std::string printableText(std::string_view text, std::size_t maxBytes = 64);

}  // namespace Engine
