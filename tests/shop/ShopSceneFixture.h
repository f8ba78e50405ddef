#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/UiTypes.h"
#include "game/core/GameModel.h"
#include "game/framework/effects/EffectTypes.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/PlayerTypes.h"
#include "game/player/UICameraManagerScript.h"
#include "game/views/ViewTypes.h"
#include "game/views/shop/ShopTypes.h"
#include "game/visuals/VisualTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A running scene over the real content folder with the UI camera and a
// character factory that knows nine small stand-in characters.
class ShopSceneFixture : public ::testing::Test {
protected:
    ShopSceneFixture() : library(SKYLING_CONTENT_DIR, registerAll(types)) {}

    static Engine::TypeRegistry& registerAll(Engine::TypeRegistry& registry) {
        Engine::registerEngineTypes(registry);
        Engine::registerUiTypes(registry);
        registerPlayerTypes(registry);
        registerVisualTypes(registry);  // the player's particle groups
        registerViewTypes(registry);    // the safe area the shop sits in
        registerShopTypes(registry);
        registerEffectTypes(registry);
        return registry;
    }

    void SetUp() override {
        Engine::Log::clearForTests();
        Engine::Time::reset();
        Engine::Random::seed(7);
        // Small stand-ins for the nine characters, named after the one they stand for.
        std::string factoryFields;
        for (int i = 1; i <= 9; ++i) {
            const std::string name = "Char" + std::to_string(i);
            library.addTemplateText("Test" + name, R"({"name": ")" + name + R"(",
                "components": [{"type": "Animator", "parameters": ["run", "fall", "dance", "deadGround", "deadAir"]}],
                "children": [{"name": "Body", "children": [{"name": "hand.L", "position": [0, 1.5, 0]}]}]})");
            factoryFields += std::string(i > 1 ? ", " : "") + "\"char" + std::to_string(i) +
                             "Template\": \"Test" + name + "\"";
        }
        library.addSceneText("ShopTestScene", R"({"nodes": [
            {"template": "UICamera"},
            {"name": "CharacterFactory", "components": [{"type": "CharacterFactoryScript", )" +
                                                  factoryFields + R"(}]}
        ]})");
        runtime = std::make_unique<Engine::Runtime>(library);
        runtime->loadSceneNow("ShopTestScene");
        scene = runtime->scene();
        uiCamera = scene->findObjectOfType<Skyling::Camera::UICameraManagerScript>();
        factory = scene->findObjectOfType<CharacterFactoryScript>();
        ASSERT_NE(uiCamera, nullptr);
        ASSERT_NE(factory, nullptr);
        // A fresh game: the first character only, no coins.
        model.gameSettings.ownedItems = {0};
        model.gameSettings.currentItem = 0;
        model.gameSettings.score = 0;
    }

    Engine::TemplateRef templateRef(const std::string& name) { return {name, &library.templateDef(name)}; }

    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime->step();
    }

    Engine::TypeRegistry types;
    Engine::ContentLibrary library;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Scene* scene = nullptr;
    Skyling::Camera::UICameraManagerScript* uiCamera = nullptr;
    CharacterFactoryScript* factory = nullptr;
    Skyling::Model::GameModel model;
};
