/*
 * Builds a wall of up to five lanes of cubes with a button before each, and fires one lane when a
 * button is pressed. start() turns the lane counts into cubes and linked buttons. A press reaches
 * activateEnemy, which spends the whole wall and schedules a shot per cube of that lane. When its
 * delay ends, a shot asks the balloons manager for a target, sends an arrow after it and removes
 * the cube.
 */
#include "game/hazards/CubesEnemyScript.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/CubeScript.h"

#include <algorithm>
#include <string>

using Skyling::PlayerBalloons::BalloonScript;
using Skyling::PlayerBalloons::PlayerBalloonsManagerScript;

namespace {

constexpr float LANE_SPACING = 1.2f;
// Together with LANE_SPACING this centres the five lanes on the wall: x = -2.4, -1.2, 0, 1.2 and
// 2.4.
constexpr float FIRST_LANE_X = -2.4f;
constexpr float FIRST_CUBE_Y = 0.55f;
// Added to the cube's world position, so it does not turn with the wall.
constexpr glm::vec3 SHOOTING_POINT_OFFSET{0.0f, 0.0f, -0.3f};

}  // namespace

void CubesEnemyScript::describe(Engine::Fields& fields) {
    fields.field("verticalLine1", verticalLine1);
    fields.field("verticalLine2", verticalLine2);
    fields.field("verticalLine3", verticalLine3);
    fields.field("verticalLine4", verticalLine4);
    fields.field("verticalLine5", verticalLine5);
    fields.field("cube1Template", cube1Template);
    fields.field("cube2Template", cube2Template);
    fields.field("cube3Template", cube3Template);
    fields.field("cube4Template", cube4Template);
    fields.field("cube5Template", cube5Template);
    fields.field("cubeButton1Template", cubeButton1Template);
    fields.field("cubeButton2Template", cubeButton2Template);
    fields.field("cubeButton3Template", cubeButton3Template);
    fields.field("cubeButton4Template", cubeButton4Template);
    fields.field("cubeButton5Template", cubeButton5Template);
    fields.field("arrowTemplate", arrowTemplate);
}

// The counts and templates listed in describe must be filled in before this runs, as the lanes are
// built once from them.
void CubesEnemyScript::start() {
    createVerticalLineCubes(LINE1, verticalLine1, line1Cubes);
    createVerticalLineCubes(LINE2, verticalLine2, line2Cubes);
    createVerticalLineCubes(LINE3, verticalLine3, line3Cubes);
    createVerticalLineCubes(LINE4, verticalLine4, line4Cubes);
    createVerticalLineCubes(LINE5, verticalLine5, line5Cubes);
}

void CubesEnemyScript::createVerticalLineCubes(int lineNumber, int cubesOnLine,
                                               std::vector<CubeScript*>& lineCubes) {
    if (cubesOnLine < 0) {
        // A negative count would still get a button that fires nothing.
        Engine::Log::warning("Cube wall \"" + node()->name() + "\": verticalLine" +
                             std::to_string(lineNumber) + " is " + std::to_string(cubesOnLine) +
                             "; the lane is left open");
        return;
    }
    if (cubesOnLine == 0) return;

    const float x = static_cast<float>(lineNumber - 1) * LANE_SPACING + FIRST_LANE_X;
    const Engine::TemplateRef& cubeTemplate = getVerticalLineCubeTemplate(cubesOnLine);
    for (int i = 0; i < cubesOnLine; ++i) {
        CubeScript* cube =
            createCube({x, FIRST_CUBE_Y + CUBE_Y_SPACING * static_cast<float>(i), 0.0f}, cubeTemplate);
        // Failed cubes are left out, so the list holds no nulls and stays ordered from bottom to
        // top, which the firing order relies on.
        if (cube) lineCubes.push_back(cube);
    }

    CubeButtonScript* button =
        createCubeButton({x, 0.0f, CUBE_BUTTON_Z_OFFSET}, getVerticalLineCubeButtonTemplate(cubesOnLine));
    if (button) {
        // Without this link the button's activateEnemy does nothing, and its default lane number 0
        // matches no lane.
        button->cubesEnemyScript = this;
        button->lineNumber = lineNumber;
    }
}

CubeScript* CubesEnemyScript::createCube(const glm::vec3& localPosition,
                                         const Engine::TemplateRef& cubeTemplate) {
    if (!cubeTemplate) {
        Engine::Log::error("Cube wall \"" + node()->name() + "\": a cube template is not set");
        return nullptr;
    }
    Engine::Node* cubeNode = Engine::instantiate(cubeTemplate, node());
    // Local to the wall, so cubes follow its position and rotation.
    cubeNode->setLocalPosition(localPosition);
    auto* cube = cubeNode->getComponent<CubeScript>();
    if (!cube)
        Engine::Log::error("Cube wall \"" + node()->name() + "\": template \"" + cubeTemplate.name +
                           "\" has no CubeScript");
    return cube;
}

CubeButtonScript* CubesEnemyScript::createCubeButton(const glm::vec3& localPosition,
                                                     const Engine::TemplateRef& cubeButtonTemplate) {
    if (!cubeButtonTemplate) {
        Engine::Log::error("Cube wall \"" + node()->name() + "\": a cube button template is not set");
        return nullptr;
    }
    Engine::Node* buttonNode = Engine::instantiate(cubeButtonTemplate, node());
    buttonNode->setLocalPosition(localPosition);
    auto* button = buttonNode->getComponent<CubeButtonScript>();
    if (!button)
        Engine::Log::error("Cube wall \"" + node()->name() + "\": template \"" + cubeButtonTemplate.name +
                           "\" has no CubeButtonScript");
    return button;
}

// Gives null when the template is unset or has no ArrowScript; the caller then pops the balloon
// directly.
ArrowScript* CubesEnemyScript::createArrow(const glm::vec3& shootingPoint, BalloonScript* /*targetBalloon*/) {
    if (!arrowTemplate) return nullptr;
    Engine::Node* arrowNode = Engine::instantiate(arrowTemplate, node());
    // World position and identity rotation replace what the arrow would take from the wall, its
    // parent. fireArrow then turns it to its target.
    arrowNode->setPosition(shootingPoint);
    arrowNode->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* arrow = arrowNode->getComponent<ArrowScript>();
    if (!arrow) {
        Engine::Log::error("Cube wall \"" + node()->name() + "\": template \"" + arrowTemplate.name +
                           "\" has no ArrowScript");
        // Nothing would move or remove an arrow without its script.
        scene()->destroy(arrowNode);
    }
    return arrow;
}

// Counts above five share the last template, though the lane still gets that many cubes. Keep the
// cases in step with getVerticalLineCubeButtonTemplate, so that cubes and button match.
const Engine::TemplateRef& CubesEnemyScript::getVerticalLineCubeTemplate(int cubesOnLine) const {
    switch (cubesOnLine) {
        case 1:
            return cube1Template;
        case 2:
            return cube2Template;
        case 3:
            return cube3Template;
        case 4:
            return cube4Template;
        default:
            return cube5Template;
    }
}

const Engine::TemplateRef& CubesEnemyScript::getVerticalLineCubeButtonTemplate(int cubesOnLine) const {
    switch (cubesOnLine) {
        case 1:
            return cubeButton1Template;
        case 2:
            return cubeButton2Template;
        case 3:
            return cubeButton3Template;
        case 4:
            return cubeButton4Template;
        default:
            return cubeButton5Template;
    }
}

// Returns the list itself, not a copy; null for a number outside the five lanes.
std::vector<CubeScript*>* CubesEnemyScript::getLineCubes(int lineNumber) {
    switch (lineNumber) {
        case LINE1:
            return &line1Cubes;
        case LINE2:
            return &line2Cubes;
        case LINE3:
            return &line3Cubes;
        case LINE4:
            return &line4Cubes;
        case LINE5:
            return &line5Cubes;
        default:
            return nullptr;
    }
}

void CubesEnemyScript::activateEnemy(int lineNumber, PlayerBalloonsManagerScript* balloonsManager,
                                     CubeButtonScript* cubeButtonScript) {
    if (activated) return;
    // One press spends the wall for good: the other lanes keep their cubes but can no longer fire.
    // It is spent even if the lane number is unknown or the lane is empty.
    activated = true;

    if (std::vector<CubeScript*>* cubes = getLineCubes(lineNumber)) {
        // With three cubes, index 2 fires at 0, index 1 at SHOOT_DELAY and index 0 at twice that.
        // The cubes are read here, before any shot shortens the list.
        const size_t n = cubes->size();
        // Top cube first, each one below SHOOT_DELAY later.
        for (size_t j = 0; j < n; ++j)
            fireArrowDelayed(static_cast<float>(j) * SHOOT_DELAY, (*cubes)[n - 1 - j], balloonsManager);
    }
    if (cubeButtonScript) cubeButtonScript->playPushAnimation();
}

// The cube and the manager are held weakly because either can be gone when the delay ends; the
// shot is then dropped. The routine runs on the wall itself, so it can use this.
void CubesEnemyScript::fireArrowDelayed(float seconds, CubeScript* cubeScript,
                                        PlayerBalloonsManagerScript* balloonsManager) {
    const Engine::WeakRef<CubeScript> cubeRef(cubeScript);
    const Engine::WeakRef<PlayerBalloonsManagerScript> managerRef(balloonsManager);
    after(seconds, [this, cubeRef, managerRef] {
        CubeScript* cube = cubeRef.get();
        PlayerBalloonsManagerScript* manager = managerRef.get();
        if (!cube || !manager) return;
        if (!arrowTemplate) {
            // Without an arrow the balloon would stay marked as a target for good.
            Engine::Log::error("Cube wall \"" + node()->name() + "\": arrowTemplate is not set");
            return;
        }
        // Chosen when the shot is due, not at the press, so balloons popped by then are out of the
        // choice. The call also marks the balloon, so from here on the shot has to end in an arrow
        // or a pop.
        BalloonScript* target = manager->getRandomTargetBalloon();
        if (!target) return;  // nothing to shoot at: the cube stays

        ArrowScript* arrow = createArrow(cube->node()->position() + SHOOTING_POINT_OFFSET, target);
        if (arrow)
            arrow->fireArrow(target, manager);
        else
            manager->popBalloon(target);  // the balloon is marked; settle it rather than strand it

        // The lane's list keeps only cubes that can still fire.
        for (std::vector<CubeScript*>* lane :
             {&line1Cubes, &line2Cubes, &line3Cubes, &line4Cubes, &line5Cubes})
            lane->erase(std::remove(lane->begin(), lane->end(), cube), lane->end());
        // Comes after the cube has left the lists: they hold raw pointers, which would dangle once
        // the cube destroys itself. All five are searched because the shot does not know its lane.
        cube->shootThenSelfDestruct();
    });
}

// The wall as a red box and its button row as a magenta box 11 units before it.
void CubesEnemyScript::onDrawGizmos(Engine::Gizmos& gizmos) const {
    // Height and depth follow the wall, while x stays at 0.
    const glm::vec3 p = node()->position();
    gizmos.box({0.0f, p.y + 0.5f, p.z}, {6.0f, 1.0f, 1.0f}, Engine::Color32{255, 0, 0, 255});
    gizmos.box({0.0f, p.y + 0.15f, p.z + CUBE_BUTTON_Z_OFFSET}, {6.0f, 0.3f, 1.0f},
               Engine::Color32{255, 0, 255, 255});
}
