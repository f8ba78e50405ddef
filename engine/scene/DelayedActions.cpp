#include "engine/scene/DelayedActions.h"

#include "engine/scene/Behaviour.h"

namespace Engine {

void DelayedActions::add(Behaviour& host, double dueTime, std::function<void()> action) {
    entries_.push_back(Entry{WeakRef<Behaviour>(&host), host.deactivationEpoch(), dueTime, nextSequence_++,
                             std::move(action)});
}

bool DelayedActions::hostStillValid(const Entry& e) const {
    const Behaviour* host = e.host.get();
    if (!host || !host->node()) return false;
    const Node* node = host->node();
    return !node->isDestroyed() && node->activeInHierarchy() && host->deactivationEpoch() == e.epoch;
}

void DelayedActions::runDue(double now) {
    // Delays are written in float seconds (0.15f is 0.15000000596 s) and the
    // clock moves in exact 1/60 s steps: 10 microseconds of slack lets a delay
    // land on the step it was written for, far below one step's length.
    const double due = now + 1e-5;
    for (;;) {
        constexpr size_t NONE = static_cast<size_t>(-1);
        size_t best = NONE;
        for (size_t i = 0; i < entries_.size();) {
            if (!hostStillValid(entries_[i])) {
                // Entries before i were already compared; the moved-in one is compared next.
                entries_[i] = std::move(entries_.back());
                entries_.pop_back();
                if (best == entries_.size()) best = i;
                continue;
            }
            const Entry& e = entries_[i];
            if (e.due <= due && (best == NONE || e.due < entries_[best].due ||
                                 (e.due == entries_[best].due && e.sequence < entries_[best].sequence)))
                best = i;
            ++i;
        }
        if (best == NONE) return;
        std::function<void()> action = std::move(entries_[best].action);
        entries_[best] = std::move(entries_.back());
        entries_.pop_back();
        action();
    }
}

size_t DelayedActions::pendingFor(const Behaviour& host) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.host.refersTo(&host) && hostStillValid(e)) ++n;
    return n;
}

}  // namespace Engine
