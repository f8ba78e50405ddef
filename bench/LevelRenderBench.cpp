// Frame time of Level1Scene as the window draws it: the bot plays (balloons,
// hazards and particles move) and the camera follows the character along the
// level, 600 frames offscreen. Run with LIBGL_ALWAYS_SOFTWARE=1 and
// `taskset -c 0,1` for the two-core target. Reports the median frame time and
// the worst frame after the first second.
#include "app/GameSession.h"
#include "app/RunLoop.h"
#include "app/SceneDrawer.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

void BM_Level1Frames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::setEcho(false);
    Engine::WindowDefinition def;
    def.width = width;
    def.height = height;
    def.highDpi = false;
    def.vsync = false;
    std::string error;
    auto window = Engine::Window::create(def, &error);
    auto renderer = window ? Engine::Renderer::create(&error) : nullptr;
    if (!renderer) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        RunOptions options;
        options.scene = "Level1Scene";
        options.seed = 1;
        options.bot = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "skyling-render-bench").string();
        options.screenWidth = width;
        options.screenHeight = height;
        GameSession session(options);
        std::string message;
        if (session.start(message) != 0) {
            state.SkipWithError(message.c_str());
            return;
        }
        RunLoop loop(session);
        loop.prepare(message);
        Engine::SceneRenderer bridge;
        Engine::RenderList list;
        std::vector<double> frames;
        frames.reserve(600);
        for (int f = 0; f < 600; ++f) {
            const auto start = std::chrono::steady_clock::now();
            if (loop.beforeStep()) {
                session.step();
                loop.afterStep();
            }
            if (auto* scene = session.runtime().scene())
                drawSceneCameras(*scene, *renderer, bridge, list, window->drawableSize());
            renderer->endFrame();
            window->swapBuffers();
            renderer->finish();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::vector<double> sorted(frames);
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["worst_after_1s_ms"] = *std::max_element(frames.begin() + 60, frames.end());
        state.SetIterationTime(sorted[sorted.size() / 2] / 1000.0);
    }
}

}  // namespace

BENCHMARK(BM_Level1Frames)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
