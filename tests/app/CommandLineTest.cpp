/*
 * Runs the command line parser on made-up arguments and checks which values of --bot-human it
 * accepts, what they become and what it says about the rest.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program name goes in before any pointers are taken, since inserting moves the strings. args
// is a copy owned by this function, so the pointers last through the call.
bool parse(std::vector<std::string> args, RunOptions& o, std::string& message) {
    args.insert(args.begin(), "skyling");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    bool help = false;
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, message, help);
}

TEST(CommandLine, BotHumanTakesDelaySigmaAndAnOptionalLead) {
    struct Case {
        const char* text;
        bool ok;
        double delay, sigma, lead;
    };
    // A lead that is left out becomes 0, but a trailing comma with nothing behind it is refused.
    const Case cases[] = {
        {"200,0.2", true, 200, 0.2, 0}, {"300,0.3,150", true, 300, 0.3, 150}, {"0,0", true, 0, 0, 0},
        {"200", false, 0, 0, 0},        {"200;0.2", false, 0, 0, 0},          {"200,0.2,", false, 0, 0, 0},
        {"200,0.2x", false, 0, 0, 0},   {"-5,0.2", false, 0, 0, 0},           {"200,-0.1", false, 0, 0, 0},
        {"200,9", false, 0, 0, 0},      {"abc,0.2", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RunOptions o;
        std::string message;
        EXPECT_EQ(parse({"--headless", "--bot-human", c.text}, o, message), c.ok) << message;
        // A refusal must quote the option with its value and show the expected form; the options
        // themselves are not looked at.
        if (!c.ok) {
            EXPECT_NE(message.find("--bot-human " + std::string(c.text)), std::string::npos) << message;
            EXPECT_NE(message.find("DELAY_MS,SIGMA"), std::string::npos) << message;
            continue;
        }
        ASSERT_TRUE(o.botHuman.has_value());
        EXPECT_TRUE(o.bot) << "a human-like player is the bot";
        EXPECT_DOUBLE_EQ(o.botHuman->delayMs, c.delay);
        EXPECT_DOUBLE_EQ(o.botHuman->sigma, c.sigma);
        EXPECT_DOUBLE_EQ(o.botHuman->leadMs, c.lead);
    }
}

}  // namespace
