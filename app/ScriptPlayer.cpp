/*
 * Plays a list of script commands as input for the session, one step at a time. Each call to
 * beforeStep() first moves on a gesture under way, then runs commands until one takes steps or
 * fails. A command leaves its length in framesLeft_, which holds back the next one, and a gesture
 * leaves its path in the tap and drag fields, which later calls turn into finger moves and a lift.
 * All touches share a single finger.
 */
#include "app/ScriptPlayer.h"

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "app/UiTargets.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int FINGER = 0;
}

ScriptPlayer::ScriptPlayer(GameSession& session, std::vector<ScriptCommand> commands, std::string sourceName)
    : session_(session), commands_(std::move(commands)), source_(std::move(sourceName)) {}

// Script X is a percentage of the width: 25 on a screen 1080 pixels wide gives 270.
float ScriptPlayer::px(float percent) const {
    return percent / 100.0f * static_cast<float>(Engine::Screen::width());
}
// Script Y is measured from the top of the screen; the engine's from the bottom.
float ScriptPlayer::py(float percent) const {
    // On a screen 1920 pixels high, 25 gives 0.75 * 1920 = 1440 from the bottom.
    return (1.0f - percent / 100.0f) * static_cast<float>(Engine::Screen::height());
}

// The result is false in every case, so a command can return it directly and beforeStep() passes
// it on.
bool ScriptPlayer::fail(const ScriptCommand& c, const std::string& what, int status) {
    error_ = source_ + ":" + std::to_string(c.line) + ": " + what;
    errorStatus_ = status;
    return false;
}

// The step that runs a command counts as its first. A command of 3 frames leaves 2 after this
// call, the next two calls bring that to 0, and the fourth call runs the next command.
bool ScriptPlayer::beforeStep() {
    continueGesture();
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    while (next_ < commands_.size()) {
        if (!run(commands_[next_++])) return false;
        if (framesLeft_ > 0) {
            --framesLeft_;
            return true;
        }
    }
    return true;
}

// Runs before the frame count is checked, because a gesture advances while framesLeft_ still holds
// back the commands. A drag from 10 to 50 over 30 frames has t = 0.5 at its 15th move and puts the
// finger at 30.
void ScriptPlayer::continueGesture() {
    if (tapping_) {
        tapping_ = false;
        Engine::Input::fingerUp(FINGER, tapPoint_.x, tapPoint_.y);
        fingerDown_ = false;
    }
    if (!dragging_) return;
    ++dragDone_;
    const float t = dragFrames_ > 0
                        ? std::min(1.0f, static_cast<float>(dragDone_) / static_cast<float>(dragFrames_))
                        : 1.0f;
    glm::vec2 at;
    if (pixelDrag_) {
        at = {dragFrom_ + (dragTo_ - dragFrom_) * t, fingerY_};
    } else {
        // Kept up to date in percent; a pixel drag leaves fingerX_ alone, since its positions are
        // in another unit.
        fingerX_ = dragFrom_ + (dragTo_ - dragFrom_) * t;
        at = {px(fingerX_), py(fingerY_)};
    }
    Engine::Input::fingerMove(FINGER, at.x, at.y);
    // The last move and the lift fall in the same step, both at the end point, where t is 1.
    if (dragDone_ >= dragFrames_) {
        dragging_ = pixelDrag_ = false;
        Engine::Input::fingerUp(FINGER, at.x, at.y);
        fingerDown_ = false;
    }
}

bool ScriptPlayer::run(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait:
            // 60 steps make a second: 0.5 gives 30. Less than half a step rounds to 0 and does not
            // wait.
            framesLeft_ = std::llround(c.seconds * 60.0);
            return true;
        case K::Frames:
            framesLeft_ = c.frames;
            return true;
        case K::TouchDown:
            return touchDown(c);
        case K::TouchMove:
            return touchMove(c);
        case K::TouchUp:
            return touchUp(c);
        case K::Drag:
            return drag(c);
        case K::Tap:
            return tap(c);
        case K::Swipe:
            return swipe(c);
        case K::Pause:
            session_.runtime().setPaused(true);
            return true;
        case K::Resume:
            session_.runtime().setPaused(false);
            return true;
        case K::Dump:
            return dump(c);
        case K::BotOn:
            botWanted_ = true;
            return true;
        case K::BotOff:
            botWanted_ = false;
            return true;
        case K::ExpectScene:
            return expectScene(c);
    }
    return true;
}

bool ScriptPlayer::touchDown(const ScriptCommand& c) {
    fingerX_ = c.x;
    fingerY_ = c.y;
    fingerDown_ = true;
    Engine::Input::fingerDown(FINGER, px(c.x), py(c.y));
    return true;
}

bool ScriptPlayer::touchMove(const ScriptCommand& c) {
    if (!fingerDown_) return fail(c, "touch move: no finger is down", EXIT_BAD_ARGUMENT);
    fingerX_ = c.x;
    fingerY_ = c.y;
    Engine::Input::fingerMove(FINGER, px(c.x), py(c.y));
    return true;
}

bool ScriptPlayer::touchUp(const ScriptCommand& c) {
    if (!fingerDown_) return fail(c, "touch up: no finger is down", EXIT_BAD_ARGUMENT);
    fingerDown_ = false;
    // Lifts where the finger was last put, not at a position from the command.
    Engine::Input::fingerUp(FINGER, px(fingerX_), py(fingerY_));
    return true;
}

bool ScriptPlayer::drag(const ScriptCommand& c) {
    fingerX_ = c.x;
    fingerY_ = 50;
    fingerDown_ = true;
    Engine::Input::fingerDown(FINGER, px(c.x), py(fingerY_));
    dragging_ = true;
    dragFrom_ = c.x;
    dragTo_ = c.x2;
    // At least one step, so a drag of no length in time still sends a move before its lift.
    dragFrames_ = std::max<long long>(1, std::llround(c.seconds * 60.0));
    dragDone_ = 0;
    // One more than the moves, for the step of the press itself: 30 moves take 31 steps.
    framesLeft_ = dragFrames_ + 1;  // the moves, then the lift
    return true;
}

bool ScriptPlayer::tap(const ScriptCommand& c) {
    // Takes no steps, so the next command runs in the same call.
    if (c.text == "ad.close") {  // the local advert's close button
        if (!Engine::LocalAdService::shared().close())
            return fail(c, "tap ad.close: no advert can be closed now", EXIT_BAD_ARGUMENT);
        return true;
    }
    std::string why;
    bool hidden = false;
    Engine::Scene* scene = session_.runtime().scene();
    // A control that exists but is not shown fails as an unmet expectation; a target that cannot
    // be resolved fails as a bad argument.
    if (!scene || !UiTargets::find(*scene, c.text, tapPoint_, why, &hidden))
        return fail(c, "tap " + c.text + ": " + why, hidden ? EXIT_EXPECTATION : EXIT_BAD_ARGUMENT);
    // There is only one finger, so one still held must be lifted before it can press elsewhere.
    if (fingerDown_) Engine::Input::fingerUp(FINGER, px(fingerX_), py(fingerY_));
    Engine::Input::fingerDown(FINGER, tapPoint_.x, tapPoint_.y);
    fingerDown_ = tapping_ = true;
    framesLeft_ = 2;  // down, then up on the next step
    return true;
}

bool ScriptPlayer::swipe(const ScriptCommand& c) {
    std::string why;
    glm::vec2 centre;
    float pageWidth = 0;
    Engine::Scene* scene = session_.runtime().scene();
    Engine::ScrollSnap* snap =
        scene ? UiTargets::findScrollSnap(*scene, c.text, centre, pageWidth, why) : nullptr;
    if (!snap) return fail(c, "swipe " + c.text + ": " + why, EXIT_BAD_ARGUMENT);
    // A finger drag of most of a page toward the wanted page.
    const int pages = c.page - snap->targetPage();
    // Moving on by one page of 1000 pixels drags 600 pixels to the left, and going back by one
    // drags 600 to the right. Already being on the wanted page gives a drag of no distance.
    dragFrom_ = centre.x;
    dragTo_ = centre.x - static_cast<float>(pages) * pageWidth * 0.6f;
    fingerY_ = centre.y;
    Engine::Input::fingerDown(FINGER, dragFrom_, fingerY_);
    fingerDown_ = dragging_ = pixelDrag_ = true;
    dragFrames_ = 12;
    dragDone_ = 0;
    framesLeft_ = dragFrames_ + 30;  // the drag, then the page settles
    return true;
}

bool ScriptPlayer::dump(const ScriptCommand& c) {
    std::string why;
    // Without a dumper a dump line succeeds and writes nothing.
    if (dumper_ && !dumper_(c.text, why)) return fail(c, "dump " + c.text + ": " + why, EXIT_BAD_ARGUMENT);
    return true;
}

bool ScriptPlayer::expectScene(const ScriptCommand& c) {
    const std::string loaded = session_.runtime().sceneName();
    if (loaded != c.text)
        return fail(c, "expect-scene " + c.text + ": the loaded scene is " + loaded, EXIT_EXPECTATION);
    return true;
}
