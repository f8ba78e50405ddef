#include <benchmark/benchmark.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/world/SceneSystems.h"
#include "game/GameTypes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The game's types over the game's own content, set up once.
struct LevelContent {
    Engine::TypeRegistry types;
    std::unique_ptr<Engine::ContentLibrary> content;
    Engine::RuntimeDefinition definition;

    LevelContent() {
        Engine::Log::setEcho(false);
        configureGameLayers(definition.layers);
        registerGameTypes(types);
        content = std::make_unique<Engine::ContentLibrary>(std::filesystem::path(SKYLING_CONTENT_DIR), types);
    }
    static LevelContent& get() {
        static LevelContent shared;
        return shared;
    }
};

std::string levelScene(int64_t level) {
    return "Level" + std::to_string(level) + "Scene";
}

// Loading a level as the level load does: the old scene goes, the new one is
// built (every template copied, every behaviour awake, its colliders in the
// physics world), its navigation mesh is built, and the first physics step
// sees every collider. The scene's file is parsed once per run and kept, as
// the game does.
void BM_LevelLoad(benchmark::State& state) {
    LevelContent& shared = LevelContent::get();
    Engine::Runtime runtime(*shared.content, shared.definition);
    const std::string name = levelScene(state.range(0));
    runtime.loadSceneNow(name);  // parses the file once
    for (auto _ : state) {
        runtime.loadSceneNow(name);
        Engine::Scene& scene = *runtime.scene();
        Engine::SceneSystems::of(scene).physicsStep(scene);
        benchmark::DoNotOptimize(scene.components().size());
    }
    state.SetLabel(name);
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 15)->Unit(benchmark::kMillisecond);

// Loading and the level's first frame, in which the scene starts: the manager
// builds the cluster and wires the level, the lines fill with balloons and
// gems, the cube walls and fan fields build their parts.
void BM_LevelLoadAndStart(benchmark::State& state) {
    LevelContent& shared = LevelContent::get();
    Engine::Runtime runtime(*shared.content, shared.definition);
    const std::string name = levelScene(state.range(0));
    runtime.loadSceneNow(name);
    for (auto _ : state) {
        runtime.loadSceneNow(name);
        runtime.step();
        benchmark::DoNotOptimize(runtime.scene()->components().size());
    }
    state.SetLabel(name);
}
BENCHMARK(BM_LevelLoadAndStart)->DenseRange(1, 15)->Unit(benchmark::kMillisecond);

// The first load of a level in a run: the scene file and the templates it
// names are read and checked as well.
void BM_LevelLoadFirstTime(benchmark::State& state) {
    LevelContent& shared = LevelContent::get();
    const std::string name = levelScene(state.range(0));
    for (auto _ : state) {
        Engine::ContentLibrary content(std::filesystem::path(SKYLING_CONTENT_DIR), shared.types);
        Engine::Runtime runtime(content, shared.definition);
        runtime.loadSceneNow(name);
        Engine::Scene& scene = *runtime.scene();
        Engine::SceneSystems::of(scene).physicsStep(scene);
        benchmark::DoNotOptimize(scene.components().size());
    }
    state.SetLabel(name);
}
BENCHMARK(BM_LevelLoadFirstTime)->DenseRange(1, 15)->Unit(benchmark::kMillisecond);

}  // namespace
