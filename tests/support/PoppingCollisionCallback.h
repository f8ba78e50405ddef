#pragma once

#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/player/PlayerCollisionCallback.h"

#include <vector>

// Stands in for the level scene's manager in scenes built by tests: records
// spike reports and, as the game does, answers them with a pop.
class PoppingCollisionCallback : public Skyling::PlayerNS::PlayerCollisionCallback {
public:
    Skyling::PlayerBalloons::PlayerBalloonsManagerScript* manager = nullptr;
    std::vector<Skyling::PlayerBalloons::BalloonScript*> spikes;

    void handleBallonCollected(Skyling::PlayerBalloons::BalloonScript*) override {}
    void handleGemCollected(GemScript*) override {}
    void handleCubeWallEnemyTrigger(CubeButtonScript*) override {}
    void handleSuckTubeEnemyTrigger(FansLineScript*) override {}
    void handleSpikeEnemyTrigger(Skyling::PlayerBalloons::BalloonScript* balloon) override {
        spikes.push_back(balloon);
        if (manager) manager->popBalloon(balloon);
    }
    void handleLevelFailed() override {}
    void handelLevelCompleted(LevelEndScript*) override {}
};
