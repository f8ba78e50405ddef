/*
 * Sends log messages to the engine log and to an optional sink, and decodes Base64 strictly. Log()
 * and setConsoleSink() share one hook held in the engine context. The decoder keeps no state and
 * reports bad text by throwing through malformed().
 */
#include "game/core/Helper.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace {

struct ConsoleHook {
    Helper::ConsoleSink sink;
    // True while the sink runs; Log() reads it to stop a nested call.
    bool inSink = false;
};

ConsoleHook& consoleHook() {
    return Engine::Context::current().get<ConsoleHook>();
}

[[noreturn]] void malformed(std::string_view text, const std::string& what) {
    throw std::invalid_argument("base64decode: " + what + " in \"" + std::string(text) + "\"");
}

// Quotes visible ASCII and writes other bytes in hex, so a space becomes "byte 0x20". The unsigned
// cast keeps bytes from 0x80 up from giving a negative index into HEX.
std::string describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F) return std::string("'") + c + "'";
    static constexpr char HEX[] = "0123456789ABCDEF";
    return std::string("byte 0x") + HEX[byte >> 4] + HEX[byte & 0x0F];
}

}  // namespace

void Helper::Log(const std::string& message) {
    Engine::Log::info(message);
    auto& hook = consoleHook();
    // A sink that logs would otherwise recurse without end.
    if (!hook.sink || hook.inSink) return;
    hook.inSink = true;
    try {
        hook.sink(message);
    } catch (...) {
        // Without this reset, one throwing sink would shut out all later messages.
        hook.inSink = false;
        throw;
    }
    hook.inSink = false;
}

void Helper::setConsoleSink(ConsoleSink sink) {
    consoleHook().sink = std::move(sink);
}

std::string Helper::base64decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        malformed(text, "length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) malformed(text, "more than two '=' at the end");
    const size_t dataEnd = text.size() - padding;

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    for (size_t i = 0; i < dataEnd; ++i) {
        const int value = base64Value(text[i]);
        if (value < 0) {
            const std::string what = text[i] == '=' ? std::string("'=' before the end")
                                                    : describe(text[i]) + " outside the Base64 alphabet";
            malformed(text, what + " at position " + std::to_string(i));
        }
        // Each character adds six bits, and a byte is taken as soon as eight are waiting. "TQ=="
        // gives 19 and 16, twelve bits: the first eight make 0x4D ("M") and four zero bits remain.
        // "TR==" leaves 0001 and is rejected below.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    // A padded group has 2 (one '=') or 4 (two) bits left that must be zero;
    // otherwise the text was not made by an encoder, or it was cut.
    if ((bits & ((1u << bitCount) - 1)) != 0) {
        malformed(text, "non-zero bits after the last byte at position " + std::to_string(dataEnd - 1));
    }
    return bytes;
}
