/*
 * Sets when each frame may start and how long to wait for it, switching to its own pacing once
 * vsync proves not to throttle.
 */
#include "app/FramePacer.h"

#include <algorithm>

FramePacer::FramePacer(double hz) : interval_(1.0 / (hz > 0.0 ? hz : DEFAULT_HZ)) {}

void FramePacer::frameStarted(double nowSeconds, bool vsync) {
    if (vsync && !vsyncIgnored_ && lastStart_ >= 0.0) {
        const bool fast = nowSeconds - lastStart_ < FAST_SHARE * interval_;
        // At 60 Hz a frame is fast below 0.75 * 16.67 = 12.5 ms; one slower frame restarts the
        // count.
        fastFrames_ = fast ? fastFrames_ + 1 : 0;
        if (fastFrames_ >= FAST_FRAMES_WITHOUT_VSYNC) vsyncIgnored_ = true;
    }
    lastStart_ = nowSeconds;
    if (!pacing(vsync)) {
        due_ = -1.0;
        return;
    }
    // Keep the cadence; after a late frame count from now instead of catching up.
    if (due_ < 0.0 || nowSeconds > due_ + interval_)
        due_ = nowSeconds + interval_;
    else
        due_ += interval_;
}

double FramePacer::waitAfterFrame(double nowSeconds, bool vsync) const {
    if (!pacing(vsync) || due_ < 0.0) return 0.0;
    return std::max(0.0, due_ - nowSeconds);
}
