/*
 * Turns script text into a list of commands in the order of its lines. Each line is cut at its
 * comment, split into words at white space and matched on its first word, whose branch checks the
 * arguments and fills in the fields that command needs. The first error throws a ScriptError, so
 * the caller gets either the whole script or no commands at all. Nothing is executed here, and
 * whether a named target or scene exists is not checked.
 */
#include "app/InputScript.h"

#include <cmath>
#include <sstream>

namespace {

// Builds messages such as "run.txt:3: wait: missing seconds". It never returns, so the code after
// a check can rely on that check having passed.
[[noreturn]] void fail(const std::string& source, int line, const std::string& what) {
    throw ScriptError(source + ":" + std::to_string(line) + ": " + what);
}

// The whole word must be one finite number: "12x" stops strtod at the x, and "nan" or "1e999" fail
// isfinite.
bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::vector<ScriptCommand> parseInputScript(const std::string& text, const std::string& source) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        // Counted before empty lines are skipped, so the number matches the line as an editor
        // shows it.
        ++lineNumber;
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string& verb = w[0];
        ScriptCommand c{ScriptCommand::Kind::Wait};
        c.line = lineNumber;
        // Reads word i, where word 0 is the verb, so arguments count from 1. Both bounds are
        // themselves allowed.
        auto number = [&](size_t i, const char* what, double min, double max) {
            double v = 0;
            if (i >= w.size()) fail(source, lineNumber, verb + ": missing " + what);
            if (!parseNumber(w[i], v))
                fail(source, lineNumber, verb + ": " + what + " is not a number: " + w[i]);
            if (v < min || v > max) fail(source, lineNumber, verb + ": " + what + " out of range: " + w[i]);
            return v;
        };
        auto arity = [&](size_t min, size_t max) {
            // The verb is not an argument. The subtraction cannot wrap, because lines without
            // words were skipped above.
            if (w.size() - 1 < min || w.size() - 1 > max)
                fail(source, lineNumber,
                     verb + ": expected " + std::to_string(min) +
                         (max != min ? " to " + std::to_string(max) : "") + " argument(s)");
        };
        constexpr double BIG = 1e7;
        if (verb == "wait") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = number(1, "seconds", 0, BIG);
        } else if (verb == "frames") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Frames;
            // The upper bound, 6e8, is exact in a double and fits a long long, so the cast loses
            // nothing. "1e3" passes as 1000, "2.5" is refused.
            const double f = number(1, "frame count", 0, BIG * 60);
            if (f != std::floor(f)) fail(source, lineNumber, "frames: expected a whole number: " + w[1]);
            c.frames = static_cast<long long>(f);
        } else if (verb == "touch") {
            if (w.size() < 2) fail(source, lineNumber, "touch: expected down, move or up");
            const std::string& phase = w[1];
            if (phase == "up") {
                if (w.size() != 2) fail(source, lineNumber, "touch up: takes no position");
                c.kind = ScriptCommand::Kind::TouchUp;
            } else if (phase == "down" || phase == "move") {
                if (w.size() < 3 || w.size() > 4)
                    fail(source, lineNumber, "touch " + phase + ": expected X [Y]");
                c.kind = phase == "down" ? ScriptCommand::Kind::TouchDown : ScriptCommand::Kind::TouchMove;
                c.x = static_cast<float>(number(2, "X", -1000, 1000));
                // Without Y the command keeps its default of 50: "touch move 30" means 30, 50 and
                // does not take over the height of an earlier line.
                if (w.size() == 4) c.y = static_cast<float>(number(3, "Y", -1000, 1000));
            } else {
                fail(source, lineNumber, "touch: expected down, move or up, got " + phase);
            }
        } else if (verb == "drag") {
            arity(3, 3);
            c.kind = ScriptCommand::Kind::Drag;
            c.x = static_cast<float>(number(1, "X1", -1000, 1000));
            c.x2 = static_cast<float>(number(2, "X2", -1000, 1000));
            c.seconds = number(3, "seconds", 0, BIG);
        } else if (verb == "tap") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Tap;
            c.text = w[1];
        } else if (verb == "swipe") {
            arity(2, 2);
            c.kind = ScriptCommand::Kind::Swipe;
            c.text = w[1];
            // Only the presence of a dot is checked; the name stays whole in text for whoever runs
            // the command.
            if (c.text.find('.') == std::string::npos)
                fail(source, lineNumber, "swipe: expected VIEW.CONTROL PAGE");
            const double page = number(2, "page", 0, 1000);
            if (page != std::floor(page)) fail(source, lineNumber, "swipe: the page is a whole number");
            c.page = static_cast<int>(page);
        } else if (verb == "pause" || verb == "resume") {
            arity(0, 0);
            c.kind = verb == "pause" ? ScriptCommand::Kind::Pause : ScriptCommand::Kind::Resume;
        } else if (verb == "dump") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Dump;
            c.text = w[1];
        } else if (verb == "bot") {
            arity(1, 1);
            if (w[1] != "on" && w[1] != "off") fail(source, lineNumber, "bot: expected on or off");
            c.kind = w[1] == "on" ? ScriptCommand::Kind::BotOn : ScriptCommand::Kind::BotOff;
        } else if (verb == "expect-scene") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::ExpectScene;
            c.text = w[1];
        } else {
            fail(source, lineNumber, "unknown command: " + verb);
        }
        commands.push_back(c);
    }
    return commands;
}
