/*
 * Turns a level scene into plain numbers that tests can compare. load() builds a runtime for the
 * length of the call, loads the scene without stepping it and copies out surfaces, hazards,
 * pick-ups and labels. A second pass then sorts the boxes into walls and kill volumes, which needs
 * the surfaces complete. The result holds no pointers into the scene, so it outlives the runtime.
 * The const methods work out the slab, the gaps and the landing heights from the copied surfaces.
 */
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "engine/world/NavMeshSurface.h"
#include "game/GameTypes.h"
#include "game/balloons/BalloonPlatformLineScript.h"
#include "game/core/GameConstants.h"
#include "game/hazards/CubesEnemyScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FansEnemyScript.h"
#include "game/hazards/GemPlatformLineScript.h"
#include "game/hazards/LevelEndScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"
#include "game/level/PlatformScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/visuals/WorldLabelsScript.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace levels {

// What a level scene lays out, read from the scene as loaded (before its
// first step): the walkable surfaces, the kill volumes, the walls standing on
// the path, the hazards and pick-ups.
struct LevelLayout {
    // A walkable rectangle, with z0 never beyond z1; load() orders the ends.
    struct Surface {
        float z0, z1, xMin, xMax, y0, y1;  // y0 at z0, y1 at z1
        bool bridge;
        float top() const { return std::max(y0, y1); }
        // Interpolates between the ends and holds the end height outside them: from 10 at z 0 to 6
        // at z 20, z 5 gives 9. A surface with no length returns y0 and avoids dividing by zero.
        float heightAt(float z) const {
            return z1 > z0 ? y0 + (y1 - y0) * std::clamp((z - z0) / (z1 - z0), 0.0f, 1.0f) : y0;
        }
    };
    struct Volume {
        glm::vec3 min, max;
    };
    struct Gap {
        float z0, z1;
    };
    // A label pinned to the level (a run-out band's, a balloon sign's), in world space.
    struct Label {
        glm::vec3 position;
        std::string text, icon;
    };

    std::string scene;
    glm::vec3 start{0.0f};
    glm::vec3 levelEnd{0.0f};
    std::vector<Surface> surfaces;
    std::vector<Volume> killVolumes;
    std::vector<Volume> walls;
    std::vector<glm::vec3> cubeWalls, fanFields, spikes;
    std::vector<glm::vec2> balloonLines;  // z of the first and the last balloon
    std::set<std::string> kinds;
    std::string signature;  // every placed piece, as text
    std::vector<Label> labels;
    int runOutBands = 0;  // the level end's band meshes

    // The course stops 30 short of the level end object: with that at z 300, at 270.
    float levelEndPosition() const { return levelEnd.z - 30.0f; }

    // The run-out slab: the surface the level end object stands on.
    const Surface* slab() const {
        // Takes the first flat surface that spans the level end's z with its top within 0.01 of
        // its height. The pointer leads into this layout's own vector, so it is only good while
        // that vector is unchanged, and can't be compared with surfaces of a copy.
        for (const Surface& s : surfaces)
            if (!s.bridge && std::fabs(s.top() - levelEnd.y) < 0.01f && levelEnd.z >= s.z0 &&
                levelEnd.z <= s.z1)
                return &s;
        return nullptr;
    }

    // Stretches of the course, from the start to the level end position and on
    // to the slab, that no surface covers.
    std::vector<Gap> gaps() const {
        const Surface* runOut = slab();
        // With a slab the scan runs up to its start, so the run-out drop becomes the last gap;
        // without one it stops where the course does.
        const float end = runOut ? runOut->z0 : levelEndPosition();
        std::vector<Gap> out;
        bool inGap = false;
        float gapStart = 0.0f;
        // Samples the course every 0.05, so a gap's ends are rounded up to a sample, and a gap
        // narrower than a step can slip between two. Platforms covering 0 to 20 and 25 to 40 give
        // a gap from about 20.05 to 25. Callers allow 0.1 when they match these ends to surfaces.
        for (float z = start.z; z <= end; z += 0.05f) {
            bool covered = false;
            for (const Surface& s : surfaces)
                if (&s != runOut && z >= s.z0 && z <= s.z1) covered = true;
            if (!covered && !inGap) {
                inGap = true;
                gapStart = z;
            } else if (covered && inGap) {
                inGap = false;
                out.push_back({gapStart, z});
            }
        }
        // Closes a gap that is still open when the scan ends, as the run-out gap is, since the
        // slab itself is skipped above.
        if (inGap) out.push_back({gapStart, end});
        return out;
    }

    // The gaps before the level end position: the run-out's own gap aside.
    std::vector<Gap> courseGaps() const {
        std::vector<Gap> out;
        // The run-out gap ends at the slab, which starts past the level end position, and so drops
        // out here.
        for (const Gap& g : gaps())
            if (g.z1 <= levelEndPosition() + 0.1f) out.push_back(g);
        return out;
    }

    // The top of the first surface that starts at or after z.
    float landingTopAfter(float z) const {
        // Compares start positions, not list order, and accepts a start up to 0.1 before z because
        // gap ends are rounded up: 25.03 still finds the surface starting at 25. With nothing
        // ahead the result is -1e9, far below any real height.
        const Surface* best = nullptr;
        for (const Surface& s : surfaces)
            if (s.z0 >= z - 0.1f && (!best || s.z0 < best->z0)) best = &s;
        return best ? best->y0 : -1e9f;
    }

    // The world-space box around a collider. A rotated collider gets a box larger than itself,
    // because only the extremes of its corners are kept.
    static Volume bounds(const Engine::BoxCollider& box) {
        // Starts inside out, so the first corner replaces both ends.
        Volume v{glm::vec3(1e9f), glm::vec3(-1e9f)};
        const glm::vec3 h = box.size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the sign on each axis: 5 is binary 101, giving +x, -y, +z.
            const glm::vec3 corner =
                box.center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
            const glm::vec3 w = box.node()->transformPoint(corner);
            v.min = glm::min(v.min, w);
            v.max = glm::max(v.max, w);
        }
        return v;
    }

    static std::string fmt(const char* kind, const glm::vec3& p, const std::string& extra = "") {
        char line[160];
        // One decimal, so smaller moves don't change the text. Longer lines are cut to the buffer,
        // not written past it.
        std::snprintf(line, sizeof line, "%s %.1f %.1f %.1f %s", kind, p.x, p.y, p.z, extra.c_str());
        return line;
    }

    // Loads the scene over the game's own content and reads it.
    static LevelLayout load(const std::string& sceneName) {
        // The order matters: the library takes the filled registry and the runtime takes the
        // library, and as locals they are destroyed in reverse, the runtime first.
        Engine::TypeRegistry types;
        registerGameTypes(types);
        Engine::ContentLibrary content(std::filesystem::path(SKYLING_CONTENT_DIR), types);
        Engine::RuntimeDefinition definition;
        configureGameLayers(definition.layers);
        Engine::Runtime runtime(content, definition);
        runtime.loadSceneNow(sceneName);
        Engine::Scene& scene = *runtime.scene();

        LevelLayout l;
        l.scene = sceneName;
        std::vector<std::string> pieces;
        // A scene without a player or a level end keeps the origin for that position.
        if (auto* player = scene.findObjectOfType<Skyling::PlayerNS::PlayerManagerScript>())
            l.start = player->node()->position();
        if (auto* end = scene.findObjectOfType<LevelEndScript>()) {
            l.levelEnd = end->node()->position();
            // The number of child nodes is the number of bands; if the path isn't found it stays
            // 0.
            if (const Engine::Node* bands = end->node()->find("RunOut/Bands"))
                l.runOutBands = static_cast<int>(bands->childCount());
        }
        // Each component is taken by the first branch whose type fits and ignored if none does.
        for (Engine::Component* c : scene.components()) {
            if (auto* s = dynamic_cast<Engine::NavMeshSurface*>(c)) {
                glm::vec3 k[4];
                s->worldCorners(k);
                Surface f{};
                f.xMin = std::min({k[0].x, k[1].x, k[2].x, k[3].x});
                f.xMax = std::max({k[0].x, k[1].x, k[2].x, k[3].x});
                // Corners 0 and 1 make one end and 2 and 3 the other; their midpoints give each
                // end's z and height.
                const glm::vec3 a = (k[0] + k[1]) * 0.5f, b = (k[2] + k[3]) * 0.5f;
                // Swaps the ends of a surface that is turned round, heights included: ends at z 40
                // and 20 become z0 20 and z1 40.
                const bool aFirst = a.z <= b.z;
                f.z0 = aFirst ? a.z : b.z;
                f.z1 = aFirst ? b.z : a.z;
                f.y0 = aFirst ? a.y : b.y;
                f.y1 = aFirst ? b.y : a.y;
                f.bridge = s->area == GameConstants::NAV_MESH_BRIDGE_AREA_CODE;
                l.surfaces.push_back(f);
                char extra[96];
                std::snprintf(extra, sizeof extra, "%.1f..%.1f x %.1f..%.1f y1 %.1f", f.z0, f.z1, f.xMin,
                              f.xMax, f.y1);
                pieces.push_back(fmt(f.bridge ? "bridge" : "platform", {0, f.y0, 0}, extra));
            } else if (auto* w = dynamic_cast<CubesEnemyScript*>(c)) {
                const glm::vec3 p = w->node()->position();
                l.cubeWalls.push_back(p);
                l.kinds.insert("cubes");
                char extra[64];
                // The five line values go into the signature, so walls at the same place with
                // different lines still differ.
                std::snprintf(extra, sizeof extra, "%d %d %d %d %d", w->verticalLine1, w->verticalLine2,
                              w->verticalLine3, w->verticalLine4, w->verticalLine5);
                pieces.push_back(fmt("cubes", p, extra));
            } else if (auto* f = dynamic_cast<FansEnemyScript*>(c)) {
                const glm::vec3 p = f->node()->position();
                l.fanFields.push_back(p);
                l.kinds.insert("fans");
                std::string rows;
                // Five characters for each row: with the first and third fans on, "X.X..".
                for (const auto& r : f->fanLines)
                    for (bool on : {r.f1, r.f2, r.f3, r.f4, r.f5}) rows += on ? 'X' : '.';
                pieces.push_back(fmt("fans", p, rows));
            } else if (auto* cyl = dynamic_cast<CylinderSpikesScript*>(c)) {
                l.spikes.push_back(cyl->node()->position());
                l.kinds.insert("cylinder");
                pieces.push_back(fmt("cylinder", cyl->node()->position()));
            } else if (auto* bar = dynamic_cast<VerticalBarSpikesScript*>(c)) {
                l.spikes.push_back(bar->node()->position());
                l.kinds.insert("pendulum");
                pieces.push_back(fmt("pendulum", bar->node()->position()));
            } else if (auto* pallet = dynamic_cast<RotatingPalleteSpikesScript*>(c)) {
                l.spikes.push_back(pallet->node()->position());
                l.kinds.insert("pallet");
                pieces.push_back(fmt("pallet", pallet->node()->position()));
            } else if (auto* line = dynamic_cast<BalloonPlatformLineScript*>(c)) {
                // n balloons span n - 1 distances: 4 balloons span 3. The max keeps an empty line
                // at length 0, not a negative one.
                const float last = BalloonPlatformLineScript::BALLOON_DISTANCE *
                                   static_cast<float>(std::max(line->numberOfBalloons - 1, 0));
                // The last balloon goes through the node's transform, so a turned or scaled line
                // still gives its real z.
                l.balloonLines.push_back(
                    {line->node()->position().z, line->node()->transformPoint({0, 0, last}).z});
                pieces.push_back(
                    fmt("balloons", line->node()->position(), std::to_string(line->numberOfBalloons)));
            } else if (auto* pinned = dynamic_cast<Skyling::Visuals::WorldLabelsScript*>(c)) {
                // Labels are copied in world space and add no piece, so the signature doesn't see
                // them.
                for (const auto& label : pinned->labels)
                    l.labels.push_back(
                        {pinned->node()->transformPoint(label.position), label.text, label.icon});
            } else if (auto* gems = dynamic_cast<GemPlatformLineScript*>(c)) {
                pieces.push_back(fmt("gems", gems->node()->position(), std::to_string(gems->numberOfGems)));
            }
        }
        // Boxes on the wall layer: a platform's own edges aside, those standing
        // on a surface are walls on the path, the others kill volumes.
        for (Engine::Component* c : scene.components()) {
            auto* box = dynamic_cast<Engine::BoxCollider*>(c);
            if (!box || box->node()->layer() != GameConstants::WALL_ENEMY_LAYER) continue;
            if (box->node()->parent() && box->node()->parent()->getComponent<PlatformScript>()) continue;
            const Volume v = bounds(*box);
            // Standing means overlapping a surface from above with the bottom within 0.3 of its
            // top. Over a surface at 0, a box with its bottom at 0.2 is a wall, and one at -5 is a
            // kill volume.
            bool standing = false;
            for (const Surface& s : l.surfaces)
                if (v.max.x > s.xMin && v.min.x < s.xMax && v.max.z > s.z0 && v.min.z < s.z1 &&
                    std::fabs(v.min.y - s.top()) < 0.3f)
                    standing = true;
            if (standing) {
                l.walls.push_back(v);
                l.kinds.insert("walls");
                pieces.push_back(fmt("wall", v.min, fmt("to", v.max)));
            } else {
                l.killVolumes.push_back(v);
            }
        }
        for (const Surface& s : l.surfaces)
            if (s.bridge) l.kinds.insert("bridges");
        // Has to come after the scene is read, because the gaps depend on the start, the level end
        // and the surfaces.
        if (!l.courseGaps().empty()) l.kinds.insert("gaps");
        // Sorting makes the signature independent of the order of components, so the same pieces
        // listed differently still count as the same layout. Kill volumes and the scene's name are
        // not part of it.
        std::sort(pieces.begin(), pieces.end());
        for (const std::string& p : pieces) l.signature += p + "\n";
        return l;
    }
};

}  // namespace levels
