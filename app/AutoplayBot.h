#pragma once

#include "app/BotLevelResult.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class GameSession;

// Plays levels with synthetic touches only: it reads the level's layout once
// to plan its lanes, then each step drags the finger toward the lane it wants.
class AutoplayBot {
public:
    explicit AutoplayBot(GameSession& session) : session_(session) {}

    // Called before every step while the bot is on.
    void beforeStep();
    // Called after every step; it notices level ends.
    void afterStep();
    // The finger goes up (the bot is switched off).
    void release();

    const std::vector<BotLevelResult>& results() const { return results_; }
    int levelsEnded() const { return static_cast<int>(results_.size()); }
    // True once the run has nothing more the bot can do in this scene.
    bool stalled() const { return stalled_; }

private:
    struct Span {
        float zStart, zEnd;
        float x;         // where to be
        int priority;    // lower wins
        float tolerance;
    };
    struct Ground {
        float zStart, zEnd, xMin, xMax, y;
        bool bridge;
    };
    void planLevel();
    float chooseTarget(const glm::vec3& position) const;
    const Ground* groundAt(float z, float belowY) const;
    void steerTo(float targetX, float currentX);

    GameSession& session_;
    std::vector<BotLevelResult> results_;
    int plannedScene_ = -1;
    std::vector<Span> spans_;
    std::vector<Ground> ground_;
    std::vector<glm::vec4> blocks_;  // xMin, xMax, zStart, zEnd of walls to go around
    bool fingerDown_ = false;
    bool liftedLastStep_ = false;
    float fingerPercent_ = 50.0f;
    double playStartTime_ = 0;
    bool levelEnded_ = false;
    bool stalled_ = false;
    double endedAt_ = 0;
};
