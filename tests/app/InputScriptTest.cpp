/*
 * Parses whole scripts from strings and checks the commands they turn into, or the error they
 * raise. Commands keep their order in the script, so the checks address them by index.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

TEST(InputScript, ReadsEveryCommandWithDefaultsAndComments) {
    const auto c = parseInputScript(
        "# warm up\nwait 1.5\nframes 3\ntouch down 20\ntouch move 30 80  # finger lower\ntouch up\n"
        "drag 10 90 0.5\ntap home_view\ntap shop_view.onPage1ShopItemClick(3)\nswipe "
        "shop_view.shopScrollSnap 1\n"
        "pause\nresume\ndump out.json\nbot on\nbot off\nexpect-scene Level1Scene\n\n",
        "s.txt");
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_FLOAT_EQ(c[2].x, 20);
    EXPECT_FLOAT_EQ(c[2].y, 50) << "Y defaults to the middle";
    EXPECT_FLOAT_EQ(c[3].y, 80);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Drag);
    EXPECT_FLOAT_EQ(c[5].x2, 90);
    EXPECT_EQ(c[7].text, "shop_view.onPage1ShopItemClick(3)");
    EXPECT_EQ(c[8].page, 1);
    EXPECT_EQ(c[14].text, "Level1Scene");
}

TEST(InputScript, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "s:1: wait: expected 1 argument(s)"},
        {"wait 1\nwait x\n", "s:2: wait: seconds is not a number: x"},
        {"wait -1\n", "s:1: wait: seconds out of range"},
        {"frames 2.5\n", "s:1: frames: expected a whole number"},
        {"touch sideways 3\n", "s:1: touch: expected down, move or up"},
        {"touch down\n", "s:1: touch down: expected X [Y]"},
        {"drag 1 2\n", "s:1: drag: expected 3 argument(s)"},
        {"jump 3\n", "s:1: unknown command: jump"},
        {"bot maybe\n", "s:1: bot: expected on or off"},
        {"wait nan\n", "s:1: wait: seconds is not a number"},
    };
    // The failure is added only if parsing returns. Another type of exception is not caught here
    // and fails the test as well.
    for (const auto& [text, message] : bad) {
        try {
            parseInputScript(text, "s");
            ADD_FAILURE() << "accepted " << text;
        } catch (const ScriptError& e) {
            // Searching backwards from position 0 can match only at the start, so the expected
            // text is a prefix and the message may go on, as it may after "not a number" for nan.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}
