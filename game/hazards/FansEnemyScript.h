/*
 * Declares a behaviour that turns a list of row settings into row nodes at start.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"
#include "game/hazards/FanLineConfig.h"

#include <glm/glm.hpp>

#include <vector>

class FansLineScript;

// A field of fan rows, built when the scene starts.
class FansEnemyScript : public Engine::Behaviour {
public:
    Engine::TemplateRef fansLineTemplate;
    // Order matters: an entry's index sets how far along z its row stands.
    std::vector<FanLineConfig> fanLines;
    // Sets the step between rows and the gizmo box size, but not the lane spacing, which is fixed
    // in the row's code.
    float FAN_SIZE = 1.2f;

    void describe(Engine::Fields& fields) override;
    void start() override;
    void onDrawGizmos(Engine::Gizmos& gizmos) const override;
    FansLineScript* createFansLine(const glm::vec3& localPosition,
                                   const Engine::TemplateRef& fansLineTemplate, Engine::Node* parent);
};
