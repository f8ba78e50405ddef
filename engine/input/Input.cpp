/*
 * Queues finger events as they are fed and turns them, once per step, into a fixed list of touches
 * with phases. The finger calls only add to a pending queue, so nothing a reader sees changes
 * until the next beginFrame(). That call drops the touches that ended, replays the queue into the
 * slots and keeps back the events this step cannot show. All state lives in the current context,
 * so switching the context switches the touches too.
 */
#include "engine/input/Input.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"

#include <cassert>
#include <cstdint>
#include <string>

namespace Engine {

namespace {

enum class EventKind : uint8_t { Down, Move, Up, Cancel };

struct Event {
    EventKind kind;
    int fingerId;
    glm::vec2 position;
};

struct Slot {
    Touch touch;
    glm::vec2 stepStart{0.0f};  // position when this step began
    bool beganThisStep = false;
    bool endedThisStep = false;
};

// The current context's touches.
struct TouchState {
    Slot slots[Input::MAX_TOUCHES];
    int slotCount = 0;
    Event pending[Input::MAX_PENDING_EVENTS];
    int pendingCount = 0;
    bool overflowWarned = false;
};

TouchState& touches() {
    return Context::current().get<TouchState>();
}

Slot* findSlot(int fingerId) {
    for (int i = 0; i < touches().slotCount; ++i)
        if (touches().slots[i].touch.fingerId == fingerId) return &touches().slots[i];
    return nullptr;
}

void push(EventKind kind, int fingerId, glm::vec2 position) {
    if (kind == EventKind::Move) {
        // Only the latest position between two steps matters.
        for (int i = touches().pendingCount - 1; i >= 0; --i) {
            // Looks back past other fingers to this finger's newest event. A Move is overwritten,
            // even when the queue is full; a Down, Up or Cancel ends the search, so the new move
            // is queued after it.
            if (touches().pending[i].fingerId != fingerId) continue;
            if (touches().pending[i].kind == EventKind::Move) {
                touches().pending[i].position = position;
                return;
            }
            break;
        }
    }
    if (touches().pendingCount == Input::MAX_PENDING_EVENTS) {
        if (!touches().overflowWarned) {
            touches().overflowWarned = true;
            Log::warning("Input: more than " + std::to_string(Input::MAX_PENDING_EVENTS) +
                         " touch events between two steps; the extra ones are dropped");
        }
        return;
    }
    touches().pending[touches().pendingCount++] = Event{kind, fingerId, position};
}

}  // namespace

int Input::touchCount() {
    return touches().slotCount;
}

Touch Input::getTouch(int index) {
    assert(index >= 0 && index < touches().slotCount && "Input::getTouch: index out of range");
    return touches().slots[index].touch;
}

void Input::fingerDown(int fingerId, float x, float y) {
    push(EventKind::Down, fingerId, {x, y});
}
void Input::fingerMove(int fingerId, float x, float y) {
    push(EventKind::Move, fingerId, {x, y});
}
void Input::fingerUp(int fingerId, float x, float y) {
    push(EventKind::Up, fingerId, {x, y});
}
void Input::fingerCancel(int fingerId) {
    // The position is a filler: beginFrame() ignores it for Cancel and leaves the touch where it
    // was.
    push(EventKind::Cancel, fingerId, {0.0f, 0.0f});
}

void Input::beginFrame() {
    // Fingers lifted in the last step are gone now.
    int kept = 0;
    for (int i = 0; i < touches().slotCount; ++i) {
        const TouchPhase p = touches().slots[i].touch.phase;
        // Compacts in place: kept never passes i, so no slot is overwritten before it is read, and
        // the touches keep their order.
        if (p != TouchPhase::Ended && p != TouchPhase::Canceled) touches().slots[kept++] = touches().slots[i];
    }
    touches().slotCount = kept;
    for (int i = 0; i < touches().slotCount; ++i) {
        touches().slots[i].stepStart = touches().slots[i].touch.position;
        touches().slots[i].beganThisStep = false;
        touches().slots[i].endedThisStep = false;
    }

    // An event that this step cannot show (a move or a lift in the step the
    // finger went down, anything after a lift) waits for the next step, and so
    // does every later event of that finger, to keep their order. A drag that
    // starts between two steps so keeps its first stretch: Began shows where
    // the finger went down.
    int deferredIds[MAX_PENDING_EVENTS];
    // At most one id is added per pending event, so the queue's capacity is enough for the list.
    int deferredCount = 0;
    auto isDeferred = [&](int id) {
        for (int i = 0; i < deferredCount; ++i)
            if (deferredIds[i] == id) return true;
        return false;
    };
    int waiting = 0;
    auto defer = [&](const Event& e) {
        if (!isDeferred(e.fingerId)) deferredIds[deferredCount++] = e.fingerId;
        touches().pending[waiting++] = e;
    };

    const int count = touches().pendingCount;
    for (int i = 0; i < count; ++i) {
        // Copied because deferred events are written back to the front of the same array; waiting
        // never passes i, so unread events stay intact. Down at x 10, Move to 30 and Up at 50 fed
        // together show Began at 10 now; the other two wait, and the next step shows Ended at 50.
        const Event e = touches().pending[i];
        if (isDeferred(e.fingerId)) {
            touches().pending[waiting++] = e;
            continue;
        }
        Slot* slot = findSlot(e.fingerId);
        switch (e.kind) {
            case EventKind::Down:
                // Lifted and pressed again within one step: the end is shown now, and the new
                // touch starts next step, once the old slot is gone.
                if (slot && slot->endedThisStep) {
                    defer(e);
                } else if (slot) {
                    slot->touch.position = e.position;  // a repeated down: it is still there
                } else if (touches().slotCount < MAX_TOUCHES) {
                    // With no free slot the Down is dropped, and the finger's later moves and
                    // lifts find no slot and do nothing.
                    Slot& s = touches().slots[touches().slotCount++];
                    s.touch = Touch{e.fingerId, e.position, TouchPhase::Began};
                    s.stepStart = e.position;
                    s.beganThisStep = true;
                    s.endedThisStep = false;
                }
                break;
            case EventKind::Move:
                if (slot && (slot->endedThisStep || slot->beganThisStep))
                    defer(e);
                else if (slot)
                    slot->touch.position = e.position;
                break;
            case EventKind::Up:
            case EventKind::Cancel:
                if (!slot || slot->endedThisStep) break;  // not down, or lifted twice
                if (slot->beganThisStep) {
                    defer(e);
                    break;
                }
                if (e.kind == EventKind::Up) slot->touch.position = e.position;
                slot->touch.phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                slot->endedThisStep = true;
                break;
        }
    }
    // The events kept back now lead the queue, so those fed from here on line up behind them.
    touches().pendingCount = waiting;

    for (int i = 0; i < touches().slotCount; ++i) {
        Slot& s = touches().slots[i];
        if (s.beganThisStep || s.endedThisStep) continue;
        // Compares only the start and end of the step, so a finger that moved away and came back
        // exactly counts as Stationary.
        s.touch.phase = s.touch.position != s.stepStart ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

// Zeroing the counts is enough, since slots and events are written in full before a count covers
// them again.
void Input::reset() {
    touches().slotCount = 0;
    touches().pendingCount = 0;
    touches().overflowWarned = false;
}

}  // namespace Engine
