/*
 * Gives the visuals tests a scene with a single Stage node and ways to fill and measure it.
 * VisualsScene registers the types and loads the scene, make() puts a template into it, and
 * meshBounds() uses visitMeshes() to box in whatever hangs below a node.
 */
#pragma once

#include "support/ContentSceneFixture.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/UiTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonTypes.h"
#include "game/hazards/HazardTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/visuals/VisualTypes.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>
#include <string>

namespace VisualsTesting {

// The order matters: the factory test matches each index with the enum value of the same number.
inline const char* const CHARACTERS[] = {"Char1", "Char2", "Char3", "Char4", "Char5",
                                         "Char6", "Char7", "Char8", "Char9"};

// World-space box around every mesh under a node: exact for boxes and balls,
// a little generous for other turned round shapes (the primitives fill their
// unit cube, the capsule half of it across).
struct Bounds {
    // Starts inside out so that the first point sets both corners. A node without meshes leaves it
    // that way, with min above max.
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

inline void visitMeshes(const Engine::Node* node,
                        const std::function<void(const Engine::MeshRenderer&)>& visit) {
    for (const auto& c : node->components())
        if (auto* mesh = dynamic_cast<const Engine::MeshRenderer*>(c.get())) visit(*mesh);
    for (const auto& child : node->children()) visitMeshes(child.get(), visit);
}

inline Bounds meshBounds(const Engine::Node* root) {
    Bounds b;
    visitMeshes(root, [&b](const Engine::MeshRenderer& mesh) {
        // Read from right to left: the size scales the unit mesh about its own centre, the offset
        // moves it in the node's space, and the node's matrix takes it to the world. In another
        // order the size would stretch the offset too.
        const glm::mat4 m =
            glm::scale(glm::translate(mesh.node()->localToWorldMatrix(), mesh.offset), mesh.size);
        if (mesh.mesh == "sphere") {  // an ellipsoid's box is exact whatever its turn
            const glm::vec3 centre(m[3]);
            glm::vec3 half;
            // Half the length of each matrix row is the reach along that world axis. A ball of
            // size (1, 2, 1) reaches 0.5 along x; turned 45 degrees about z it reaches 0.5 *
            // sqrt(0.5 + 2), about 0.79, where box corners would give 1.06.
            for (int axis = 0; axis < 3; ++axis)
                half[axis] = 0.5f * glm::length(glm::vec3(m[0][axis], m[1][axis], m[2][axis]));
            b.min = glm::min(b.min, centre - half);
            b.max = glm::max(b.max, centre + half);
            return;
        }
        const float across = mesh.mesh == "capsule" ? 0.25f : 0.5f;
        // The three bits of i choose the sides: 5 is binary 101, so +x, -y, +z. All eight corners
        // are needed because a turned box can touch its bounds with any of them.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? across : -across, (i & 2) ? 0.5f : -0.5f,
                                   (i & 4) ? across : -across);
            const glm::vec3 p(m * glm::vec4(corner, 1.0f));
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    });
    return b;
}

// A running scene over the real content folder, with every type the
// characters and the effects' owners use.
class VisualsScene : public ContentSceneFixture {
protected:
    // The types are handed to the base class up front, because templates can only be made from
    // registered types.
    VisualsScene()
        : ContentSceneFixture({Engine::registerUiTypes, registerPlayerTypes, registerBalloonTypes,
                               registerHazardTypes, registerVisualTypes}) {}

    void SetUp() override {
        loadScene("VisualsTestScene", R"({"nodes": [{"name": "Stage"}]})", 7);
        stage = scene->find("Stage");
        // A fatal failure in SetUp keeps the test body from running, so tests can use `stage`
        // unchecked.
        ASSERT_NE(stage, nullptr);
    }

    // Without a parent the new node goes under the stage. The scene owns it, so callers must not
    // delete it.
    Engine::Node* make(const std::string& name, Engine::Node* parent = nullptr) {
        return Engine::Instantiator::instantiate(library, library.templateDef(name), *scene,
                                                 parent ? parent : stage);
    }

    Engine::Node* stage = nullptr;
};

}  // namespace VisualsTesting
