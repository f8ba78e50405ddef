#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Wall time of the headless runner's steps after the first WARMUP of them (the
// scene's load and the JIT's or caches' first passes), kept in a fixed
// histogram so that recording allocates nothing: a steady step's time to
// compare between builds, free of the run's start-up.
class StepTimes {
public:
    static constexpr int WARMUP = 300;
    static constexpr double BUCKET_MICROS = 0.5;
    static constexpr int BUCKETS = 8000;  // up to 4 ms; longer steps count in the last

    void add(double micros) {
        if (++seen_ <= WARMUP) return;
        ++count_;
        sum_ += micros;
        const double bucket = micros / BUCKET_MICROS;
        ++buckets_[bucket >= BUCKETS - 1 ? BUCKETS - 1 : bucket < 0 ? 0 : static_cast<int>(bucket)];
    }
    std::uint64_t count() const { return count_; }
    double meanMicros() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
    // The middle step's bucket, at its centre.
    double medianMicros() const {
        std::uint64_t below = 0;
        for (int b = 0; b < BUCKETS; ++b) {
            below += buckets_[static_cast<std::size_t>(b)];
            if (2 * below >= count_ && count_) return (b + 0.5) * BUCKET_MICROS;
        }
        return 0.0;
    }

private:
    std::uint64_t seen_ = 0, count_ = 0;
    double sum_ = 0.0;
    std::array<std::uint32_t, BUCKETS> buckets_{};
};
