#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Persistent preferences: text values by text key. Keys and values are byte
// strings; nothing here assumes they are valid UTF-8.
//
// Outside a batch every write has landed in durable storage by the time
// setString returns. Writes made while a Batch is open land together when it
// commits, or not at all.
class PreferenceStore {
public:
    class Batch;

    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored text, or the empty text when the key is missing.
    std::string getString(std::string_view key) const;
    // The stored text, or defaultValue when the key is missing (a key stored
    // with the empty text yields the empty text).
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool hasKey(std::string_view key) const;
    // True when the write landed (or joined the open batch); false, with an
    // error in the log, when it did not.
    bool setString(std::string_view key, std::string_view value);
    // Every key and its text, ordered by key.
    std::map<std::string, std::string> entries() const { return readAll(); }

    // Saves (a write outside a batch, or a whole batch) that did not land,
    // and why the last one did not: for saying so where the player sees it.
    int failedSaves() const { return failedSaves_; }
    const std::string& lastFailure() const { return lastFailure_; }
    // Why nothing will be saved in this run (a store that could not be opened,
    // or only for reading); empty when writes can land.
    virtual const std::string& unsavable() const { return noProblem_; }

protected:
    PreferenceStore() = default;
    // ".corrupt-<UTC time>": the suffix under which an unreadable record is
    // kept aside.
    static std::string corruptSuffix();
    // Why the write or batch at hand fails (the implementation's own words).
    void reportFailure(std::string why) { lastFailure_ = std::move(why); }

    virtual std::optional<std::string> readValue(std::string_view key) const = 0;
    virtual bool writeValue(std::string_view key, std::string_view value) = 0;
    virtual std::map<std::string, std::string> readAll() const = 0;
    // Called for the outermost batch only.
    virtual bool beginTransaction() = 0;
    virtual bool commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;

private:
    void openBatch();
    bool closeBatch(bool commit);

    int batchDepth_ = 0;
    bool batchFailed_ = false;
    int failedSaves_ = 0;
    std::string lastFailure_;
    static inline const std::string noProblem_;
};

// Groups writes into one transaction:
//
//     PreferenceStore::Batch batch(store);
//     store.setString("a", "1");
//     store.setString("b", "2");
//     bool saved = batch.commit();
//
// A batch destroyed without commit() (an early return, an exception) is rolled
// back. Batches may nest; only the outermost one reaches storage, and an inner
// batch that is not committed makes the outer one fail.
class PreferenceStore::Batch {
public:
    explicit Batch(PreferenceStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // True when every write of the batch landed; otherwise nothing of the
    // batch is kept and the reason is in the log. Call at most once.
    bool commit();

private:
    PreferenceStore& store_;
    bool closed_ = false;
};

}  // namespace Engine
