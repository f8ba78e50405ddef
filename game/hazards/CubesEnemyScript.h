/*
 * Declares a wall whose data comes in sets of five: a number, a cube template, a button template
 * and a list of cubes. The number and the list go by lane, and the functions that take lineNumber
 * work on one lane at a time. The two template getters instead take a number of cubes, so a
 * template is asked for by how many cubes a lane holds and not by which lane it is.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"

#include <glm/glm.hpp>

#include <vector>

namespace Skyling::PlayerBalloons {
// This header only uses pointers to these types, so forward declarations are enough; code that
// calls into them needs their full headers.
class BalloonScript;
class PlayerBalloonsManagerScript;
}  // namespace Skyling::PlayerBalloons
class ArrowScript;
class CubeButtonScript;
class CubeScript;

// A wall of up to five lanes of cubes that shoot arrows at balloons.
class CubesEnemyScript : public Engine::Behaviour {
public:
    static constexpr int LINE1 = 1, LINE2 = 2, LINE3 = 3, LINE4 = 4, LINE5 = 5;
    static constexpr float CUBE_SIZE = 1.1f;
    // Equal to CUBE_SIZE, so cubes with that edge stack at 0, 1.1 and 2.2 without gap or overlap.
    static constexpr float CUBE_Y_SPACING = 1.1f;
    static constexpr float SHOOT_DELAY = 0.08f;
    static constexpr float CUBE_BUTTON_Z_OFFSET = -11.0f;

    int verticalLine1 = 0, verticalLine2 = 0, verticalLine3 = 0, verticalLine4 = 0, verticalLine5 = 0;
    Engine::TemplateRef cube1Template, cube2Template, cube3Template, cube4Template, cube5Template;
    Engine::TemplateRef cubeButton1Template, cubeButton2Template, cubeButton3Template, cubeButton4Template,
        cubeButton5Template;
    Engine::TemplateRef arrowTemplate;

    // Plain pointers: clearing a list destroys no cube, and a cube destroyed elsewhere leaves its
    // entry dangling.
    std::vector<CubeScript*> line1Cubes, line2Cubes, line3Cubes, line4Cubes, line5Cubes;
    // One flag for the whole wall, not one for each lane.
    bool activated = false;

    void describe(Engine::Fields& fields) override;
    void start() override;
    void onDrawGizmos(Engine::Gizmos& gizmos) const override;

    void activateEnemy(int lineNumber, Skyling::PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager,
                       CubeButtonScript* cubeButtonScript);
    void createVerticalLineCubes(int lineNumber, int cubesOnLine, std::vector<CubeScript*>& lineCubes);
    CubeScript* createCube(const glm::vec3& localPosition, const Engine::TemplateRef& cubeTemplate);
    CubeButtonScript* createCubeButton(const glm::vec3& localPosition,
                                       const Engine::TemplateRef& cubeButtonTemplate);
    ArrowScript* createArrow(const glm::vec3& shootingPoint,
                             Skyling::PlayerBalloons::BalloonScript* targetBalloon);
    // Returns a reference, so the result has to be a template that outlives the call, such as a
    // member.
    const Engine::TemplateRef& getVerticalLineCubeTemplate(int cubesOnLine) const;
    const Engine::TemplateRef& getVerticalLineCubeButtonTemplate(int cubesOnLine) const;
    std::vector<CubeScript*>* getLineCubes(int lineNumber);
    void fireArrowDelayed(float seconds, CubeScript* cubeScript,
                          Skyling::PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager);
};
