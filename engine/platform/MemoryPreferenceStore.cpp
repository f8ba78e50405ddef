/*
 * Keeps preferences in a map and makes batches undoable by copying the whole map when one begins.
 * A commit drops the copy and a rollback puts it back.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace Engine {

std::optional<std::string> MemoryPreferenceStore::readValue(std::string_view key) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::writeValue(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else {
        it->second.assign(value);
    }
    return true;
}

std::map<std::string, std::string> MemoryPreferenceStore::readAll() const {
    return std::map<std::string, std::string>(values_.begin(), values_.end());
}

bool MemoryPreferenceStore::beginTransaction() {
    beforeBatch_ = values_;
    return true;
}

bool MemoryPreferenceStore::commitTransaction() {
    beforeBatch_.reset();
    return true;
}

void MemoryPreferenceStore::rollbackTransaction() {
    // Without a snapshot, a rollback leaves the values as they are.
    if (beforeBatch_) values_ = std::move(*beforeBatch_);
    beforeBatch_.reset();
}

}  // namespace Engine
