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
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/BalloonTypes.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/Player.h"
#include "game/hazards/HazardTypes.h"
#include "game/player/PlayerCollisionCallback.h"
#include "game/player/PlayerManagerScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HazardsTesting {

using Skyling::PlayerBalloons::BalloonScript;
using Skyling::PlayerBalloons::BalloonStatus;
using Skyling::PlayerBalloons::PlayerBalloonsManagerScript;

using SpikeRecorder = PoppingCollisionCallback;

// Inside each step's update phase (where contacts also land): moves the hand
// along the path, runs the cluster step and calls the test's hook.
class FrameDriver : public Engine::Behaviour {
public:
    PlayerBalloonsManagerScript* manager = nullptr;
    Engine::Node* hand = nullptr;
    float handSpeedZ = 0.0f;
    bool clusterRunning = false;
    int frame = 0;
    std::function<void(int)> onFrame;

    void update() override {
        if (hand && handSpeedZ != 0.0f)
            hand->setPosition(hand->position() +
                              glm::vec3(0.0f, 0.0f, handSpeedZ * Engine::Time::deltaTime()));
        if (clusterRunning) manager->updateBalloonsMovement();
        if (onFrame) onFrame(frame);
        ++frame;
    }
};

// A level-like scene over the real content: the balloon cluster and factory
// from their templates, a stand-in character whose hand the test places, and
// the hazards the test adds from their templates.
class HazardsScene : public ContentSceneFixture {
protected:
    HazardsScene() : ContentSceneFixture({registerBalloonTypes, registerHazardTypes}) {}

    void SetUp() override {
        loadScene("HazardsTestScene", R"({"nodes": [
            {"template": "PlayerBalloonsManager"},
            {"template": "BalloonsFactory"}
        ]})",
                  7);
        Engine::Log::clearForTests();  // a scene without walkable ground says so
        manager = scene->findObjectOfType<PlayerBalloonsManagerScript>();
        factory = scene->findObjectOfType<BalloonsFactoryScript>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(factory, nullptr);

        driver = scene->createNode("Driver")->addComponent<FrameDriver>();
        driver->manager = manager;
        Engine::Node* playerNode = scene->createNode("Character");
        playerManager = playerNode->addComponent<Skyling::PlayerNS::PlayerManagerScript>();
        hand = scene->createNode("Hand", playerNode);
        hand->setPosition({0.0f, 1.7f, 0.0f});
        playerManager->characterHand = hand;
        driver->hand = hand;
        spikeRecorder.manager = manager;
    }

    // The cluster's level set-up (four settled balloons), then its step every frame.
    void initCluster() {
        manager->onLevelInit(&player, playerManager, &spikeRecorder, factory);
        driver->clusterRunning = true;
    }

    // A fifth and further settled balloons, straight into the next empty slots.
    void addSettledBalloons(int count) {
        for (int i = 0; i < count; ++i) {
            auto* slot = manager->getEmptyBalloonParent();
            ASSERT_NE(slot, nullptr);
            BalloonScript* balloon = factory->createRandomBalloon(slot->node(), glm::vec3(0.0f));
            balloon->setPlayerCollisionCallback(&spikeRecorder);
            manager->addBalloonToParent(slot, balloon);
        }
    }

    std::vector<BalloonScript*> balloonsWithStatus(BalloonStatus status) const {
        std::vector<BalloonScript*> all;
        scene->findObjectsOfType(all);
        std::vector<BalloonScript*> matching;
        for (BalloonScript* b : all)
            if (b->status == status) matching.push_back(b);
        return matching;
    }

    // A copy of a stored template at a world position, top level, with its starts run by the next step.
    Engine::Node* place(const std::string& templateJson, const glm::vec3& worldPosition) {
        static int counter = 0;
        const std::string name = "Placed" + std::to_string(counter++);
        library.addTemplateText(name, templateJson);
        Engine::Node* root = scene->createNode(name + "Root");
        root->setPosition(worldPosition);
        Engine::TemplateRef ref{name, &library.templateDef(name)};
        return Engine::instantiate(ref, root);
    }

    PlayerBalloonsManagerScript* manager = nullptr;
    BalloonsFactoryScript* factory = nullptr;
    FrameDriver* driver = nullptr;
    Skyling::PlayerNS::PlayerManagerScript* playerManager = nullptr;
    Engine::Node* hand = nullptr;
    Skyling::Model::Player player;
    SpikeRecorder spikeRecorder;
};

}  // namespace HazardsTesting
