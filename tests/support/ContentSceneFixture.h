#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

// A running scene over the real content folder: the engine's types and the
// ones the fixture names, the library, the runtime and the scene a test
// fixture loads from its own scene text. Each test has a fresh engine context
// (tests/support/TestMain.cpp): the clock and the log start empty.
class ContentSceneFixture : public ::testing::Test {
protected:
    using Registration = void (*)(Engine::TypeRegistry&);

    explicit ContentSceneFixture(std::initializer_list<Registration> registrations)
        : library(SKYLING_CONTENT_DIR, registerAll(types, registrations)) {}

    void TearDown() override { runtime.reset(); }

    // Seeds the generator, then builds the scene from `text` under `name`.
    void loadScene(const std::string& name, const std::string& text, uint64_t seed) {
        Engine::Random::seed(seed);
        library.addSceneText(name, text);
        runtime = std::make_unique<Engine::Runtime>(library);
        runtime->loadSceneNow(name);
        scene = runtime->scene();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime->step();
    }

    Engine::TypeRegistry types;
    Engine::ContentLibrary library;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Scene* scene = nullptr;

private:
    static Engine::TypeRegistry& registerAll(Engine::TypeRegistry& types,
                                             std::initializer_list<Registration> registrations) {
        Engine::registerEngineTypes(types);
        for (Registration add : registrations) add(types);
        return types;
    }
};
