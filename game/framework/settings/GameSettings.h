#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GameFramework::SettingsStore {

// Progress and settings that outlive a scene. Everything is zero, false or
// empty after construction; the settings store gives the start values.
struct GameSettings {
    int32_t level = 0;
    int32_t levelDisplay = 0;
    bool levelCompleted = false;  // in memory only
    int32_t score = 0;
    int32_t currentItem = 0;
    std::vector<int32_t> ownedItems;
    bool acceptedGdpr = false;
    std::string acceptedGdprDate;
    bool vibrate = false;
    bool rated = false;
};

}  // namespace GameFramework::SettingsStore
