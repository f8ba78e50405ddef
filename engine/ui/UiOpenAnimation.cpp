/*
 * Moves an openness between 0 and 1 on every update, towards the side an Animator's boolean asks
 * for. The eased openness then drives the scale, opacity and offset given out by the class. The
 * openness is kept when the direction changes, so a half closed element reopens from where it is.
 */
#include "engine/ui/UiOpenAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void UiOpenAnimation::describe(Fields& f) {
    f.field("parameter", parameter);
    f.field("openSeconds", openSeconds);
    f.field("closeSeconds", closeSeconds);
    // Zero is accepted and makes update() jump to the end instead of dividing by it.
    if (!(openSeconds >= 0.0f) || !std::isfinite(openSeconds)) {
        f.reject("openSeconds", "expected 0 or more seconds");
        openSeconds = 0.25f;
    }
    if (!(closeSeconds >= 0.0f) || !std::isfinite(closeSeconds)) {
        f.reject("closeSeconds", "expected 0 or more seconds");
        closeSeconds = 0.4f;
    }
    f.field("openDelaySeconds", openDelaySeconds);
    if (!(openDelaySeconds >= 0.0f) || !std::isfinite(openDelaySeconds)) {
        f.reject("openDelaySeconds", "expected 0 or more seconds");
        openDelaySeconds = 0.0f;
    }
    f.field("closedScale", closedScale);
    if (!(closedScale >= 0.0f) || !std::isfinite(closedScale)) {
        f.reject("closedScale", "expected 0 or more");
        closedScale = 0.85f;
    }
    f.field("closedOffset", closedOffset);
    f.field("fade", fade);
}

bool UiOpenAnimation::wantsOpen() const {
    // Without an Animator the element counts as open.
    const Animator* animator = node() ? node()->getComponentInParent<Animator>() : nullptr;
    return !animator || animator->getBool(parameter);
}

bool UiOpenAnimation::blocksInput() const {
    return !wantsOpen();
}

void UiOpenAnimation::update() {
    const float dt = Time::deltaTime();
    if (wantsOpen()) {
        // The openness holds still during the delay, and the update that completes the delay does
        // not move it yet.
        if (waited_ < openDelaySeconds) {
            waited_ += dt;
            return;
        }
        openness_ = openSeconds > 0.0f ? std::min(1.0f, openness_ + dt / openSeconds) : 1.0f;
    } else {
        // Each close makes the next opening wait its full delay again.
        waited_ = 0.0f;
        openness_ = closeSeconds > 0.0f ? std::max(0.0f, openness_ - dt / closeSeconds) : 0.0f;
    }
}

void UiOpenAnimation::snap(bool open) {
    openness_ = open ? 1.0f : 0.0f;
    waited_ = open ? openDelaySeconds : 0.0f;
}

float UiOpenAnimation::eased() const {
    // One curve both ways: it settles gently when opening and leaves with a
    // quickening pace when closing.
    const float t = std::clamp(openness_, 0.0f, 1.0f);
    const float u = 1.0f - t;
    // Half way, at 0.5, this gives 1 - 0.125 = 0.875.
    return 1.0f - u * u * u;
}

}  // namespace Engine
