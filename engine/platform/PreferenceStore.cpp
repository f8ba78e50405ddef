/*
 * Gives preference reads their defaults and groups writes into batches on top of the storage a
 * subclass supplies. A Batch opens on construction and rolls back on destruction unless commit was
 * called. Nested batches share one transaction, tracked by a depth and a failure flag, so one
 * failure undoes them all.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"

#include <cassert>
#include <ctime>

namespace Engine {

std::string PreferenceStore::corruptSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Gives a suffix such as ".corrupt-20250102T030405Z", which has no colons and sorts by time.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(".corrupt-") + text;
}

std::string PreferenceStore::getString(std::string_view key) const {
    return getString(key, {});
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> value = readValue(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return readValue(key).has_value();
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    // Once a write of the batch has failed the batch can only roll back, so
    // later writes must not land on their own either.
    if (batchDepth_ > 0 && batchFailed_) return false;
    const bool written = writeValue(key, value);
    if (!written && batchDepth_ > 0) batchFailed_ = true;
    // Inside a batch the failure is counted once, when the outermost batch closes, not per write.
    if (!written && batchDepth_ == 0) ++failedSaves_;
    return written;
}

void PreferenceStore::openBatch() {
    if (batchDepth_++ > 0) return;
    // If the transaction cannot begin, the batch starts out failed and setString refuses its
    // writes.
    batchFailed_ = !beginTransaction();
}

bool PreferenceStore::closeBatch(bool commit) {
    assert(batchDepth_ > 0);
    if (!commit) batchFailed_ = true;
    // Closing an inner batch, say from depth 2 to 1, saves nothing yet; true here can still be
    // undone by the outer one.
    if (--batchDepth_ > 0) return commit && !batchFailed_;

    const bool failed = batchFailed_;
    batchFailed_ = false;
    if (failed) {
        rollbackTransaction();
        // A batch abandoned on purpose is neither logged nor counted as a failed save.
        if (commit) {
            Log::error("Preference batch not saved: " +
                       (lastFailure_.empty() ? std::string("a write of it failed") : lastFailure_) +
                       "; none of its writes was kept");
            ++failedSaves_;
        }
        return false;
    }
    const bool committed = commitTransaction();
    if (!committed) ++failedSaves_;
    return committed;
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(store) {
    store_.openBatch();
}

PreferenceStore::Batch::~Batch() {
    if (!closed_) store_.closeBatch(false);
}

bool PreferenceStore::Batch::commit() {
    assert(!closed_ && "Batch::commit called twice");
    if (closed_) return false;
    closed_ = true;
    return store_.closeBatch(true);
}

}  // namespace Engine
