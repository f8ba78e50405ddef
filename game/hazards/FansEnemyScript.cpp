/*
 * Builds a grid of fans from a list of row settings when the scene starts. Each entry yields one
 * row node, set further along z than the one before, and the row then makes its own fans from the
 * entry's flags. The gizmos draw from the same list and need no instances.
 */
#include "game/hazards/FansEnemyScript.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Fields.h"
#include "game/hazards/FansLineScript.h"

void FansEnemyScript::describe(Engine::Fields& fields) {
    fields.field("fansLineTemplate", fansLineTemplate);
    fields.structList("fanLines", fanLines, [](Engine::Fields& f, FanLineConfig& config) {
        f.field("f1", config.f1);
        f.field("f2", config.f2);
        f.field("f3", config.f3);
        f.field("f4", config.f4);
        f.field("f5", config.f5);
    });
}

void FansEnemyScript::start() {
    for (size_t i = 0; i < fanLines.size(); ++i) {
        // With the default FAN_SIZE, entry 2 lands at local z 2.4. An entry with no flag set still
        // takes up its place, which leaves a gap.
        FansLineScript* line =
            createFansLine({0.0f, 0.0f, FAN_SIZE * static_cast<float>(i)}, fansLineTemplate, node());
        // A null row is skipped and the loop goes on, so an unset template logs one error for each
        // entry.
        if (line) line->createFans(fanLines[i]);
    }
}

FansLineScript* FansEnemyScript::createFansLine(const glm::vec3& localPosition,
                                                const Engine::TemplateRef& lineTemplate,
                                                Engine::Node* parent) {
    if (!lineTemplate) {
        Engine::Log::error("Fan field \"" + node()->name() + "\": fansLineTemplate is not set");
        return nullptr;
    }
    Engine::Node* row = Engine::instantiate(lineTemplate, parent);
    row->setLocalPosition(localPosition);
    auto* line = row->getComponent<FansLineScript>();
    // The new node stays under its parent even in this case; it just gets no fans.
    if (!line)
        Engine::Log::error("Fan field \"" + node()->name() + "\": template \"" + lineTemplate.name +
                           "\" has no FansLineScript");
    return line;
}

// Each fan as a yellow box at its place in the grid.
void FansEnemyScript::onDrawGizmos(Engine::Gizmos& gizmos) const {
    const glm::vec3 p = node()->position();
    // Same values as LANE_X in FansLineScript.cpp; change both together or the preview no longer
    // shows the real lanes.
    constexpr float laneX[5] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
    for (size_t i = 0; i < fanLines.size(); ++i) {
        const FanLineConfig& row = fanLines[i];
        const bool lanes[5] = {row.f1, row.f2, row.f3, row.f4, row.f5};
        for (int k = 0; k < 5; ++k)
            if (lanes[k])
                gizmos.box({laneX[k], p.y, p.z + FAN_SIZE * static_cast<float>(i)},
                           {FAN_SIZE, 0.2f, FAN_SIZE}, Engine::Color32{255, 235, 0, 255});
    }
}
