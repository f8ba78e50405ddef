#pragma once

#include "app/BotPlanner.h"
#include "app/RunOptions.h"

#include <cstdint>
#include <vector>

// What makes the bot play like a person (--bot-human): a careful plan (wide
// margins, lined up early, a finger's speed), acted on DELAY_MS late, with a
// smooth sideways error of SIGMA world units. The error is seeded, so a run
// is the same every time.
class HumanModel {
public:
    explicit HumanModel(const HumanPlay& play);

    // The planner's margins for a careful player.
    static PlanSettings planSettings();
    // The finger's top speed, world units a frame.
    static constexpr float FINGER_STEP = 0.15f;

    // A new level: nothing seen yet, the character at x.
    void startLevel(uint64_t seed, float x);
    // How far ahead on the plan the player looks, in frames.
    int leadFrames() const { return leadFrames_; }
    // One frame: `wish` is where the plan wants the character. Returns where
    // the player aims: the wish of DELAY_MS ago, plus the error.
    float aim(float wish);

private:
    double gaussian();

    HumanPlay play_;
    int delayFrames_ = 0;
    int leadFrames_ = 0;
    std::vector<float> seen_;  // the last delayFrames_ + 1 wishes, a ring
    size_t next_ = 0;
    uint64_t state_ = 0;
    double error_ = 0;
};
