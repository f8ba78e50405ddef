#include "app/ScriptPlayer.h"

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"

#include <cmath>

namespace {
constexpr int FINGER = 0;
}

ScriptPlayer::ScriptPlayer(GameSession& session, std::vector<ScriptCommand> commands, std::string sourceName)
    : session_(session), commands_(std::move(commands)), source_(std::move(sourceName)) {}

float ScriptPlayer::px(float percent) const { return percent / 100.0f * static_cast<float>(Engine::Screen::width()); }
// Script Y is measured from the top of the screen; the engine's from the bottom.
float ScriptPlayer::py(float percent) const {
    return (1.0f - percent / 100.0f) * static_cast<float>(Engine::Screen::height());
}

bool ScriptPlayer::fail(const ScriptCommand& c, const std::string& what, int status) {
    error_ = source_ + ":" + std::to_string(c.line) + ": " + what;
    errorStatus_ = status;
    return false;
}

bool ScriptPlayer::beforeStep() {
    if (dragging_) {
        ++dragDone_;
        const float t = dragFrames_ > 0 ? static_cast<float>(dragDone_) / static_cast<float>(dragFrames_) : 1.0f;
        fingerX_ = dragFrom_ + (dragTo_ - dragFrom_) * std::min(t, 1.0f);
        Engine::Input::fingerMove(FINGER, px(fingerX_), py(fingerY_));
        if (dragDone_ >= dragFrames_) {
            dragging_ = false;
            Engine::Input::fingerUp(FINGER, px(fingerX_), py(fingerY_));
            fingerDown_ = false;
        }
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_++];
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Wait:
                framesLeft_ = std::llround(c.seconds * 60.0);
                break;
            case K::Frames:
                framesLeft_ = c.frames;
                break;
            case K::TouchDown:
                fingerX_ = c.x;
                fingerY_ = c.y;
                fingerDown_ = true;
                Engine::Input::fingerDown(FINGER, px(c.x), py(c.y));
                break;
            case K::TouchMove:
                if (!fingerDown_) return fail(c, "touch move: no finger is down", EXIT_BAD_ARGUMENT);
                fingerX_ = c.x;
                fingerY_ = c.y;
                Engine::Input::fingerMove(FINGER, px(c.x), py(c.y));
                break;
            case K::TouchUp:
                if (!fingerDown_) return fail(c, "touch up: no finger is down", EXIT_BAD_ARGUMENT);
                fingerDown_ = false;
                Engine::Input::fingerUp(FINGER, px(fingerX_), py(fingerY_));
                break;
            case K::Drag:
                fingerX_ = c.x;
                fingerY_ = 50;
                fingerDown_ = true;
                Engine::Input::fingerDown(FINGER, px(c.x), py(fingerY_));
                dragging_ = true;
                dragFrom_ = c.x;
                dragTo_ = c.x2;
                dragFrames_ = std::max<long long>(1, std::llround(c.seconds * 60.0));
                dragDone_ = 0;
                framesLeft_ = dragFrames_ + 1;  // the moves, then the lift
                break;
            case K::Tap:
            case K::Swipe:
                return fail(c, std::string(c.kind == K::Tap ? "tap " : "swipe ") + c.text +
                                   ": no view of that name is open in " + session_.runtime().sceneName(),
                            EXIT_BAD_ARGUMENT);
            case K::Pause:
                session_.runtime().setPaused(true);
                break;
            case K::Resume:
                session_.runtime().setPaused(false);
                break;
            case K::Dump: {
                std::string why;
                if (dumper_ && !dumper_(c.text, why)) return fail(c, "dump " + c.text + ": " + why, EXIT_BAD_ARGUMENT);
                break;
            }
            case K::BotOn:
                botWanted_ = true;
                break;
            case K::BotOff:
                botWanted_ = false;
                break;
            case K::ExpectScene:
                if (session_.runtime().sceneName() != c.text)
                    return fail(c, "expect-scene " + c.text + ": the loaded scene is " + session_.runtime().sceneName(),
                                EXIT_EXPECTATION);
                break;
        }
        if (framesLeft_ > 0) {
            --framesLeft_;
            return true;
        }
    }
    return true;
}
