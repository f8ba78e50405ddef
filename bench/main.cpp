#include "engine/platform/DesktopPlatform.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // Every benchmark runs in the one desktop context of the process; those
    // that need a clean one make their own.
    Engine::DesktopContext engine;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
