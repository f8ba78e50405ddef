/*
 * Turns one 64-bit seed into four words of state and draws integers and floats from them. Each
 * draw goes through next, which advances the state, so the number and order of draws decide what
 * later callers get. The static Random functions forward to the current context's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/Context.h"

namespace Engine {
namespace {

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Advances x itself, so the two calls in seed give different words.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::seed(uint64_t seed) {
    seed_ = seed;
    uint64_t s = seed;
    uint64_t a = splitmix(s), b = splitmix(s);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // next only shifts, xors and rotates the state, so an all-zero state would stay zero and
    // return 0 forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t RandomGenerator::next() {
    const uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

float RandomGenerator::value() {
    // Dividing by the largest 32-bit value makes 1 reachable; a double holds all 32 bits, which a
    // float cannot.
    return static_cast<float>(static_cast<double>(next()) / 4294967295.0);
}

float RandomGenerator::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int RandomGenerator::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range draws nothing and leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for game draws, no division.
    const uint64_t pick = (static_cast<uint64_t>(next()) * span) >> 32;
    // range(10, 16) has a span of 6: a draw of 2147483648 gives a pick of 3, so the result is 13.
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

namespace {
RandomGenerator& generator() {
    return Context::current().random();
}
}  // namespace

void Random::seed(uint64_t seed) {
    generator().seed(seed);
}
uint64_t Random::currentSeed() {
    return generator().currentSeed();
}
uint32_t Random::next() {
    return generator().next();
}
float Random::value() {
    return generator().value();
}
float Random::range(float minInclusive, float maxInclusive) {
    return generator().range(minInclusive, maxInclusive);
}
int Random::range(int minInclusive, int maxExclusive) {
    return generator().range(minInclusive, maxExclusive);
}

}  // namespace Engine
