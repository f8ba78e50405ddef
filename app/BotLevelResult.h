#pragma once

#include <string>

// What the autoplay bot saw of one level.
struct BotLevelResult {
    std::string scene;
    int levelDisplay = 0;
    std::string result;  // "completed" or "failed"
    int multiplier = 0;
    int gems = 0;
    int balloons = 0;
    double seconds = 0;
    int coins = 0;
    bool askedToRate = false;
    // At the level's end: the process's resident memory and live engine objects.
    long residentKiB = 0;
    long liveObjects = 0;
};
