#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// One line of an input script.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        TouchDown,
        TouchMove,
        TouchUp,
        Drag,
        Tap,
        Swipe,
        Pause,
        Resume,
        Dump,
        BotOn,
        BotOff,
        ExpectScene
    };
    Kind kind;
    int line = 0;
    double seconds = 0;    // wait, drag
    long long frames = 0;  // frames
    float x = 0, y = 50;   // touch (percent of the screen)
    float x2 = 0;          // drag end
    std::string text;      // tap target, dump file, scene, swipe control
    int page = 0;          // swipe
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a script: one command a line, '#' starts a comment. Every error names
// the source and the line.
std::vector<ScriptCommand> parseInputScript(const std::string& text, const std::string& sourceName);
