/*
 * Takes the place of the game's collision handling in player tests: each handler appends a short
 * name and the reported object's pointer to two parallel lists and does nothing else, so a test
 * can check order and identity afterwards.
 */
#pragma once

#include "game/player/PlayerCollisionCallback.h"

#include <string>
#include <vector>

// Records every report in order, with the object each one names.
class RecordingCollisionCallback : public Skyling::PlayerNS::PlayerCollisionCallback {
public:
    std::vector<std::string> calls;
    // The entry at an index belongs to the same index in calls. It is null for levelFailed, and
    // the pointers are never dereferenced here.
    std::vector<const void*> subjects;

    void handleBallonCollected(Skyling::PlayerBalloons::BalloonScript* balloon) override {
        record("balloon", balloon);
    }
    void handleGemCollected(GemScript* gem) override { record("gem", gem); }
    void handleCubeWallEnemyTrigger(CubeButtonScript* button) override { record("cubeButton", button); }
    void handleSuckTubeEnemyTrigger(FansLineScript* fanLine) override { record("fanLine", fanLine); }
    void handleSpikeEnemyTrigger(Skyling::PlayerBalloons::BalloonScript* balloon) override {
        record("spike", balloon);
    }
    void handleLevelFailed() override { record("levelFailed", nullptr); }
    void handelLevelCompleted(LevelEndScript* levelEnd) override { record("levelCompleted", levelEnd); }

private:
    void record(const char* what, const void* subject) {
        calls.emplace_back(what);
        subjects.push_back(subject);
    }
};
