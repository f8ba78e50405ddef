#pragma once

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace levels {

inline constexpr int LEVEL_COUNT = 15;

inline std::string sceneName(int level) {
    return "Level" + std::to_string(level) + "Scene";
}

// One headless run of a level scene in this process, over the game's own
// content, with the autoplay bot at hand. The engine state is global, so only
// one lives at a time.
class LevelRun {
public:
    // With `human`, the bot plays like a person (--bot-human).
    explicit LevelRun(int level, uint64_t seed = 1, std::optional<HumanPlay> human = std::nullopt) {
        static std::atomic<int> counter{0};
        data_ = std::filesystem::temp_directory_path() /
                ("skyling-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        Engine::Log::clearForTests();
        RunOptions options;
        options.headless = true;
        options.scene = sceneName(level);
        options.seed = seed;
        options.dataDir = data_.string();
        options.botHuman = human;
        session_ = std::make_unique<GameSession>(options);
        std::string message;
        started_ = session_->start(message) == EXIT_OK;
        EXPECT_TRUE(started_) << options.scene << ": " << message;
        bot_ = std::make_unique<AutoplayBot>(*session_);
    }
    ~LevelRun() {
        Engine::Input::reset();
        bot_.reset();
        session_.reset();  // closes the log file and the store before the folder goes
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    bool started() const { return started_; }
    GameSession& session() { return *session_; }

    // Lets the bot play (or only press play and hold still) until the level
    // ends; nothing when it has not ended within that much game time.
    std::optional<BotLevelResult> play(bool steering, double seconds = 90.0) {
        if (!started_) return std::nullopt;
        bot_->setSteering(steering);
        const long frames = static_cast<long>(seconds * 60.0);
        for (long f = 0; f < frames && bot_->levelsEnded() == 0; ++f) {
            bot_->beforeStep();
            session_->step();
            bot_->afterStep();
        }
        if (bot_->levelsEnded() == 0) return std::nullopt;
        return bot_->results().front();
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<AutoplayBot> bot_;
    bool started_ = false;
};

}  // namespace levels
