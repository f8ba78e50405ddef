/*
 * Decides what happens around each game step and when the run ends. The caller runs prepare()
 * once, then repeats finished(), beforeStep(), the session's step and afterStep(), and closes with
 * finish(). Errors met on the way are kept in error_ and status_, and finish() reports them and
 * turns them into the exit status.
 */
#include "app/RunLoop.h"

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
// A bot level that has not ended after this much game time is given up.
constexpr double BOT_LEVEL_TIMEOUT_SECONDS = 300.0;
}  // namespace

RunLoop::RunLoop(GameSession& session, bool interactive)
    : session_(session), bot_(session), interactive_(interactive) {
    const RunOptions& o = session.options();
    // A limit of -1 means none. Seconds win when both are given, at 60 steps each: 2.5 s gives 150
    // steps.
    if (o.frames) limit_ = *o.frames;
    if (o.seconds) limit_ = std::llround(*o.seconds * 60.0);
}

bool RunLoop::prepare(std::string& message) {
    const RunOptions& o = session_.options();
    if (o.script.empty()) return true;
    std::string text;
    if (o.script == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        text = buffer.str();
    } else {
        std::ifstream in(o.script, std::ios::binary);
        if (!in) {
            message = "--script " + o.script + ": cannot be read";
            status_ = EXIT_BAD_ARGUMENT;
            return false;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    try {
        script_ = std::make_unique<ScriptPlayer>(session_,
                                                 parseInputScript(text, o.script == "-" ? "stdin" : o.script),
                                                 o.script == "-" ? "stdin" : o.script);
    } catch (const ScriptError& e) {
        message = e.what();
        status_ = EXIT_BAD_ARGUMENT;
        return false;
    }
    // The callback holds this object's address, so the loop must stay in place while the script
    // lives. The bot's results are read when a dump is made, not now.
    script_->setDumper([this](const std::string& file, std::string& error) {
        return writeStateDump(session_, bot_.results(), file, error);
    });
    return true;
}

bool RunLoop::beforeStep() {
    if (!session_.fatalContentError().empty()) {
        error_ = session_.fatalContentError();
        status_ = EXIT_CONTENT;
        return false;
    }
    if (script_ && !script_->beforeStep()) {
        error_ = script_->error();
        status_ = script_->errorStatus();
        return false;
    }
    // Asked after the script has had its turn, so a bot command it has just carried out counts for
    // this very step.
    const bool botOn = session_.options().bot || (script_ && script_->botWanted());
    if (botOn)
        bot_.beforeStep();
    else if (botWasOn_)
        bot_.release();
    botWasOn_ = botOn;
    return true;
}

void RunLoop::afterStep() {
    ++steps_;
    if (!botWasOn_) return;
    bot_.afterStep();
    // Each level that ends restarts the timeout and notes the scene count, which finished()
    // compares to see whether another scene has loaded since.
    if (bot_.levelsEnded() != levelsSeen_) {
        levelsSeen_ = bot_.levelsEnded();
        scenesAtLastLevelEnd_ = session_.runtime().scenesLoaded();
        levelStartTime_ = Engine::Time::time();
    }
    if (Engine::Time::time() - levelStartTime_ > BOT_LEVEL_TIMEOUT_SECONDS) {
        botTimedOut_ = true;
        error_ = "the bot's level did not end within " +
                 std::to_string(static_cast<int>(BOT_LEVEL_TIMEOUT_SECONDS)) + " s of game time";
    }
}

bool RunLoop::finished() const {
    if (status_ != 0 || botTimedOut_) return true;
    // With a limit, only the step count decides: a script that is done or a bot that has played
    // its levels does not end the run sooner.
    if (limit_ >= 0) return steps_ >= limit_;
    const bool botOn = session_.options().bot || (script_ && script_->botWanted());
    if (interactive_ && !script_ && !botOn) return false;
    const bool scriptDone = !script_ || script_->done();
    if (!scriptDone) return false;
    if (!botOn) return true;
    if (bot_.levelsEnded() < session_.options().levels) return false;
    // The scene after the last level has been loaded and has started, or
    // nothing follows it.
    return bot_.stalled() || (session_.runtime().scenesLoaded() != scenesAtLastLevelEnd_ && session_.model());
}

void RunLoop::stop(int signal) {
    Engine::Log::info("Stopped by signal " + std::to_string(signal) + " after " + std::to_string(steps_) +
                      " steps");
    // The usual shell convention: signal 15 gives 143.
    status_ = 128 + signal;
}

int RunLoop::finish() {
    if (!error_.empty()) {
        std::fprintf(stderr, "skyling: %s\n", error_.c_str());
        Engine::Log::error(error_);
        // A bot timeout sets an error but no status, so it becomes 1 here.
        if (status_ == 0) status_ = 1;
    }
    const std::string& dump = session_.options().dumpState;
    if (!dump.empty()) {
        std::string why;
        if (!writeStateDump(session_, bot_.results(), dump, why)) {
            std::fprintf(stderr, "skyling: %s\n", why.c_str());
            // A failed dump does not replace a status that already tells of an earlier problem.
            if (status_ == 0) status_ = EXIT_BAD_ARGUMENT;
        }
    }
    return status_;
}
