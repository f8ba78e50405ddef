/*
 * Exercises the helper's Base64 decoder and its message log. Decoding and the yes-or-no check run
 * over the same tables, so the two must agree on what is well formed. The log tests install a
 * console callback and compare what it receives with the engine's own list of lines. That list and
 * the callback are global, so the fixture empties the one before a test and removes the other
 * after it.
 */
#include "game/core/Helper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(HelperBase64, DecodesRfc4648Vectors) {
    struct Case {
        const char* encoded;
        std::string decoded;
    };
    // "Zg==" carries 12 bits: 8 make 'f' and the 4 left over are zero. The last case states its
    // length because a C string would end at the zero byte.
    const Case cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"w6nDqA==", "\xC3\xA9\xC3\xA8"},          // UTF-8 text
        {"+/8A", std::string("\xFB\xFF\x00", 3)},  // '+', '/', a zero byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Helper::base64decode(c.encoded), c.decoded) << c.encoded;
        EXPECT_TRUE(Helper::isBase64(c.encoded)) << c.encoded;
    }
}

TEST(HelperBase64, RejectsMalformedTextSayingWhereAndWhat) {
    struct Case {
        const char* encoded;
        const char* messagePart;
    };
    // In "Zm9=" the '9' stands for 61, binary 111101; two bytes use up its upper four bits, so the
    // 01 left over is refused. "Zm8=" is well formed, as '8' is 60, binary 111100.
    const Case cases[] = {
        {"Zg=", "length 3"},
        {"Zm9vY", "length 5"},
        {"Zm9v!A==", "'!' outside the Base64 alphabet at position 4"},
        {"Zm 9", "byte 0x20 outside the Base64 alphabet at position 2"},
        {"Z===", "more than two '='"},
        {"Zg==Zg==", "'=' before the end at position 2"},
        {"=Zg=", "'=' before the end at position 0"},
        {"Zh==", "non-zero bits"},  // 'h' leaves bits set after the one byte
        {"Zm9=", "non-zero bits"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Helper::isBase64(c.encoded)) << c.encoded;
        try {
            Helper::base64decode(c.encoded);
            // Reached only when nothing was thrown; an exception of another type fails the test by
            // escaping the handler.
            ADD_FAILURE() << "accepted malformed \"" << c.encoded << "\"";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.encoded << ": " << message;
            EXPECT_NE(message.find(c.encoded), std::string::npos) << message;
        }
    }
}

class HelperLog : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::clearForTests(); }
    // The callbacks capture locals of the test by reference, so they must not stay installed once
    // it ends.
    void TearDown() override { Helper::setConsoleSink(nullptr); }
};

TEST_F(HelperLog, WritesUnchangedToTheEngineLogThenToTheConsole) {
    std::vector<std::string> console;
    size_t engineLinesWhenConsoleCalled = 0;
    Helper::setConsoleSink([&](const std::string& message) {
        // Reading the engine's list inside the callback is what shows the order: 1 means the line
        // was already written.
        engineLinesWhenConsoleCalled = Engine::Log::lines().size();
        console.push_back(message);
    });
    Helper::Log("  Loading level 3\n");
    ASSERT_EQ(Engine::Log::lines().size(), 1u);
    EXPECT_EQ(Engine::Log::lines()[0], "  Loading level 3\n");
    EXPECT_EQ(console, std::vector<std::string>{"  Loading level 3\n"});
    EXPECT_EQ(engineLinesWhenConsoleCalled, 1u) << "the engine log comes first";
    EXPECT_EQ(Engine::Log::errorCount(), 0u) << "an information message";
}

TEST_F(HelperLog, WithoutConsoleOnlyTheEngineLog) {
    std::vector<std::string> console;
    Helper::setConsoleSink([&](const std::string& message) { console.push_back(message); });
    Helper::setConsoleSink(nullptr);
    Helper::Log("one");
    EXPECT_EQ(Engine::Log::lines(), std::vector<std::string>{"one"});
    EXPECT_TRUE(console.empty());
}

TEST_F(HelperLog, AConsoleThatLogsDoesNotRecurse) {
    int calls = 0;
    Helper::setConsoleSink([&](const std::string& message) {
        ++calls;
        // This nested call reaches the engine log but not the callback again. The second message
        // shows that the callback can be reached again afterwards.
        Helper::Log("console saw " + message);
    });
    Helper::Log("first");
    Helper::Log("second");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Engine::Log::lines(),
              (std::vector<std::string>{"first", "console saw first", "second", "console saw second"}));
}

}  // namespace
