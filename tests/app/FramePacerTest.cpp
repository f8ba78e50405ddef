#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// Runs frames that each take `workSeconds`, waiting as the pacer says;
// returns the start time of every frame.
std::vector<double> run(FramePacer& pacer, int frames, double workSeconds, bool vsync) {
    std::vector<double> starts;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        pacer.frameStarted(now, vsync);
        starts.push_back(now);
        now += workSeconds;
        now += pacer.waitAfterFrame(now, vsync);
    }
    return starts;
}

}  // namespace

TEST(FramePacer, WithoutVsyncFastFramesStartOneDisplayIntervalApart) {
    FramePacer pacer(60.0);
    const auto starts = run(pacer, 120, 0.002, false);
    EXPECT_NEAR(starts.back() - starts.front(), 119.0 / 60.0, 1e-9) << "60 frames a second, not 500";
    EXPECT_NEAR(FramePacer(0.0).intervalSeconds(), 1.0 / 60.0, 1e-12) << "an unknown rate is 60 Hz";
    EXPECT_NEAR(FramePacer(144.0).intervalSeconds(), 1.0 / 144.0, 1e-12);
}

TEST(FramePacer, ASlowFrameIsNotCaughtUpOn) {
    FramePacer pacer(60.0);
    pacer.frameStarted(0.0, false);
    EXPECT_NEAR(pacer.waitAfterFrame(0.004, false), 1.0 / 60.0 - 0.004, 1e-12);
    pacer.frameStarted(1.0 / 60.0, false);
    // This frame takes a tenth of a second: the next starts at once, and the
    // one after a whole interval later, not right away.
    EXPECT_EQ(pacer.waitAfterFrame(1.0 / 60.0 + 0.1, false), 0.0);
    const double late = 1.0 / 60.0 + 0.1;
    pacer.frameStarted(late, false);
    EXPECT_NEAR(pacer.waitAfterFrame(late + 0.001, false), 1.0 / 60.0 - 0.001, 1e-12);
}

TEST(FramePacer, WithVsyncItWaitsOnlyWhenTheSwapsPlainlyDoNot) {
    FramePacer throttled(60.0);
    run(throttled, 100, 1.0 / 60.0, true);  // the swap waits for the display
    EXPECT_FALSE(throttled.pacing(true));

    FramePacer ignored(60.0);
    const auto starts = run(ignored, 200, 0.003, true);
    EXPECT_TRUE(ignored.pacing(true)) << "swaps that never wait";
    EXPECT_NEAR(starts[199] - starts[100], 99.0 / 60.0, 1e-9);
    EXPECT_LT(starts[FramePacer::FAST_FRAMES_WITHOUT_VSYNC], 1.0) << "it notices within a few dozen frames";
}
