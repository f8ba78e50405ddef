// The browser build's allocations per steady step: the stretches of
// bench/StepAllocationBench.cpp (Level1Scene with 62 balloons, the heaviest
// levels busy), 1200 steps each, counted by operator new and Bullet's hook,
// in the same WebAssembly build as the page. Prints one line per stretch and
// the allocator's high-water mark; web/tests/bench.mjs runs it in the
// browser (bench/web/allocations.html) and reads the lines.
#include "bench/StepAllocations.h"
#include "engine/platform/web/WebPlatform.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <malloc.h>

#include <cstdio>
#include <string>

// clang-format off
EM_JS(void, skyling_allocations_done, (int failures), {
    if (Module.onCountsDone) Module.onCountsDone(failures);
});
// clang-format on

namespace {

constexpr int STEPS = 1200;

bool count(const std::string& scene, FullClusterStretch::Options options, bool busy) {
    FullClusterStretch stretch("skyling-web-alloc", std::move(options));
    int left = STEPS;
    const StepAllocations counted = countStepAllocations(stretch, busy, [&] { return left-- > 0; });
    if (!counted.error.empty()) {
        std::printf("allocations %s: does not count: %s\n", scene.c_str(), counted.error.c_str());
        return false;
    }
    std::printf("allocations %s: %llu operator new, %llu Bullet in %llu steps\n", scene.c_str(),
                static_cast<unsigned long long>(counted.allocations),
                static_cast<unsigned long long>(counted.bulletAllocations),
                static_cast<unsigned long long>(counted.steps));
    if (counted.allocations) std::printf("%s", AllocationCounter::keptStacks().c_str());
    return true;
}

}  // namespace

int main() {
    Engine::WebContext engine;
    int failures = 0;
    failures += !count("Level1Scene", {}, false);
    for (int level : FullClusterStretch::HEAVIEST_LEVELS) {
        auto options = FullClusterStretch::busyLevel(level);
        const std::string scene = options.scene;
        failures += !count(scene, std::move(options), true);
    }
    // dlmalloc's footprint high-water mark: the most the heap took from the
    // wasm memory at any time.
    std::printf("heap peak footprint: %zu bytes\n", static_cast<size_t>(mallinfo().usmblks));
    std::fflush(stdout);
    skyling_allocations_done(failures);
    return 0;
}
