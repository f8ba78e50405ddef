#pragma once

#include <cstdint>

namespace Engine {

// The one seedable random generator (xoshiro128**). Float ranges include both
// ends; integer ranges exclude the top.
class Random {
public:
    static void seed(uint64_t seed);
    static uint64_t currentSeed();
    static uint32_t next();
    static float range(float minInclusive, float maxInclusive);
    static int range(int minInclusive, int maxExclusive);
    static float value();  // [0, 1]

private:
    static inline uint32_t state_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
    static inline uint64_t seed_ = 0;
};

}  // namespace Engine
