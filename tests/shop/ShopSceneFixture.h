#pragma once

#include "support/ContentSceneFixture.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/UiTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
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
class ShopSceneFixture : public ContentSceneFixture {
protected:
    // The player's particle groups are visual types; the safe area the shop
    // sits in is a view type.
    ShopSceneFixture()
        : ContentSceneFixture({Engine::registerUiTypes, registerPlayerTypes, registerVisualTypes,
                               registerViewTypes, registerShopTypes, registerEffectTypes}) {}

    void SetUp() override {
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
        loadScene("ShopTestScene",
                  R"({"nodes": [
            {"template": "UICamera"},
            {"name": "CharacterFactory", "components": [{"type": "CharacterFactoryScript", )" +
                      factoryFields + R"(}]}
        ]})",
                  7);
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

    Skyling::Camera::UICameraManagerScript* uiCamera = nullptr;
    CharacterFactoryScript* factory = nullptr;
    Skyling::Model::GameModel model;
};
