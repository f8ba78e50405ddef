#include "app/DeveloperOverlay.h"

#include <gtest/gtest.h>

// The overlay's frame time and steps are the means over the frames of the
// last whole second, and stay until the next second is over.
TEST(SecondAverages, AreTheMeansOfTheLastWholeSecond) {
    SecondAverages a;
    struct Frame {
        double at, ms;
        int steps;
        bool ready;
        double meanMs, meanSteps;
    };
    const Frame frames[] = {
        {0.0, 10.0, 1, false, 0, 0},  // the second starts
        {0.5, 20.0, 0, false, 0, 0},
        {1.0, 30.0, 2, true, 20.0, 1.0},   // three frames: (10 + 20 + 30) / 3, (1 + 0 + 2) / 3
        {1.5, 100.0, 5, true, 20.0, 1.0},  // the next second is not over: the figures stay
        {2.0, 2.0, 1, true, 51.0, 3.0},    // (100 + 2) / 2, (5 + 1) / 2
    };
    for (const Frame& f : frames) {
        a.add(f.at, f.ms, f.steps);
        EXPECT_EQ(a.ready(), f.ready) << "at " << f.at;
        if (!f.ready) continue;
        EXPECT_DOUBLE_EQ(a.frameMs(), f.meanMs) << "at " << f.at;
        EXPECT_DOUBLE_EQ(a.steps(), f.meanSteps) << "at " << f.at;
    }
}
