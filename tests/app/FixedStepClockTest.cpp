#include "app/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

// Each row is one rendered frame: the real time it is drawn at (in 60ths of a
// second, so the table reads as steps) and whether the game is paused.
TEST(FixedStepClock, StepsFollowRealTimeUpToFiveAFrame) {
    struct Row {
        double at;  // 60ths of a second
        bool paused;
        int steps;
        double dropped;
        const char* why;
    };
    struct Case {
        const char* name;
        std::vector<Row> frames;
    };
    const Case cases[] = {
        {"one step a frame at 60 Hz",
         {{1, false, 1, 0, "a 60th"}, {2, false, 1, 0, "another"}, {3, false, 1, 0, "and another"}}},
        {"a fast screen steps every other frame",
         {{0.5, false, 0, 0, "half a step is kept"},
          {1, false, 1, 0, "now a whole one"},
          {1.5, false, 0, 0, ""}}},
        {"a slow frame catches up",
         {{3, false, 3, 0, "three steps' time, three steps"},
          {3.5, false, 0, 0, ""},
          {5, false, 2, 0, "1.5 + 0.5"}}},
        {"at most five a frame, the rest given up",
         {{12, false, 5, 7, "twelve steps' time: five run, seven dropped"},
          {13, false, 1, 0, "nothing owed"}}},
        {"a pause runs nothing and keeps no time",
         {{1, false, 1, 0, ""},
          {30, true, 0, 0, "paused"},
          {31, true, 0, 0, ""},
          {32, false, 1, 0, "one frame's time"}}},
        {"no time passed", {{0, false, 0, 0, "first frame at once"}, {0, false, 0, 0, ""}}},
    };
    for (const Case& c : cases) {
        // Started a hair early, so that rounding in the sums of 60ths never
        // leaves a step just short.
        FixedStepClock clock(-1e-9);
        for (const Row& r : c.frames) {
            const FixedStepClock::Frame f = clock.frame(r.at / 60.0, r.paused);
            EXPECT_EQ(f.steps, r.steps) << c.name << " at " << r.at << ": " << r.why;
            EXPECT_NEAR(f.droppedSteps, r.dropped, 1e-6) << c.name << " at " << r.at << ": " << r.why;
        }
    }
}

TEST(FixedStepClock, TimeAwayIsNotCaughtUpAfterAResume) {
    FixedStepClock clock(0.0);
    EXPECT_EQ(clock.frame(0.5 / 60.0, false).steps, 0);
    EXPECT_EQ(clock.frame(100.0, true).steps, 0);
    clock.resume(100.0);
    const FixedStepClock::Frame f = clock.frame(100.0 + 0.6 / 60.0, false);
    EXPECT_EQ(f.steps, 1) << "half a step kept from before the pause, and 0.6 of one since the resume";
    EXPECT_DOUBLE_EQ(f.droppedSteps, 0.0);
    EXPECT_NEAR(f.elapsed, 0.6 / 60.0, 1e-9);
}
