// Bytes as an input script: every rejected script names the source and a
// line that exists, and says what is wrong there.
#include "app/InputScript.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Traps so that the fuzzer sees a crash and keeps the input that caused it.
[[noreturn]] void finding(const char* what, const std::string& message) {
    std::fprintf(stderr, "input script fuzzer: %s\n  message: %s\n", what, message.c_str());
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string source = "fuzz.txt";
    // Counts one more than the newlines, so an empty script has one line and "a\n" has two.
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    try {
        // An exception other than ScriptError is not caught below and ends the run as a crash too.
        for (const ScriptCommand& command : parseInputScript(text, source))
            if (command.line < 1 || static_cast<size_t>(command.line) > lines)
                finding("a command on a line that does not exist", "");
    } catch (const ScriptError& e) {
        const std::string message = e.what();
        const std::string prefix = source + ":";
        if (message.rfind(prefix, 0) != 0) finding("the message does not name the source", message);
        size_t end = prefix.size();
        unsigned long line = 0;
        // For "fuzz.txt:12: text" this reads 12 and leaves end on the second colon.
        while (end < message.size() && message[end] >= '0' && message[end] <= '9')
            line = line * 10 + static_cast<unsigned long>(message[end++] - '0');
        // An end that has not moved means no digits followed the source name.
        if (end == prefix.size() || line < 1 || line > lines)
            finding("the message names no line of the script", message);
        // Text must follow the colon and space, so a message that stops there is rejected as well.
        if (message.compare(end, 2, ": ") != 0 || message.size() <= end + 2)
            finding("the message says nothing of what is wrong", message);
    }
    return 0;
}
