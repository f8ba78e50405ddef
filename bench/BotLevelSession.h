#pragma once

// A headless session started in one level scene, on a fresh data folder, for
// the benchmarks in which the bot plays that level.
#include "app/GameSession.h"
#include "app/RunOptions.h"

#include <filesystem>
#include <memory>
#include <string>

inline std::unique_ptr<GameSession> startBotLevelSession(int level, const std::filesystem::path& data,
                                                         std::string& error) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    RunOptions options;
    options.headless = true;
    options.scene = "Level" + std::to_string(level) + "Scene";
    options.seed = 1;
    options.dataDir = data.string();
    auto session = std::make_unique<GameSession>(options);
    if (session->start(error) != EXIT_OK) session.reset();
    return session;
}
