#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {

// A paged horizontal control: the pages are the active children of its
// content node (its first child unless set), each laid out in a slot the
// size of the control, side by side; the control shows one page at a time
// and clips the rest. A drag moves the pages with the finger; on release it
// snaps to the nearest page, or to the next one in the drag's direction once
// the drag covers swipeThreshold of a page. Whenever the page it is moving to
// changes, it calls pageChangedOperation (with the new page as argument) on
// the behaviour above it (see UiOperationTarget).
class ScrollSnap : public Behaviour {
public:
    int startingPage = 0;
    float snapSeconds = 0.25f;
    // Share of a page a drag must cover to turn the page.
    float swipeThreshold = 0.15f;
    std::string pageChangedOperation;
    bool clip = true;

    const char* typeName() const override { return "ScrollSnap"; }
    void describe(Fields& fields) override;
    void awake() override;
    void update() override;

    Node* contentNode() const { return content_.get(); }
    void setContentNode(Node* content) { content_ = content; }
    int pageCount() const;
    // The page it is moving to, or resting on.
    int targetPage() const { return target_; }
    // The page nearest to what is shown now.
    int currentPage() const;
    // What is shown, in pages: 0 is page 0, 0.5 halfway to page 1.
    float position() const { return position_; }
    bool moving() const { return animating_ || dragging_; }

    // Moves to the page (clamped to the pages there are) over snapSeconds.
    void goToPage(int page);
    // Shows the page at once.
    void setPage(int page);

    // --- driven by the UI event system (screen pixels) -----------------------
    void beginDrag(glm::vec2 screenPoint);
    void dragTo(glm::vec2 screenPoint);
    void endDrag(glm::vec2 screenPoint);
    bool dragging() const { return dragging_; }

private:
    int clampPage(int page) const;
    void setTarget(int page);
    void startSnap();

    float position_ = 0.0f;
    int target_ = 0;
    bool dragging_ = false;
    bool animating_ = false;
    float snapFrom_ = 0.0f;
    float snapProgress_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    glm::vec2 dragStartPoint_{0.0f};
    glm::vec2 pageOnScreen_{0.0f};  // screen pixels of one page along the control's x
    Node* contentFromContent_ = nullptr;
    WeakRef<Node> content_;
};

}  // namespace Engine
