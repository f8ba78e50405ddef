// The autoplay bot's own cost while it plays a level headless: only its
// before-step call is timed (planning, steering, answering screens), the
// game's step is not. Target: well under 25 microseconds a frame on average,
// so that the bot is a small part of the headless run (taskset -c N).
#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "bench/BotLevelSession.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_BotPlaysLevel(benchmark::State& state) {
    Engine::Log::setEcho(false);
    const auto data =
        std::filesystem::temp_directory_path() / ("skyling-bot-bench-" + std::to_string(::getpid()));
    double botSeconds = 0;
    long frames = 0;
    int completed = 0, played = 0;
    for (auto _ : state) {
        std::string error;
        auto session = startBotLevelSession(static_cast<int>(state.range(0)), data, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto bot = std::make_unique<AutoplayBot>(*session);
        double seconds = 0;
        for (long f = 0; f < 90L * 60L && bot->levelsEnded() == 0; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            bot->beforeStep();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            session->step();
            bot->afterStep();
            ++frames;
        }
        ++played;
        if (bot->levelsEnded() > 0 && bot->results().front().result == "completed") ++completed;
        botSeconds += seconds;
        state.SetIterationTime(seconds);
        Engine::Input::reset();
        bot.reset();
        session.reset();
    }
    std::filesystem::remove_all(data);
    if (played > 0 && completed != played) state.SkipWithError("the bot did not complete the level");
    state.counters["frames"] = static_cast<double>(frames) / std::max(played, 1);
    state.counters["us_per_frame"] = frames > 0 ? botSeconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.SetLabel("Level" + std::to_string(state.range(0)) + "Scene");
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, 15)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
