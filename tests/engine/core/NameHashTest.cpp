#include "engine/core/NameHash.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Usable where a compile-time constant is needed.
static_assert(Engine::nameHash("Open") != Engine::nameHash("open"));

TEST(NameHash, MatchesFnv1aReferenceValues) {
    struct Case {
        const char* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0x811c9dc5u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(Engine::nameHash(c.text)), c.hash) << "\"" << c.text << "\"";
    }
}

TEST(NameHash, HashesBytesAboveAsciiWithoutSignExtension) {
    // 0xE9 must be xor-ed as 0xE9, not as a sign-extended negative char.
    const char text[] = {static_cast<char>(0xE9), 0};
    uint32_t expected = (2166136261u ^ 0xE9u) * 16777619u;
    EXPECT_EQ(static_cast<uint32_t>(Engine::nameHash(text)), expected);
}

}  // namespace
