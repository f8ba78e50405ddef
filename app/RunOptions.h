#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A bot that plays like a person (--bot-human DELAY_MS,SIGMA[,LEAD_MS]): it
// plans with a careful player's berths, follows its plan DELAY_MS late
// (LEAD_MS further ahead on it) and strays sideways by a smooth error of
// SIGMA world units.
struct HumanPlay {
    double delayMs = 0;
    double sigma = 0;
    double leadMs = 0;
};

// Everything the command line can ask of a run.
struct RunOptions {
    bool headless = false;
    std::string scene;  // empty: the start-up scene
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string language;
    std::vector<std::pair<std::string, std::string>> prefs;  // KEY=TEXT, in order
    std::string script;                                      // file, or "-" for standard input
    bool bot = false;
    int levels = 1;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string dumpState;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;
    bool play = false;  // start the level at once, skipping the home screen
    // window runner
    bool fullscreen = false;
    std::string screenshot;
    std::optional<double> screenshotAt;
    std::string preview;
    // A CSV of every frame's timing: wall time, steps run and dropped,
    // whether a scene was loaded in it.
    std::string frameTimes;
    // The local advert service: "normal", "never" (no video ever loads),
    // "fail" (every show fails), "twice" / "late" / "never-reward" (the reward
    // arrives twice, late or never).
    std::string ads = "normal";
    // The analytics substitute: "normal", or "fail" (every call fails).
    std::string analytics = "normal";
    // With the bot: before every Nth level it watches a rewarded video from
    // the shop (0: never).
    int botAdverts = 0;
    std::optional<HumanPlay> botHuman;  // implies bot
    // A simulated notch: pixels taken from the top and the bottom of the screen.
    int safeAreaTop = 0, safeAreaBottom = 0;
    // More content folders over the game's own (test fixtures).
    std::vector<std::string> extraContent;
};

// Exit statuses of the runner.
enum ExitStatus : int {
    EXIT_OK = 0,
    EXIT_BAD_ARGUMENT = 2,
    EXIT_CONTENT = 3,
    EXIT_EXPECTATION = 4,
};
