#pragma once

#include "bench/FullClusterStretch.h"

#include <benchmark/benchmark.h>

// A benchmark's arguments: the heaviest levels' numbers.
inline void heaviestLevels(benchmark::internal::Benchmark* b) {
    for (int level : FullClusterStretch::HEAVIEST_LEVELS) b->Arg(level);
}
