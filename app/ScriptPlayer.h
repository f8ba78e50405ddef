#pragma once

#include "app/InputScript.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

class GameSession;

// Runs an input script against the session, one fixed step at a time.
class ScriptPlayer {
public:
    ScriptPlayer(GameSession& session, std::vector<ScriptCommand> commands, std::string sourceName);

    // Carries out every command that takes no time, and feeds this step's
    // touches. Returns false when a command failed (see error()).
    bool beforeStep();
    bool done() const { return next_ >= commands_.size() && framesLeft_ == 0; }
    const std::string& error() const { return error_; }
    int errorStatus() const { return errorStatus_; }

    // Set by bot on / bot off lines.
    bool botWanted() const { return botWanted_; }
    // Writes a dump for a dump line; false with a message when it cannot.
    using Dumper = std::function<bool(const std::string& file, std::string& error)>;
    void setDumper(Dumper dumper) { dumper_ = std::move(dumper); }

private:
    // The step of a tap or drag under way: the tap's lift, the drag's next move.
    void continueGesture();
    // One command; false when it failed.
    bool run(const ScriptCommand& c);
    bool touchDown(const ScriptCommand& c);
    bool touchMove(const ScriptCommand& c);
    bool touchUp(const ScriptCommand& c);
    bool drag(const ScriptCommand& c);
    bool tap(const ScriptCommand& c);
    bool swipe(const ScriptCommand& c);
    bool dump(const ScriptCommand& c);
    bool expectScene(const ScriptCommand& c);
    bool fail(const ScriptCommand& c, const std::string& what, int status);
    float px(float percent) const;
    float py(float percent) const;

    GameSession& session_;
    std::vector<ScriptCommand> commands_;
    std::string source_;
    size_t next_ = 0;
    long long framesLeft_ = 0;  // steps the current command still takes
    // A tap in progress: the finger goes up on the next step.
    bool tapping_ = false;
    glm::vec2 tapPoint_{0.0f};
    // A drag in progress.
    bool dragging_ = false;
    float dragFrom_ = 0, dragTo_ = 0;
    bool pixelDrag_ = false;  // swipe: dragFrom_/dragTo_ are x pixels, fingerY_ a y pixel
    long long dragFrames_ = 0, dragDone_ = 0;
    float fingerX_ = 50, fingerY_ = 50;
    bool fingerDown_ = false;
    bool botWanted_ = false;
    Dumper dumper_;
    std::string error_;
    int errorStatus_ = 0;
};
