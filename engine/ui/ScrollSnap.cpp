/*
 * Scrolls between pages with a finger or by call. position_ is the place shown, in pages and
 * possibly fractional, while target_ is the whole page it is heading for. Drags and page calls
 * change target_ through setTarget(), which announces the change; startSnap() then sets up the
 * glide that update() plays out frame by frame. Dragging and animating exclude each other.
 */
#include "engine/ui/ScrollSnap.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiElementLayout.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOperations.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// How far a drag goes past the first or last page, in pages, and how much of
// the finger's travel it follows there.
constexpr float OVERSCROLL_LIMIT = 0.35f;
constexpr float OVERSCROLL_FOLLOW = 0.35f;

float easeOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

void ScrollSnap::describe(Fields& f) {
    f.field("content", contentFromContent_);
    f.field("startingPage", startingPage);
    f.field("snapSeconds", snapSeconds);
    // The negated comparison also catches NaN, and isfinite() catches infinity.
    if (!(snapSeconds >= 0.0f) || !std::isfinite(snapSeconds)) {
        f.reject("snapSeconds", "expected 0 or more seconds");
        snapSeconds = 0.25f;
    }
    f.field("swipeThreshold", swipeThreshold);
    if (!(swipeThreshold > 0.0f && swipeThreshold < 1.0f)) {
        f.reject("swipeThreshold", "expected a share of a page between 0 and 1");
        swipeThreshold = 0.15f;
    }
    f.field("pageChangedOperation", pageChangedOperation);
    f.field("clip", clip);
}

// Sets target_ directly, so the starting page is not announced through the operation.
void ScrollSnap::awake() {
    if (contentFromContent_) content_ = contentFromContent_;
    contentFromContent_ = nullptr;
    if (!content_ && node()->childCount() > 0) content_ = node()->child(0);
    target_ = clampPage(startingPage);
    position_ = static_cast<float>(target_);
}

int ScrollSnap::pageCount() const {
    const Node* content = content_.get();
    if (!content) return 0;
    int count = 0;
    for (const auto& child : content->children())
        if (child->activeSelf()) ++count;
    return count;
}

// Without pages the upper bound is held at 0, so the result is 0 and not -1.
int ScrollSnap::clampPage(int page) const {
    return std::clamp(page, 0, std::max(0, pageCount() - 1));
}

int ScrollSnap::currentPage() const {
    return clampPage(static_cast<int>(std::lround(position_)));
}

void ScrollSnap::setTarget(int page) {
    page = clampPage(page);
    if (page == target_) return;
    // Stored before the operation runs, so code it calls already sees the new target.
    target_ = page;
    if (!pageChangedOperation.empty()) UiOperations::invoke(*node(), pageChangedOperation, page, true);
}

void ScrollSnap::startSnap() {
    snapFrom_ = position_;
    snapProgress_ = 0.0f;
    // With snapSeconds at 0 no animation starts, which keeps update() from dividing by zero.
    animating_ = snapSeconds > 0.0f && position_ != static_cast<float>(target_);
    if (!animating_) position_ = static_cast<float>(target_);
}

void ScrollSnap::goToPage(int page) {
    if (dragging_) dragging_ = false;  // a programmatic move wins over a finger
    setTarget(page);
    startSnap();
}

void ScrollSnap::setPage(int page) {
    dragging_ = false;
    animating_ = false;
    setTarget(page);
    position_ = static_cast<float>(target_);
}

void ScrollSnap::update() {
    if (!animating_ || dragging_) return;
    snapProgress_ += Time::deltaTime() / snapSeconds;
    if (snapProgress_ >= 1.0f) {
        position_ = static_cast<float>(target_);
        animating_ = false;
        return;
    }
    // Fast at first, then slowing: at half the time the ease is 1 - 0.125 = 0.875 of the way.
    position_ = snapFrom_ + (static_cast<float>(target_) - snapFrom_) * easeOutCubic(snapProgress_);
}

void ScrollSnap::beginDrag(glm::vec2 screenPoint) {
    UiElementLayout layout;
    if (!UiLayout::compute(*node(), layout) || pageCount() == 0) return;
    // One page's width as a vector on the screen, so dragTo() can project the finger's travel onto
    // it even when the element is turned or scaled.
    pageOnScreen_ = layout.screenVector({layout.rectSize.x, 0.0f});
    if (glm::dot(pageOnScreen_, pageOnScreen_) < 1e-6f) return;
    dragging_ = true;
    animating_ = false;
    dragStartPoint_ = screenPoint;
    dragStartPosition_ = position_;
}

void ScrollSnap::dragTo(glm::vec2 screenPoint) {
    if (!dragging_) return;
    const glm::vec2 moved = screenPoint - dragStartPoint_;
    const float pages = glm::dot(moved, pageOnScreen_) / glm::dot(pageOnScreen_, pageOnScreen_);
    float p = dragStartPosition_ - pages;
    const float last = static_cast<float>(std::max(0, pageCount() - 1));
    // Half a page past the start shows as -0.175, and the limit of -0.35 is reached after a full
    // page.
    if (p < 0.0f) p = std::max(-OVERSCROLL_LIMIT, p * OVERSCROLL_FOLLOW);
    if (p > last) p = std::min(last + OVERSCROLL_LIMIT, last + (p - last) * OVERSCROLL_FOLLOW);
    position_ = p;
    // The target follows during the drag, so the operation can run before the finger lifts and
    // again if it turns back.
    setTarget(static_cast<int>(std::lround(position_)));
}

void ScrollSnap::endDrag(glm::vec2 screenPoint) {
    if (!dragging_) return;
    dragTo(screenPoint);
    dragging_ = false;
    const float moved = position_ - dragStartPosition_;
    const int startPage = clampPage(static_cast<int>(std::lround(dragStartPosition_)));
    int page = clampPage(static_cast<int>(std::lround(position_)));
    // A short swipe still turns the page: from page 1, a move of 0.2 rounds back to 1 but passes a
    // threshold of 0.15, so page 2 is chosen.
    if (page == startPage && std::fabs(moved) >= swipeThreshold)
        page = clampPage(startPage + (moved > 0 ? 1 : -1));
    setTarget(page);
    startSnap();
}

}  // namespace Engine
