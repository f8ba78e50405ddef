#include "app/ScriptPlayer.h"

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "app/UiTargets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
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
    if (tapping_) {
        tapping_ = false;
        Engine::Input::fingerUp(FINGER, tapPoint_.x, tapPoint_.y);
        fingerDown_ = false;
    }
    if (dragging_ && pixelDrag_) {
        ++dragDone_;
        const float t = std::min(1.0f, static_cast<float>(dragDone_) / static_cast<float>(dragFrames_));
        const float x = dragFrom_ + (dragTo_ - dragFrom_) * t;
        Engine::Input::fingerMove(FINGER, x, fingerY_);
        if (dragDone_ >= dragFrames_) {
            dragging_ = pixelDrag_ = false;
            Engine::Input::fingerUp(FINGER, x, fingerY_);
            fingerDown_ = false;
        }
    } else if (dragging_) {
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
            case K::Tap: {
                if (c.text == "ad.close") {  // the local advert's close button
                    if (!Engine::LocalAdService::shared().close())
                        return fail(c, "tap ad.close: no advert can be closed now", EXIT_BAD_ARGUMENT);
                    break;
                }
                std::string why;
                bool hidden = false;
                Engine::Scene* scene = session_.runtime().scene();
                if (!scene || !UiTargets::find(*scene, c.text, tapPoint_, why, &hidden))
                    return fail(c, "tap " + c.text + ": " + why,
                                hidden ? EXIT_EXPECTATION : EXIT_BAD_ARGUMENT);
                if (fingerDown_) Engine::Input::fingerUp(FINGER, px(fingerX_), py(fingerY_));
                Engine::Input::fingerDown(FINGER, tapPoint_.x, tapPoint_.y);
                fingerDown_ = tapping_ = true;
                framesLeft_ = 2;  // down, then up on the next step
                break;
            }
            case K::Swipe: {
                std::string why;
                glm::vec2 centre;
                float pageWidth = 0;
                Engine::Scene* scene = session_.runtime().scene();
                Engine::ScrollSnap* snap =
                    scene ? UiTargets::findScrollSnap(*scene, c.text, centre, pageWidth, why) : nullptr;
                if (!snap) return fail(c, "swipe " + c.text + ": " + why, EXIT_BAD_ARGUMENT);
                // A finger drag of most of a page toward the wanted page.
                const int pages = c.page - snap->targetPage();
                dragFrom_ = centre.x;
                dragTo_ = centre.x - static_cast<float>(pages) * pageWidth * 0.6f;
                fingerY_ = centre.y;
                Engine::Input::fingerDown(FINGER, dragFrom_, fingerY_);
                fingerDown_ = dragging_ = pixelDrag_ = true;
                dragFrames_ = 12;
                dragDone_ = 0;
                framesLeft_ = dragFrames_ + 30;  // the drag, then the page settles
                break;
            }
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
