/*
 * Keeps an Animator's parameters as three parallel arrays and refers to them by index; the trigger
 * history and the current state are stored as such indices too. Calls by name go through declare,
 * which adds a missing name, while calls by hash go through indexForHash, which adds nothing. Both
 * setTrigger overloads end in fire, the one place that starts a state. Indices stay valid because
 * parameters are only appended, except in replaceNames, which rebuilds the arrays and translates
 * the stored indices.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/NameHash.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

void Animator::describe(Fields& fields) {
    // The field list works on a copy, so the old names are still there to compare with, and an
    // unchanged list skips the rebuild.
    std::vector<std::string> listed = names_;
    fields.list("parameters", listed);
    if (listed != names_) replaceNames(listed);
}

void Animator::replaceNames(const std::vector<std::string>& listed) {
    // Bools of names that stay are kept; names the trigger record or the
    // current state refer to stay declared.
    const std::vector<std::string> oldNames = std::move(names_);
    const std::vector<uint8_t> oldBools = std::move(bools_);
    names_.clear();
    hashes_.clear();
    bools_.clear();
    for (const std::string& name : listed) {
        if (indexOf(name) >= 0) continue;  // listed twice
        declare(name);
        // declare has just appended this name, so its bool is the last entry.
        for (size_t j = 0; j < oldNames.size(); ++j)
            if (oldNames[j] == name) bools_.back() = oldBools[j];
    }
    // The stored indices still count in the old order. With old names run, Open and a new list of
    // just Open, history 0, 1 becomes 1, 0: run is declared again behind Open.
    for (int& entry : history_) entry = declare(oldNames[static_cast<size_t>(entry)]);
    if (state_ >= 0) state_ = declare(oldNames[static_cast<size_t>(state_)]);
}

void Animator::update() {
    // The step in which a trigger was set does not count: the state's time is
    // the same whether this update ran before or after the caller's.
    if (state_ >= 0 && Time::frameCount() != stateFrame_) stateTime_ += Time::deltaTime();
}

int Animator::indexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int Animator::indexOf(int32_t hash) const {
    for (size_t i = 0; i < hashes_.size(); ++i)
        if (hashes_[i] == hash) return static_cast<int>(i);
    return -1;
}

int Animator::declare(std::string_view name) {
    if (const int i = indexOf(name); i >= 0) return i;
    const int32_t h = nameHash(name);
    // This must look before the new hash is appended, or the parameter would clash with itself.
    if (const int clash = indexOf(h); clash >= 0)
        Log::warning("Animator on " + (node() ? node()->name() : std::string("?")) + ": parameter \"" +
                     std::string(name) + "\" has the same hash as \"" + names_[static_cast<size_t>(clash)] +
                     "\"; lookups by hash find the first");
    names_.emplace_back(name);
    hashes_.push_back(h);
    bools_.push_back(0);
    return static_cast<int>(names_.size()) - 1;
}

int Animator::indexForHash(int32_t hash, const char* operation) const {
    const int i = indexOf(hash);
    // Each unknown hash is logged once per Animator, whichever operation meets it first, so a
    // query repeated every step does not flood the log.
    if (i < 0 && std::find(warnedHashes_.begin(), warnedHashes_.end(), hash) == warnedHashes_.end()) {
        warnedHashes_.push_back(hash);
        Log::warning(std::string("Animator on ") + (node() ? node()->name() : std::string("?")) + ": " +
                     operation + " with hash " + std::to_string(hash) +
                     ", which no declared parameter has; ignored");
    }
    return i;
}

void Animator::fire(int index) {
    // Dropping the oldest entry first keeps the size within the reserved capacity. After 65
    // triggers the history holds the last 64 and triggerCount_ is 65.
    if (history_.size() == HISTORY_KEPT) history_.erase(history_.begin());
    history_.push_back(index);
    ++triggerCount_;
    state_ = index;
    stateTime_ = 0.0f;
    stateFrame_ = Time::frameCount();
}

void Animator::setTrigger(std::string_view name) {
    fire(declare(name));
}

void Animator::setTrigger(int32_t hash) {
    if (const int i = indexForHash(hash, "setTrigger"); i >= 0) fire(i);
}

void Animator::resetTrigger(std::string_view) {}

void Animator::resetTrigger(int32_t hash) {
    // Called just for its warning about an unknown hash.
    indexForHash(hash, "resetTrigger");
}

void Animator::setBool(std::string_view name, bool value) {
    bools_[static_cast<size_t>(declare(name))] = value;
}

void Animator::setBool(int32_t hash, bool value) {
    if (const int i = indexForHash(hash, "setBool"); i >= 0) bools_[static_cast<size_t>(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
    const int i = indexOf(name);
    return i >= 0 && bools_[static_cast<size_t>(i)] != 0;
}

bool Animator::getBool(int32_t hash) const {
    const int i = indexForHash(hash, "getBool");
    return i >= 0 && bools_[static_cast<size_t>(i)] != 0;
}

std::vector<std::string> Animator::triggerHistory() const {
    std::vector<std::string> out;
    out.reserve(history_.size());
    for (int i : history_) out.push_back(names_[static_cast<size_t>(i)]);
    return out;
}

std::string Animator::currentState() const {
    return state_ < 0 ? std::string() : names_[static_cast<size_t>(state_)];
}

}  // namespace Engine
