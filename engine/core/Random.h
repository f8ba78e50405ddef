#pragma once

#include <cstdint>

namespace Engine {

// A seedable random generator (xoshiro128**). Float ranges include both
// ends; integer ranges exclude the top.
class RandomGenerator {
public:
    void seed(uint64_t seed);
    uint64_t currentSeed() const { return seed_; }
    uint32_t next();
    float range(float minInclusive, float maxInclusive);
    int range(int minInclusive, int maxExclusive);
    float value();  // [0, 1]

private:
    uint32_t state_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
    uint64_t seed_ = 0;
};

// The game's one generator: the current context's.
class Random {
public:
    static void seed(uint64_t seed);
    static uint64_t currentSeed();
    static uint32_t next();
    static float range(float minInclusive, float maxInclusive);
    static int range(int minInclusive, int maxExclusive);
    static float value();  // [0, 1]
};

}  // namespace Engine
