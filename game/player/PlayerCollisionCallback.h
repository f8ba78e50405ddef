/*
 * Defines the interface through which pickups, hazards and level endings are reported, so the
 * reporting code need not know the class that handles them.
 */
#pragma once

// Forward declarations are enough because the interface only passes pointers to these types.
class GemScript;
class CubeButtonScript;
class FansLineScript;
class LevelEndScript;

namespace Skyling::PlayerBalloons {
class BalloonScript;
}

namespace Skyling::PlayerNS {

// Contact and end-of-level reports to the level scene's manager.
class PlayerCollisionCallback {
public:
    // Virtual so that deleting an implementation through this interface runs its own destructor.
    virtual ~PlayerCollisionCallback() = default;
    virtual void handleBallonCollected(PlayerBalloons::BalloonScript* balloonScript) = 0;
    virtual void handleGemCollected(GemScript* gemScript) = 0;
    virtual void handleCubeWallEnemyTrigger(CubeButtonScript* enemyTriggerScript) = 0;
    virtual void handleSuckTubeEnemyTrigger(FansLineScript* suckTubeTriggerScript) = 0;
    virtual void handleSpikeEnemyTrigger(PlayerBalloons::BalloonScript* balloonScript) = 0;
    virtual void handleLevelFailed() = 0;
    virtual void handelLevelCompleted(LevelEndScript* levelCompletedScript) = 0;
};

}  // namespace Skyling::PlayerNS
