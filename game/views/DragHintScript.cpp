/*
 * Shows a sweeping hand until the player has dragged once. Each update reads the level state from
 * the enclosing progress view, watches the touches while the level is played, and then shows or
 * hides the child nodes. Once dragged_ is set nothing here clears it, so the hint stays away for
 * the life of this object.
 */
#include "game/views/DragHintScript.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "game/core/GameModel.h"
#include "game/views/LevelProgressViewScript.h"

#include <cmath>

namespace Skyling::Views {

void DragHintScript::describe(Engine::Fields& f) {
    f.component("hand", hand);
    f.field("sweepPixels", sweepPixels);
    f.field("sweepSeconds", sweepSeconds);
    // The negated comparison also catches NaN. The fallback matters because update divides by this
    // value.
    if (!(sweepSeconds > 0.0f) || !std::isfinite(sweepSeconds)) {
        f.reject("sweepSeconds", "expected a number of seconds above 0");
        sweepSeconds = 1.6f;
    }
}

void DragHintScript::awake() {
    setShown(false);
}

void DragHintScript::watchFinger() {
    for (int i = 0; i < Engine::Input::touchCount(); ++i) {
        const Engine::Touch touch = Engine::Input::getTouch(i);
        if (touch.phase == Engine::TouchPhase::Began) {
            fingerDown_ = true;
            fingerStartX_ = touch.position.x;
        } else if (fingerDown_ && std::fabs(touch.position.x - fingerStartX_) >
                                      DRAG_SHARE * static_cast<float>(Engine::Screen::width())) {
            dragged_ = true;
        }
        if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled)
            fingerDown_ = false;
    }
}

void DragHintScript::update() {
    const auto* view = node()->getComponentInParent<LevelProgressViewScript>();
    const Model::GameModel* model = view ? view->gameModel() : nullptr;
    const bool playing = model && model->levelState == Model::LevelState::LevelPlaying;
    // Touches before play are not watched, so a drag on another screen does not use up the hint.
    if (playing) watchFinger();
    const bool show = playing && !dragged_ && model->gameSettings.levelDisplay == 1;
    setShown(show);
    if (!show || !hand) return;
    shownSeconds_ += Engine::Time::deltaTime();
    // One full sine turn per sweep: with 1.6 seconds and 220 pixels, the hand is at +220 after 0.4
    // s, back in the middle at 0.8 s and at -220 after 1.2 s.
    const float phase = shownSeconds_ / sweepSeconds * 6.2831853f;
    hand->anchoredPosition.x = sweepPixels * std::sin(phase);
}

// Switches the children and leaves its own node alone, so that update can bring them back.
void DragHintScript::setShown(bool shown) {
    for (const auto& child : node()->children()) child->setActive(shown);
}

}  // namespace Skyling::Views
