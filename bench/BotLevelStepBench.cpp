// The game's simulation step of each level while the autoplay bot plays it
// headless, from play to the level's end: only GameSession::step is timed,
// the bot's own planning is not. Reports the mean, 99th percentile and worst
// step, and the balloons held on average, so the heaviest level can be picked
// by measurement (taskset -c N).
#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "bench/BotLevelSession.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/GameModel.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

void BM_BotLevelStep(benchmark::State& state) {
    Engine::Log::setEcho(false);
    const auto data =
        std::filesystem::temp_directory_path() / ("skyling-bot-step-bench-" + std::to_string(::getpid()));
    std::vector<double> steps;  // microseconds, steps while the level plays
    steps.reserve(8000);
    int completed = 0, played = 0;
    double balloons = 0;  // summed over the timed steps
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
            bot->beforeStep();
            const bool playing =
                session->model() && session->model()->levelState == Skyling::Model::LevelState::LevelPlaying;
            const auto t0 = std::chrono::steady_clock::now();
            session->step();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (playing) {
                steps.push_back(s * 1e6);
                seconds += s;
                balloons += session->model()->player.collectedBalloons;
            }
            bot->afterStep();
        }
        ++played;
        if (bot->levelsEnded() > 0 && bot->results().front().result == "completed") ++completed;
        state.SetIterationTime(seconds);
        Engine::Input::reset();
        bot.reset();
        session.reset();
    }
    std::filesystem::remove_all(data);
    if (played > 0 && completed != played) state.SkipWithError("the bot did not complete the level");
    if (steps.empty()) return;
    double sum = 0;
    for (double s : steps) sum += s;
    std::sort(steps.begin(), steps.end());
    state.counters["steps"] = static_cast<double>(steps.size()) / std::max(played, 1);
    state.counters["mean_us"] = sum / static_cast<double>(steps.size());
    state.counters["median_us"] = steps[steps.size() / 2];
    state.counters["p99_us"] = steps[std::min(steps.size() - 1, steps.size() * 99 / 100)];
    state.counters["max_us"] = steps.back();
    state.counters["balloons_mean"] = balloons / static_cast<double>(steps.size());
    state.SetLabel("Level" + std::to_string(state.range(0)) + "Scene");
}
BENCHMARK(BM_BotLevelStep)->DenseRange(1, 15)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
