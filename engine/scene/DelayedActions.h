#pragma once

#include "engine/core/WeakRef.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Behaviour;

// Pending "after N seconds" actions of one scene, each hosted by a behaviour.
class DelayedActions {
public:
    void add(Behaviour& host, double dueTime, std::function<void()> action);
    // Runs every action due at `now`, earliest first (ties in order of adding),
    // including actions added by those actions that are already due.
    void runDue(double now);
    void clear() { entries_.clear(); }
    size_t pendingCount() const { return entries_.size(); }
    size_t pendingFor(const Behaviour& host) const;

private:
    struct Entry {
        WeakRef<Behaviour> host;
        uint32_t epoch = 0;
        double due = 0;
        uint64_t sequence = 0;
        std::function<void()> action;
    };
    bool hostStillValid(const Entry& e) const;
    std::vector<Entry> entries_;
    uint64_t nextSequence_ = 0;
};

}  // namespace Engine
