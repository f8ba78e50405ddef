/*
 * Turns a platform's field values into scene parts. describe() exposes the fields and rejects an
 * unknown finish; awake() adds a walkable surface and a box mesh to the node itself, then, unless
 * it is a bridge, calls addWalls() to create child nodes with trigger boxes. The parts copy the
 * values held when awake() runs, so a later change to size or bridge rebuilds nothing.
 */
#include "game/level/PlatformScript.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "engine/world/NavMeshSurface.h"
#include "game/core/GameConstants.h"

#include <algorithm>

void PlatformScript::describe(Engine::Fields& f) {
    f.field("size", size);
    f.field("bridge", bridge);
    f.field("frontWall", frontWall);
    f.field("sideWalls", sideWalls);
    f.field("color", color);
    f.field("finish", finish);
    // "auto" is let through separately because it is no real finish; awake() replaces it before
    // the renderer sees it.
    if (finish != "auto" && !Engine::MeshRenderer::isKnownFinish(finish))
        f.reject("finish", "unknown finish \"" + finish + "\" (auto, tiles, planks, bricks or gloss)");
}

void PlatformScript::addWall(const char* name, const glm::vec3& center, const glm::vec3& wallSize) {
    Engine::Node* wall = scene()->createNode(name, node());
    wall->setLayer(GameConstants::WALL_ENEMY_LAYER);
    wall->setLocalPosition(center);
    auto* box = wall->addComponent<Engine::BoxCollider>();
    box->size = wallSize;
    box->isTrigger = true;
}

void PlatformScript::awake() {
    // Parts made here are enabled once their values are set.
    scene()->beginBuild();
    auto* surface = node()->addComponent<Engine::NavMeshSurface>();
    surface->area =
        bridge ? GameConstants::NAV_MESH_BRIDGE_AREA_CODE : GameConstants::NAV_MESH_PLATFORM_AREA_CODE;
    surface->size = {size.x, size.z};
    surface->height = 0.0f;

    auto* look = node()->addComponent<Engine::MeshRenderer>();
    look->mesh = "box";
    look->color = color;
    look->finish = finish != "auto" ? finish : bridge ? "planks" : "tiles";
    // Lowers the box by half its thickness: at thickness 1 the centre is at -0.5 and the top at 0,
    // level with the walkable surface.
    look->offset = {0.0f, -size.y * 0.5f, 0.0f};
    look->size = size;

    if (!bridge) addWalls();
    scene()->endBuild();
}

void PlatformScript::addWalls() {
    // Thickness 1 gives height 0.8 and centre -0.6, so the wall spans -0.2 to -1.0. The minimum
    // keeps a wall under thin slabs: at 0.2 the height would otherwise be 0.
    const float wallHeight = std::max(size.y - WALL_TOP_BELOW_SURFACE, 0.5f);
    const float wallY = -WALL_TOP_BELOW_SURFACE - wallHeight * 0.5f;
    if (frontWall)
        addWall("FrontWall", {0.0f, wallY, -size.z * 0.5f + WALL_THICKNESS * 0.5f},
                {size.x + 2 * WALL_THICKNESS, wallHeight, WALL_THICKNESS});
    if (sideWalls) {
        // Moves the walls in by half their thickness so the outer faces meet the edges: width 6
        // gives x = 2.85 and a face at 3.
        const float x = size.x * 0.5f - WALL_THICKNESS * 0.5f;
        addWall("LeftWall", {-x, wallY, 0.0f}, {WALL_THICKNESS, wallHeight, size.z});
        addWall("RightWall", {x, wallY, 0.0f}, {WALL_THICKNESS, wallHeight, size.z});
    }
}
