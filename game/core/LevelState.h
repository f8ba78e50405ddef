#pragma once

#include <cstdint>
#include <string_view>

namespace Skyling::Model {

// Phase of the current level.
enum class LevelState : int32_t {
    LevelLoaded = 0,
    LevelPlaying = 1,
    LevelFailed = 2,
    LevelCompleted = 3,
};

// The enumerator's name, as the state dump writes it.
constexpr std::string_view toString(LevelState state) {
    switch (state) {
        case LevelState::LevelLoaded:
            return "LevelLoaded";
        case LevelState::LevelPlaying:
            return "LevelPlaying";
        case LevelState::LevelFailed:
            return "LevelFailed";
        case LevelState::LevelCompleted:
            return "LevelCompleted";
    }
    return "?";
}

}  // namespace Skyling::Model
