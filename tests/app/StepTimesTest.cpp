#include "app/StepTimes.h"

#include <gtest/gtest.h>

// The warm-up is left out; the median is the middle step's bucket; a step
// beyond the histogram counts in its last bucket but keeps its time in the mean.
TEST(StepTimes, LeavesOutTheWarmUpAndFindsTheMiddleStep) {
    StepTimes t;
    for (int i = 0; i < StepTimes::WARMUP; ++i) t.add(1000.0);
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(t.medianMicros(), 0.0);
    for (double micros : {10.0, 30.0, 20.0, 20.2, 50000.0}) t.add(micros);
    EXPECT_EQ(t.count(), 5u);
    EXPECT_DOUBLE_EQ(t.medianMicros(), 20.25);
    EXPECT_DOUBLE_EQ(t.meanMicros(), (10.0 + 30.0 + 20.0 + 20.2 + 50000.0) / 5);
    StepTimes slow;
    for (int i = 0; i < StepTimes::WARMUP + 3; ++i) slow.add(1e9);
    EXPECT_DOUBLE_EQ(slow.medianMicros(), (StepTimes::BUCKETS - 0.5) * StepTimes::BUCKET_MICROS);
}
