#pragma once

#include <functional>
#include <string>
#include <string_view>

// The game's one diagnostic log operation and the Base64 decoder for the
// stored web links.
class Helper {
public:
    using ConsoleSink = std::function<void(const std::string&)>;

    // Writes the message unchanged to the engine log, then hands it to the
    // on-screen console when one is hooked up.
    static void Log(const std::string& message);

    // The debug console hooks itself up here; an empty function unhooks it.
    // A message logged from inside the sink reaches the engine log only.
    static void setConsoleSink(ConsoleSink sink);

    // Decodes RFC 4648 Base64 (standard alphabet, '=' filling the last group)
    // to bytes, returned as UTF-8 text. Throws std::invalid_argument saying
    // where and what for malformed text: a length that is not a multiple of 4,
    // a character outside the alphabet, misplaced or surplus '=', or non-zero
    // bits left over in the last group.
    static std::string base64decode(std::string_view base64EncodedData);

    // Whether base64decode accepts the text; usable at compile time.
    static constexpr bool isBase64(std::string_view text) {
        if (text.size() % 4 != 0) return false;
        size_t padding = 0;
        if (!text.empty() && text.back() == '=')
            padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
        const size_t dataEnd = text.size() - padding;
        for (size_t i = 0; i < dataEnd; ++i) {
            if (base64Value(text[i]) < 0) return false;
        }
        if (padding == 0 || dataEnd == 0) return padding == 0;
        if (padding == 2 && text[text.size() - 3] == '=') return false;
        // The bits after the last whole byte must be zero.
        const int last = base64Value(text[dataEnd - 1]);
        return padding == 1 ? (last & 0x03) == 0 : (last & 0x0F) == 0;
    }

    // The 6-bit value of a Base64 character, or -1.
    static constexpr int base64Value(char c) {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    }
};
