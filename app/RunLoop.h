#pragma once

#include "app/AutoplayBot.h"
#include "app/ScriptPlayer.h"

#include <memory>
#include <string>

class GameSession;

// What both runners do around each fixed step: the input script, the bot, the
// time limit and the dumps.
class RunLoop {
public:
    // Interactive (the window): without a script, a bot or a time limit the
    // run goes on until the player quits.
    explicit RunLoop(GameSession& session, bool interactive = false);
    // Reads the script. False (with status()) on a bad script.
    bool prepare(std::string& message);
    // False when the run must end now (an error; see status()).
    bool beforeStep();
    void afterStep();
    bool finished() const;
    // Ends the run at the signal's request: finish() then writes the dump and
    // returns 128 + the signal.
    void stop(int signal);
    // Writes the final dump, prints errors; returns the exit status.
    int finish();
    int status() const { return status_; }
    const AutoplayBot& bot() const { return bot_; }

private:
    GameSession& session_;
    std::unique_ptr<ScriptPlayer> script_;
    AutoplayBot bot_;
    bool botWasOn_ = false;
    bool interactive_ = false;
    long long steps_ = 0;
    long long limit_ = -1;
    int status_ = 0;
    std::string error_;
    int scenesAtLastLevelEnd_ = -1;
    int levelsSeen_ = 0;
    double levelStartTime_ = 0;
    bool botTimedOut_ = false;
};
