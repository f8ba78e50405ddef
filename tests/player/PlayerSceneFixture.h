/*
 * Drives the player controller frame by frame in a scene built from code. The constructor makes
 * the scene, the player and the factory; a test then lays its surfaces, calls init, and calls
 * frame for each step. Results are read back from the player, its animator, the model and the
 * recorded callbacks. The log, the clock, the current content library and the active scene are
 * shared by the whole process, so setup and teardown reset or release them.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"
#include "engine/world/NavMeshSurface.h"
#include "engine/world/SceneSystems.h"
#include "game/core/GameModel.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/PlayerFlyManager.h"
#include "game/player/PlayerInputManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerTypes.h"
#include "tests/player/RecordingCollisionCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A small level built in code: walkable surfaces, the character with its two
// particle systems and a character parent, a character factory with a simple
// test character, the scene's model and a recording callback.
class PlayerSceneFixture : public ::testing::Test {
protected:
    using LeftRightTouch = GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouch;
    using LeftRightTouchPhase = GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouchPhase;
    using LevelState = Skyling::Model::LevelState;
    using PlatformType = Skyling::Model::PlatformType;

    // hand.L hangs two levels below the root, so looking only at direct children would miss it.
    // Its offset in the root's space is (-0.3, 1, 0) + (0, 0.5, 0) = (-0.3, 1.5, 0), before the
    // root's scale of 2.
    static constexpr const char* TEST_CHARACTER = R"({
        "name": "TestChar", "position": [0, 5, 0], "scale": [2, 2, 2],
        "components": [{"type": "Animator", "parameters": ["run", "fall", "dance", "deadGround", "deadAir"]}],
        "children": [{"name": "Arm", "position": [-0.3, 1, 0], "children": [{"name": "hand.L", "position": [0, 0.5, 0]}]}]
    })";

    PlayerSceneFixture() {
        Engine::Log::clearForTests();
        Engine::Time::reset();
        Engine::registerEngineTypes(types);
        registerPlayerTypes(types);
        library.addTemplateText("TestChar", TEST_CHARACTER);
        Engine::ContentLibrary::setCurrent(&library);

        scene.beginBuild();
        playerNode = scene.createNode("Player");
        playerNode->setLayer(10);
        player = playerNode->addComponent<Skyling::PlayerNS::PlayerManagerScript>();
        player->characterParent = scene.createNode("CharacterParent", playerNode);
        player->dustParticleSystem = particles("Dust");
        player->flyParticleSystem = particles("Fly");
        factory = scene.createNode("CharacterFactory")->addComponent<CharacterFactoryScript>();
        factory->char1Template = templateRef("TestChar");
        scene.endBuild();
    }

    // Runs before the members are destroyed, so the global pointers to scene and library are
    // cleared while both still exist.
    ~PlayerSceneFixture() override {
        Engine::Scene::setActive(nullptr);
        Engine::ContentLibrary::setCurrent(nullptr);
    }

    Engine::TemplateRef templateRef(const std::string& name) { return {name, &library.templateDef(name)}; }

    // A walkable rectangle: x across [x0, x1], z along [z0, z1], at height y.
    void surface(int area, float x0, float x1, float z0, float z1, float y = 0.0f) {
        // The node sits at the rectangle's centre and the size is its full extent: platform(0, 10)
        // gives centre (0, 0, 5) and size (6, 10).
        Engine::Node* n = scene.createNode("Surface" + std::to_string(area));
        n->setPosition({(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f});
        auto* s = n->addComponent<Engine::NavMeshSurface>();
        s->area = area;
        s->size = {x1 - x0, z1 - z0};
    }
    void platform(float z0, float z1, float y = 0.0f) { surface(0, -3, 3, z0, z1, y); }
    void bridge(float z0, float z1, float y = 0.0f) { surface(3, -1, 1, z0, z1, y); }

    // Builds the mesh, makes the scene the active one and initialises the player there.
    void init(const glm::vec3& start, LevelEndScript* levelEnd = nullptr) {
        // The surfaces must be in place by now, since this is the fixture's only mesh build.
        Engine::SceneSystems::of(scene).buildNavMesh(scene);
        Engine::Scene::setActive(&scene);
        playerNode->setPosition(start);
        player->onLevelInit(&model, &callback, factory, levelEnd);
    }

    void frame(const LeftRightTouch& touch = {}) {
        // Time moves first, so the movement and the delayed actions work with the same new time.
        // Destroyed nodes are flushed last, after both have run.
        Engine::Time::advance();
        player->updatePlayerMovement(touch);
        scene.runDelayedActions(Engine::Time::time());
        scene.flushDestroyed();
    }

    Skyling::Model::Player& record() { return model.player; }
    glm::vec3 position() const { return player->getPlayerPosition(); }
    // There is no null check here or in fly(), so call both only after init.
    Engine::Animator& animator() const { return *player->characterAnimator; }
    Skyling::PlayerNS::PlayerFlyManager& fly() const { return *player->playerFlyManager; }

    // Declared before library because members are constructed in declaration order and library's
    // constructor takes it.
    Engine::TypeRegistry types;
    Engine::ContentLibrary library{"/nonexistent", types};
    Engine::Scene scene{"PlayerTest"};
    Skyling::Model::GameModel model;
    RecordingCollisionCallback callback;
    Engine::Node* playerNode = nullptr;
    Skyling::PlayerNS::PlayerManagerScript* player = nullptr;
    CharacterFactoryScript* factory = nullptr;

private:
    // The constructor calls this between beginBuild and endBuild, so playOnAwake is already off
    // when the build ends.
    Engine::ParticleSystem* particles(const char* name) {
        auto* system = scene.createNode(name, playerNode)->addComponent<Engine::ParticleSystem>();
        system->playOnAwake = false;
        system->maxParticles = 16;
        return system;
    }
};
