// Frame time of a level as the window draws it, 600 frames offscreen; the
// arguments are the level and the screen size. Run
// with LIBGL_ALWAYS_SOFTWARE=1 and `taskset -c 0,1` for the two-core target.
// Each reports the median frame time and the worst frame after the first
// second.
//
// The levels: Level1Scene (walls and gem lines), and Level10Scene and
// Level15Scene, the heaviest to simulate (every kind of hazard in 15).
//
// BM_LevelFrames: the bot plays (balloons, hazards and particles move) and
// the camera follows the character along the level, every view closed, the
// canvases drawn (the level's progress bar) as in the window.
//
// BM_LevelCompletedFrames: the level's end with the level-completed view and
// the coin counter open and the claimed coins flying into the counter, drawn
// with the canvases. The bot plays the level to its end and claims (not
// drawn); the measured frames then step the game at the landing, and each
// time the flight is about to land the claim button is armed again (as a new
// opening of the view does) and pressed through the event routing, so the
// game's own claim starts the next flight before the last one ends and the
// view stays open. SKYLING_BENCH_PNG_DIR=<folder> writes one frame of each
// size there (that frame's capture is not counted).
#include "app/GameSession.h"
#include "app/RunLoop.h"
#include "app/SceneDrawer.h"
#include "app/UiTargets.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/framework/effects/CoinsRewardEffectScript.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/views/LevelCompletedViewScript.h"
#include "tests/support/OffscreenWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int FRAMES = 600;
constexpr int FIRST_SECOND = 60;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the whole process (the game's thread and llvmpipe's), in ms.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall and CPU time of each frame.
struct FrameTimes {
    std::vector<double> wall, cpu;
    Clock::time_point start;
    double cpuStart = 0;

    FrameTimes() {
        wall.reserve(FRAMES);
        cpu.reserve(FRAMES);
    }
    void begin() {
        start = Clock::now();
        cpuStart = processCpuMs();
    }
    // `excluded`: ms of the frame that are not counted (a screenshot).
    void end(double excluded = 0) {
        wall.push_back(msSince(start) - excluded);
        cpu.push_back(processCpuMs() - cpuStart - excluded);
    }
};

struct Offscreen {
    OffscreenWindow offscreen{true};  // a driver named in the environment is kept
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::UiRenderer> ui;

    bool open(benchmark::State& state, int width, int height, bool withUi) {
        Engine::Log::setEcho(false);
        std::string error;
        const bool opened = offscreen.open(width, height, false);
        error = offscreen.error;
        renderer = opened ? Engine::Renderer::create(&error) : nullptr;
        if (renderer && withUi) ui = Engine::UiRenderer::create(&error);
        if (!renderer || (withUi && !ui)) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return false;
        }
        // Every kind of draw made once, as the window does while its start-up
        // scene shows: the frames measured are not the ones that build them.
        for (int piece = 0; renderer->prepare(piece, offscreen.window->drawableSize()); ++piece) {
        }
        renderer->finish();
        return true;
    }
    // Draws the scene and waits for the GPU, as one frame of the window does.
    void draw(GameSession& session, Engine::SceneRenderer& bridge, Engine::RenderList& list) {
        if (auto* scene = session.runtime().scene())
            drawSceneCameras(*scene, *renderer, bridge, list, offscreen.window->drawableSize(), ui.get());
    }
    void present() {
        renderer->endFrame();
        offscreen.window->swapBuffers();
        renderer->finish();
    }
};

RunOptions levelOptions(const char* folder, int level, int width, int height) {
    RunOptions options;
    options.scene = "Level" + std::to_string(level) + "Scene";
    options.seed = 1;
    options.bot = true;
    options.dataDir = (std::filesystem::temp_directory_path() / folder).string();
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The wall figures, and the CPU time per frame: on a shared machine the wall
// time grows when another job takes the cores, the CPU time much less.
void report(benchmark::State& state, const FrameTimes& frames) {
    const double wall = median(frames.wall);
    state.counters["median_ms"] = wall;
    state.counters["worst_after_1s_ms"] =
        *std::max_element(frames.wall.begin() + FIRST_SECOND, frames.wall.end());
    state.counters["median_cpu_ms"] = median(frames.cpu);
    state.SetIterationTime(wall / 1000.0);
}

void BM_LevelFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    Offscreen gl;
    // With the canvases (the level's progress bar), as the window draws it.
    if (!gl.open(state, width, height, true)) return;
    for (auto _ : state) {
        GameSession session(levelOptions("skyling-render-bench", level, width, height));
        std::string message;
        if (session.start(message) != 0) {
            state.SkipWithError(message.c_str());
            return;
        }
        RunLoop loop(session);
        loop.prepare(message);
        Engine::SceneRenderer bridge;
        Engine::RenderList list;
        FrameTimes frames;
        std::vector<double> drawCalls, triangles;
        for (int f = 0; f < FRAMES; ++f) {
            frames.begin();
            if (loop.beforeStep()) {
                session.step();
                loop.afterStep();
            }
            gl.draw(session, bridge, list);
            gl.present();
            frames.end();
            drawCalls.push_back(gl.renderer->lastFrameStats().drawCalls);
            triangles.push_back(gl.renderer->lastFrameStats().triangles);
        }
        report(state, frames);
        // The shape of the median frame, for the floor that draws as much.
        state.counters["draw_calls"] = median(drawCalls);
        state.counters["triangles"] = median(triangles);
    }
}

// What the completed screen shows: the view, the effect and the claim button.
struct CompletedScreen {
    Skyling::Views::LevelCompletedViewScript* view = nullptr;
    GameFramework::Effects::CoinsRewardEffectScript* coins = nullptr;

    bool find(GameSession& session) {
        GameManagerScript* manager = session.gameManager();
        Engine::Scene* scene = session.runtime().scene();
        if (!manager || !scene) return false;
        auto* views = dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(manager->uiViewsManager);
        if (!views || !views->isOpen(GameConstants::LEVEL_COMPLETED_VIEW)) return false;
        view = dynamic_cast<Skyling::Views::LevelCompletedViewScript*>(
            views->getView(GameConstants::LEVEL_COMPLETED_VIEW));
        coins = scene->findObjectOfType<GameFramework::Effects::CoinsRewardEffectScript>();
        return view && view->claimButton && coins && coins->playing();
    }
    bool shown(GameSession& session) const {
        GameManagerScript* manager = session.gameManager();
        auto* views =
            manager ? dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(manager->uiViewsManager)
                    : nullptr;
        return views && views->isOpen(GameConstants::LEVEL_COMPLETED_VIEW) &&
               view->node()->activeInHierarchy();
    }
    int coinsFlying() const {
        const Engine::ParticleSystem* system = coins->particleSystem();
        return coins->playing() && coins->node()->activeInHierarchy() && system ? system->particleCount() : 0;
    }
};

void BM_LevelCompletedFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    // A flight lasts 1.4 to 2 s; the next claim goes in when this few coins are
    // left of it, so the coins never all land.
    constexpr int CLAIM_AGAIN_BELOW = 30;
    constexpr int FINGER = 7;  // not the bot's
    constexpr long long MOST_STEPS_TO_CLAIM = 300 * 60;
    Offscreen gl;
    if (!gl.open(state, width, height, true)) return;
    const char* pngDir = std::getenv("SKYLING_BENCH_PNG_DIR");
    for (auto _ : state) {
        // A first start every time: the same screens follow the level.
        const RunOptions options = levelOptions("skyling-render-bench-completed", level, width, height);
        std::filesystem::remove_all(options.dataDir);
        GameSession session(options);
        std::string message;
        if (session.start(message) != 0) {
            state.SkipWithError(message.c_str());
            return;
        }
        // The bot plays to the end and claims; nothing is drawn meanwhile.
        RunLoop loop(session);
        loop.prepare(message);
        CompletedScreen screen;
        long long steps = 0;
        while (!screen.find(session)) {
            if (++steps > MOST_STEPS_TO_CLAIM || !loop.beforeStep()) {
                state.SkipWithError("the bot did not reach the claimed level-completed view");
                return;
            }
            session.step();
            loop.afterStep();
        }

        Engine::SceneRenderer bridge;
        Engine::RenderList list;
        FrameTimes frames;
        bool fingerDown = false;
        glm::vec2 claimPoint{0.0f};
        const Skyling::Model::GameModel& model = *session.model();
        const auto firstScore = model.gameSettings.score;
        auto lastScore = firstScore;
        int claims = 0, leastCoins = Engine::ParticleSystem::MAX_CAPACITY, leastCoinsDrawn = leastCoins;
        bool viewAlwaysShown = true;
        for (int f = 0; f < FRAMES; ++f) {
            frames.begin();
            if (fingerDown) {
                Engine::Input::fingerUp(FINGER, claimPoint.x, claimPoint.y);
                fingerDown = false;
            } else if (screen.coinsFlying() < CLAIM_AGAIN_BELOW) {
                std::string why;
                screen.view->claimButton->setInteractable(true);
                if (!UiTargets::find(*session.runtime().scene(), "level_completed_view.onClaimClick",
                                     claimPoint, why)) {
                    state.SkipWithError(why.c_str());
                    return;
                }
                Engine::Input::fingerDown(FINGER, claimPoint.x, claimPoint.y);
                fingerDown = true;
            }
            session.step();
            if (model.gameSettings.score != lastScore) ++claims;
            lastScore = model.gameSettings.score;
            gl.draw(session, bridge, list);
            // The last pass is the UI camera's, the one that draws the coins.
            leastCoinsDrawn = std::min(leastCoinsDrawn, static_cast<int>(gl.renderer->stats().particles));
            leastCoins = std::min(leastCoins, screen.coinsFlying());
            viewAlwaysShown = viewAlwaysShown && screen.shown(session);
            double skipped = 0;
            if (pngDir && f == FRAMES / 2) {
                const auto shot = Clock::now();
                const auto file = std::filesystem::path(pngDir) /
                                  ("level" + std::to_string(level) + "-completed-" + std::to_string(width) +
                                   "x" + std::to_string(height) + ".png");
                std::string why;
                if (!Engine::Screenshot::capture(*gl.renderer, file, &why)) {
                    state.SkipWithError(why.c_str());
                    return;
                }
                skipped = msSince(shot);
            }
            gl.present();
            frames.end(skipped);
        }
        if (!viewAlwaysShown || leastCoins <= 0 || leastCoinsDrawn <= 0) {
            state.SkipWithError("the view closed or the coins landed during the measured frames");
            return;
        }
        report(state, frames);
        state.counters["claims"] = claims;
        state.counters["least_coins_flying"] = leastCoins;
        state.counters["least_coins_drawn"] = leastCoinsDrawn;
    }
}

}  // namespace

// Level, width, height.
BENCHMARK(BM_LevelFrames)
    ->ArgsProduct({{1, 10, 15}, {540}, {960}})
    ->ArgsProduct({{1, 10, 15}, {1080}, {1920}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelCompletedFrames)
    ->ArgsProduct({{1, 10, 15}, {540}, {960}})
    ->ArgsProduct({{1, 10, 15}, {1080}, {1920}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
