#pragma once

// Turns real time into the game's fixed steps: each rendered frame runs the
// steps the real time since the last frame asks for, at most five, and lets
// the rest go (a slow frame slows the game rather than piling up steps).
// While paused no steps run and no time is kept; after a pause the next frame
// counts from the moment of the resume.
class FixedStepClock {
public:
    static constexpr int MAX_STEPS_PER_FRAME = 5;

    struct Frame {
        int steps = 0;
        // Steps' worth of real time given up this frame (beyond the five).
        double droppedSteps = 0;
        // Real seconds since the last frame.
        double elapsed = 0;
    };

    explicit FixedStepClock(double nowSeconds = 0.0) : last_(nowSeconds) {}

    // `nowSeconds` on a steady clock.
    Frame frame(double nowSeconds, bool paused);
    void resume(double nowSeconds) { last_ = nowSeconds; }

private:
    double last_;
    double accumulator_ = 0;
};
