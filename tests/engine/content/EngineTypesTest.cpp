/*
 * Checks that component fields written as JSON reach the live engine components, and that bad
 * values are refused with the path of the field at fault. Both tests register the engine types
 * before they hand the registry to a library. The first follows scene text through the
 * instantiator to a node and reads its components back. The second stops at the template
 * definition, where a ContentError has to be thrown.
 */
#include "engine/animation/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(EngineTypesTest, ContentSetsTheFieldsOfEveryEngineComponent) {
    TypeRegistry types;
    registerEngineTypes(types);
    for (const char* name : {"Animator", "ParticleSystem", "LineRenderer", "Camera", "MeshRenderer"})
        EXPECT_TRUE(types.has(name)) << name;

    // The scene comes from the text added below, not from a file.
    ContentLibrary library("/nonexistent", types);
    library.addSceneText("S", R"({"nodes": [{"name": "A", "components": [
        {"type": "ParticleSystem", "maxParticles": 50, "duration": 1.5, "looping": false, "playOnAwake": false,
         "startLifetime": [0.5, 1], "startSpeed": [2, 3], "startSize": [0.1, 0.2],
         "startColor": [255, 200, 0], "endColor": [255, 0, 0, 0], "gravity": 9.8, "emissionRate": 0,
         "bursts": [{"time": 0, "count": 12}, {"time": 0.4, "count": 3}],
         "shape": "sphere", "radius": 0.3, "simulationSpace": "world"},
        {"type": "LineRenderer", "color": [10, 20, 30], "startWidth": 0.02, "endWidth": 0.01,
         "useWorldSpace": false, "capacity": 32},
        {"type": "Camera", "fieldOfView": 50, "cullingMask": [0, 5, 31], "isMain": true, "clearSky": false,
         "depth": 2, "orthographic": true, "orthographicSize": 4, "nearClip": 0.1, "farClip": 200},
        {"type": "MeshRenderer", "mesh": "capsule", "color": [1, 2, 3, 4], "emissive": true,
         "castShadow": false, "offset": [0, 0.5, 0], "size": [0.2, 1, 0.2]}]}]})");
    Scene scene("S");
    Instantiator::buildScene(library, library.sceneDef("S"), scene);
    Node* a = scene.find("A");

    auto* ps = a->getComponent<ParticleSystem>();
    // maxParticles in the content becomes the capacity once the scene is built.
    EXPECT_EQ(ps->capacity(), 50);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->startLifetime, glm::vec2(0.5f, 1.0f));
    // Three numbers are enough for a colour: alpha is then 255.
    EXPECT_EQ(ps->startColor, (Color32{255, 200, 0, 255}));
    // An assert, because the lines after it read burst 1, which has to exist.
    ASSERT_EQ(ps->burstCount(), 2);
    EXPECT_EQ(ps->burst(1).count, 3);
    EXPECT_FLOAT_EQ(ps->burst(1).time, 0.4f);
    EXPECT_EQ(ps->shape, ParticleSystem::Shape::Sphere);
    EXPECT_EQ(ps->simulationSpace, ParticleSystem::SimulationSpace::World);

    auto* line = a->getComponent<LineRenderer>();
    EXPECT_EQ(line->capacity(), 32);
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->color, (Color32{10, 20, 30, 255}));

    auto* cam = a->getComponent<Camera>();
    // The list of layers becomes one bit per layer: 0, 5 and 31 give 0x80000021. The literals are
    // unsigned because bit 31 is the sign bit of a 32-bit int.
    EXPECT_EQ(cam->cullingMask, (1u << 0) | (1u << 5) | (1u << 31));
    EXPECT_TRUE(cam->drawsLayer(5));
    EXPECT_FALSE(cam->drawsLayer(4));
    // isMain in the content is what makes this camera the one main() returns.
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FALSE(cam->clearSky);

    auto* mesh = a->getComponent<MeshRenderer>();
    EXPECT_EQ(mesh->mesh, "capsule");
    EXPECT_TRUE(mesh->emissive);
    EXPECT_EQ(mesh->size, glm::vec3(0.2f, 1, 0.2f));
    for (const char* known : {"box", "sphere", "cylinder", "capsule", "cone", "gem", "plane"})
        EXPECT_TRUE(MeshRenderer::isKnownMesh(known)) << known;
    // Names match exactly, so a capital letter or an empty name is not a known mesh.
    for (const char* unknown : {"", "Box", "cube", "quad"})
        EXPECT_FALSE(MeshRenderer::isKnownMesh(unknown)) << unknown;
    EXPECT_TRUE(ParticleSystem::isKnownShape("cone"));
    EXPECT_FALSE(ParticleSystem::isKnownShape("circle"));
    EXPECT_FALSE(ParticleSystem::isKnownSimulationSpace("custom"));

    // A camera made in code draws every layer.
    Camera plain;
    EXPECT_EQ(plain.cullingMask, Camera::ALL_LAYERS);
}

// The looks' fields refuse what they cannot draw, naming the field.
TEST(EngineTypesTest, BadLookValuesAreReportedWhereTheyAre) {
    TypeRegistry types;
    registerEngineTypes(types);
    ContentLibrary library("/nonexistent", types);
    // component is the JSON of one component, path is where the error must point, and problem is a
    // part of the message, not all of it.
    struct Case {
        const char* component;
        const char* path;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "finish": "glossy"})", "/components/0/finish",
         "unknown finish \"glossy\""},
        {R"({"type": "ParticleSystem", "sprite": "star"})", "/components/0/sprite",
         "unknown sprite \"star\""},
        {R"({"type": "Camera", "seeThroughLayers": [14, 40]})", "/components/0/seeThroughLayers",
         "layer 40 is not 0..31"},
        {R"({"type": "TrailRenderer", "capacity": 0})", "/components/0/capacity",
         "capacity 0 is not 1..1024"},
        {R"({"type": "AirStreaks", "count": 100})", "/components/0/count", "count 100 is not 0..64"},
    };
    for (const Case& c : cases) {
        // Each round adds its text under the same name, so it has to replace the text of the round
        // before. The component is alone in its array, hence index 0 in each path.
        library.addTemplateText("Broken", std::string(R"({"components": [)") + c.component + "]}");
        try {
            // The error is expected here, when the definition is asked for. Adding the text is
            // outside the try, so a ContentError from there would end the test.
            library.templateDef("Broken");
            // Reached only when nothing was thrown. It does not stop the loop, so the other cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.component;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.jsonPath(), c.path) << c.component;
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}
