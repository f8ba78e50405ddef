#pragma once

// Keeps a window from drawing faster than its display shows. With vsync the
// swap waits for the display and the pacer stays out of the way, unless the
// swaps plainly do not wait (a virtual display, a driver that ignores the
// swap interval): then, as without vsync, each frame starts one display
// interval after the last, and a frame that ran late starts the count anew
// instead of being caught up on.
class FramePacer {
public:
    static constexpr double DEFAULT_HZ = 60.0;
    // Frames in a row this much shorter than the display's interval show
    // that vsync does not throttle.
    static constexpr int FAST_FRAMES_WITHOUT_VSYNC = 30;
    static constexpr double FAST_SHARE = 0.75;

    // `hz` of 0 or less (unknown) is DEFAULT_HZ.
    explicit FramePacer(double hz);

    // At the start of each frame (after the wait), with whether vsync is on.
    void frameStarted(double nowSeconds, bool vsync);
    // At the end of a frame: the seconds to wait before the next one starts.
    double waitAfterFrame(double nowSeconds, bool vsync) const;

    double intervalSeconds() const { return interval_; }
    // Whether it paces (always without vsync).
    bool pacing(bool vsync) const { return !vsync || vsyncIgnored_; }

private:
    double interval_;
    double due_ = -1.0;  // when the next frame may start; negative while not pacing
    double lastStart_ = -1.0;
    int fastFrames_ = 0;
    bool vsyncIgnored_ = false;
};
