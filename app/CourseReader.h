#pragma once

#include "app/BotCourse.h"
#include "engine/core/WeakRef.h"

#include <vector>

class CubesEnemyScript;
class CylinderSpikesScript;
class FansLineScript;
class GameManagerScript;
class GemScript;
class VerticalBarSpikesScript;
namespace Engine {
class Node;
class Scene;
}  // namespace Engine
namespace Skyling::PlayerBalloons {
class BalloonScript;
}

// Reads a level scene into the bot's course once, when the level is loaded
// (ground, walls, cube walls, fans, spikes, pick-ups), and keeps handles to
// what changes while it plays, so that each plan can refresh the course's
// live values and read the character.
class CourseReader {
public:
    // Forgets the previous level; an empty course without a scene.
    void read(Engine::Scene* scene, BotCourse::Course& course);
    // Brings the course's live values up to date; true when one changed.
    bool refresh(BotCourse::Course& course) const;
    // The character and its balloons now.
    static void readCharacter(const GameManagerScript& manager, BotCourse::Character& out);

private:
    struct CubeWallHandles {
        CubesEnemyScript* script;
        std::vector<Engine::WeakRef<Engine::Node>> cubes;  // as the course's cubes
    };
    struct PickupHandle {
        Engine::WeakRef<Skyling::PlayerBalloons::BalloonScript> balloon;
        Engine::WeakRef<GemScript> gem;
    };
    struct SpikeHandle {
        Engine::Node* mover;
        CylinderSpikesScript* cylinder;
        VerticalBarSpikesScript* bar;
    };

    // All in the course's order.
    std::vector<CubeWallHandles> cubeWalls_;
    std::vector<FansLineScript*> fans_;
    std::vector<PickupHandle> pickups_;
    std::vector<SpikeHandle> spikes_;
};
