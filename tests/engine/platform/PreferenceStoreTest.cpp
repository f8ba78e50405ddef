// Behaviour every preference store must have, run against each implementation.
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Engine::PreferenceStore;
using Factory = std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)>;

// Pairs a label, which becomes part of the test name, with a factory that builds the store. The
// factory receives the test's folder and may ignore it, as the in-memory kind does.
struct StoreKind {
    const char* name;
    Factory make;
};

// GoogleTest finds this overload because it sits in the namespace of StoreKind, and then prints
// the label instead of the raw bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Runs each TEST_P once per StoreKind, with a new folder and a new store each time, so no entry
// carries over from one test to the next.
class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so it is emptied first; otherwise an error count
        // of 0 could fail because of an earlier test.
        Engine::Log::clearForTests();
        store = GetParam().make(folder.path());
    }

    // Must stay declared before the store: members are destroyed in reverse order, so the store is
    // gone before its folder.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreContract, MissingKeyGivesDefaultButStoredEmptyTextIsKept) {
    EXPECT_FALSE(store->hasKey("k"));
    EXPECT_EQ(store->getString("k"), "");
    EXPECT_EQ(store->getString("k", "fallback"), "fallback");

    ASSERT_TRUE(store->setString("k", ""));
    EXPECT_TRUE(store->hasKey("k"));
    EXPECT_EQ(store->getString("k", "fallback"), "");
}

TEST_P(PreferenceStoreContract, OverwritesAndListsEveryEntryByKey) {
    // "b" is written twice and before "a", so the listing must hold two entries, not three, with
    // the later value "3" for "b".
    ASSERT_TRUE(store->setString("b", "2"));
    ASSERT_TRUE(store->setString("a", "1"));
    ASSERT_TRUE(store->setString("b", "3"));
    const std::map<std::string, std::string> expected{{"a", "1"}, {"b", "3"}};
    EXPECT_EQ(store->entries(), expected);
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}

TEST_P(PreferenceStoreContract, KeepsArbitraryBytesInKeysAndValues) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after a NUL: "nul\0inside"s has 10 bytes, where a plain literal
    // converted to std::string would end after 3.
    const std::pair<std::string, std::string> cases[] = {
        {"invalid utf-8 \xff\xfe", "\xc3\x28 \xed\xa0\x80 \xf8"},
        {"nul\0inside"s, "a\0b\0"s},
        {"'; DROP TABLE preferences; --", "' OR 1=1 --"},
        {"", "empty key"},
        {"long", std::string(1 << 20, 'x')},
        {"unicode \xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x8e\x88"},
    };
    // All writes come before the first read, so a key that overwrote another one shows up as a
    // wrong value.
    for (const auto& [key, value] : cases) ASSERT_TRUE(store->setString(key, value)) << key;
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store->hasKey(key)) << key;
        EXPECT_EQ(store->getString(key, "missing"), value) << key;
    }
    // The count alone would miss a key cut at its NUL, since "nul" still differs from the other
    // five keys; the next check covers that.
    EXPECT_EQ(store->entries().size(), std::size(cases));
    EXPECT_FALSE(store->hasKey("nul"));  // the key did not stop at its NUL
}

TEST_P(PreferenceStoreContract, CommittedBatchKeepsEveryWrite) {
    ASSERT_TRUE(store->setString("a", "old"));
    PreferenceStore::Batch batch(*store);
    ASSERT_TRUE(store->setString("a", "new"));
    ASSERT_TRUE(store->setString("b", "new"));
    EXPECT_EQ(store->getString("a"), "new");  // a batch reads its own writes
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(store->getString("a"), "new");
    EXPECT_EQ(store->getString("b"), "new");
}

TEST_P(PreferenceStoreContract, BatchNotCommittedKeepsNoneOfItsWrites) {
    ASSERT_TRUE(store->setString("a", "old"));
    const std::map<std::string, std::string> before = store->entries();

    {  // left without commit
        PreferenceStore::Batch batch(*store);
        store->setString("a", "new");
        store->setString("b", "new");
    }
    EXPECT_EQ(store->entries(), before);

    // The exception leaves the block through the batch's destructor, so unwinding has to undo the
    // write just as leaving the scope does.
    EXPECT_THROW(
        {
            PreferenceStore::Batch batch(*store);
            store->setString("a", "new");
            throw std::runtime_error("interrupted");
        },
        std::runtime_error);
    EXPECT_EQ(store->entries(), before);

    {  // an inner batch abandoned spoils the outer one
        // The outer batch does ask to commit, but the inner one ended without doing so; commit
        // must return false and the outer write to "a" must vanish too.
        PreferenceStore::Batch outer(*store);
        store->setString("a", "new");
        { PreferenceStore::Batch inner(*store); }
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(store->entries(), before);

    // The store is usable again afterwards.
    PreferenceStore::Batch batch(*store);
    store->setString("c", "1");
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(store->getString("c"), "1");
}

// The empty first argument leaves out the suite prefix. A new implementation joins the contract by
// adding a StoreKind here; its name must be unique and made of characters GoogleTest accepts in
// test names.
INSTANTIATE_TEST_SUITE_P(
    , PreferenceStoreContract,
    ::testing::Values(StoreKind{"Memory",
                                [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                                    return std::make_unique<Engine::MemoryPreferenceStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& folder) -> std::unique_ptr<PreferenceStore> {
                                    return std::make_unique<Engine::SqlitePreferenceStore>(folder);
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
