#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Named trigger and boolean parameters, looked up by name or by their
// nameHash. Content declares the names ("parameters": ["run", "Open"]).
//
// Setting a trigger changes the state at once: the state is the name of the
// last trigger set, and stateTime() counts the seconds since, advanced by
// this behaviour's update (so it stops while its node is inactive). The
// trigger is consumed by that change; nothing stays pending. Every trigger
// set is recorded in order. Drawing and procedural animation read the state,
// its time and the bools.
class Animator : public Behaviour {
public:
    // The trigger history keeps this many, the latest: room for every trigger
    // of a level, reserved up front so that setting one never allocates.
    static constexpr size_t HISTORY_KEPT = 64;

    Animator() { history_.reserve(HISTORY_KEPT); }
    const char* typeName() const override { return "Animator"; }
    void describe(Fields& fields) override;
    void update() override;

    // By name, an undeclared parameter is declared on first use. By hash, the
    // name must have been declared: an unknown hash is logged and ignored.
    void setTrigger(std::string_view name);
    void setTrigger(int32_t hash);
    // Triggers never stay pending here, so there is nothing to withdraw; kept
    // for callers that reset before setting. Declares nothing, records nothing.
    void resetTrigger(std::string_view name);
    void resetTrigger(int32_t hash);
    void setBool(std::string_view name, bool value);
    void setBool(int32_t hash, bool value);
    // False for an undeclared parameter.
    bool getBool(std::string_view name) const;
    bool getBool(int32_t hash) const;

    bool hasParameter(std::string_view name) const { return indexOf(name) >= 0; }
    bool hasParameter(int32_t hash) const { return indexOf(hash) >= 0; }
    // Declared names, in declaration order.
    const std::vector<std::string>& parameterNames() const { return names_; }

    // Names of the triggers set (the latest HISTORY_KEPT), oldest first.
    std::vector<std::string> triggerHistory() const;
    // Every trigger set, including those the history no longer holds.
    size_t triggerCount() const { return triggerCount_; }
    // The last trigger set, or "" before any.
    std::string currentState() const;
    int32_t currentStateHash() const { return state_ < 0 ? 0 : hashes_[static_cast<size_t>(state_)]; }
    // Seconds since the current state began (0 before any trigger).
    float stateTime() const { return stateTime_; }

private:
    int indexOf(std::string_view name) const;
    int indexOf(int32_t hash) const;
    int declare(std::string_view name);
    int indexForHash(int32_t hash, const char* operation) const;
    void replaceNames(const std::vector<std::string>& listed);
    void fire(int index);

    // Parallel arrays, index = parameter; names_ is also the content list.
    std::vector<std::string> names_;
    std::vector<int32_t> hashes_;
    std::vector<uint8_t> bools_;
    std::vector<int> history_;
    size_t triggerCount_ = 0;
    mutable std::vector<int32_t> warnedHashes_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    int64_t stateFrame_ = -1;  // the step in which the state began
};

}  // namespace Engine
