#pragma once

#include "support/ContentSceneFixture.h"
#include "support/PoppingCollisionCallback.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/BalloonTypes.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/Player.h"
#include "game/player/PlayerCollisionCallback.h"
#include "game/player/PlayerManagerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BalloonsTesting {

using Skyling::PlayerBalloons::BalloonParentScript;
using Skyling::PlayerBalloons::BalloonParentStatus;
using Skyling::PlayerBalloons::BalloonScript;
using Skyling::PlayerBalloons::BalloonStatus;
using Skyling::PlayerBalloons::PlayerBalloonsManagerScript;

using RecordingCallback = PoppingCollisionCallback;

// Runs the cluster step every frame, as the level scene's manager does.
class ClusterDriver : public Engine::Behaviour {
public:
    PlayerBalloonsManagerScript* manager = nullptr;
    bool running = false;
    void update() override {
        if (running) manager->updateBalloonsMovement();
    }
};

// A level-like scene over the real content: the cluster manager and the
// factory from their templates, and a player the test moves.
class BalloonsScene : public ContentSceneFixture {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    BalloonsScene() : ContentSceneFixture({registerBalloonTypes}) {}

    void SetUp() override {
        loadScene("BalloonsTestScene", R"({"nodes": [
            {"template": "PlayerBalloonsManager"},
            {"template": "BalloonsFactory"}
        ]})",
                  20240611);
        Engine::Log::clearForTests();  // the scene has no walkable ground, which the loader reports
        manager = scene->findObjectOfType<PlayerBalloonsManagerScript>();
        factory = scene->findObjectOfType<BalloonsFactoryScript>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(factory, nullptr);

        driver = scene->createNode("Driver")->addComponent<ClusterDriver>();
        driver->manager = manager;
        playerNode = scene->createNode("Player");
        playerManager = playerNode->addComponent<Skyling::PlayerNS::PlayerManagerScript>();
        // The hand sits on the player's origin, so moving the player moves the
        // hand point whether or not the controller has resolved a hand bone.
        hand = scene->createNode("Hand", playerNode);
        playerManager->characterHand = hand;
        moveHand({0.4f, 1.2f, 2.0f});
        callback.manager = manager;
    }

    // The level set-up, then the step every frame from now on.
    void initCluster() {
        manager->onLevelInit(&player, playerManager, &callback, factory);
        driver->running = true;
    }

    void moveHand(const glm::vec3& worldPosition) { playerNode->setPosition(worldPosition); }
    glm::vec3 handPoint() const { return hand->position() - glm::vec3(0.09f, 0.0f, 0.0f); }
    glm::vec3 anchor() const { return handPoint() + glm::vec3(0.0f, 3.0f, 0.0f); }

    BalloonParentScript* slot(size_t index) const { return manager->getBalloonParents().at(index); }

    // A waiting balloon on its own line node at a world position.
    BalloonScript* pickUpAt(const glm::vec3& worldPosition) {
        Engine::Node* line = scene->createNode("Line");
        line->setPosition(worldPosition);
        return factory->createRandomBalloon(line, glm::vec3(0.0f));
    }

    int countLog(const std::string& line) const {
        const auto& lines = Engine::Log::lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    PlayerBalloonsManagerScript* manager = nullptr;
    BalloonsFactoryScript* factory = nullptr;
    ClusterDriver* driver = nullptr;
    Skyling::PlayerNS::PlayerManagerScript* playerManager = nullptr;
    Engine::Node* playerNode = nullptr;
    Engine::Node* hand = nullptr;
    Skyling::Model::Player player;
    RecordingCallback callback;
};

}  // namespace BalloonsTesting
