#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"

// A straight line of gems; fills itself when the scene starts.
class GemPlatformLineScript : public Engine::Behaviour {
public:
    static constexpr float GEM_DISTANCE = 1.2f;
    static constexpr float GEM_Y_OFFSET = 0.3f;

    Engine::TemplateRef gemTemplate;
    int numberOfGems = 0;

    void describe(Engine::Fields& fields) override;
    void start() override;
    void onDrawGizmos(Engine::Gizmos& gizmos) const override;
};
