/*
 * Reads a loaded scene into the plain course data that the planner works on, and keeps that data
 * up to date while the level runs. read() walks the scene's components once, sorts them into
 * ground, walls, fans, pick-ups, cube walls and spikes, and keeps for the changeable ones a list
 * of handles in the same order as the course's own lists. refresh() then goes through those lists
 * by index and copies the live state across, so a course must be refreshed by the reader that
 * filled it, with its lists neither reordered nor resized. readCharacter() stands apart: it takes
 * a snapshot of the player and the balloons held, using none of the handles.
 */
#include "app/CourseReader.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "engine/world/NavMeshSurface.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonPlatformLineScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/hazards/CubeScript.h"
#include "game/hazards/CubesEnemyScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FansLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"
#include "game/level/PlatformScript.h"
#include "game/player/PlayerFlyManager.h"
#include "game/player/PlayerManagerScript.h"

#include <algorithm>
#include <cmath>

using namespace BotCourse;
using Skyling::PlayerBalloons::BalloonParentStatus;
using Skyling::PlayerBalloons::BalloonScript;
using Skyling::PlayerBalloons::BalloonStatus;

namespace {

// Lane centres across a cube wall in the wall's own space, 1.2 apart; read() transforms them to
// world x.
constexpr float LANE_X[5] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
// Used for a balloon that has no sphere collider to measure.
constexpr float BALLOON_RADIUS = 0.35f;

// Axis-aligned bounds of a box collider in the world.
void worldBounds(const Engine::BoxCollider& box, glm::vec3& lo, glm::vec3& hi) {
    const Engine::Node* n = box.node();
    // Starts inside out, so that the first corner sets both bounds.
    lo = glm::vec3(1e9f);
    hi = glm::vec3(-1e9f);
    const glm::vec3 h = box.size * 0.5f;
    // The three low bits of i pick the side on x, y and z: i = 5 is binary 101, which gives +x,
    // -y, +z. All eight corners are needed because a turned box can have its extremes at any of
    // them; a unit square turned by 45 degrees spans about 1.41.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            box.center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const glm::vec3 w = n->transformPoint(corner);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

// Gathers the components of type T on the node and on all its descendants, parents before
// children.
template <class T>
void collectColliders(Engine::Node* node, std::vector<T*>& out) {
    for (const auto& c : node->components())
        if (auto* col = dynamic_cast<T*>(c.get())) out.push_back(col);
    for (const auto& child : node->children()) collectColliders(child.get(), out);
}

// The spike colliders of an obstacle, in the space of its moving part.
bool readSpike(SpikeKind kind, Engine::Node* mover, Engine::Node* owner, Spike& s) {
    // False means there is nothing to add, and the caller then stores neither a spike nor a
    // handle, which keeps the two lists in step.
    if (!mover) return false;
    s.kind = kind;
    // Part poses are stored relative to the mover's position and rotation at this moment. A part
    // that moves rigidly with the mover can then be placed for any later pose as mover position +
    // mover rotation * relPos, without asking the scene again.
    const glm::vec3 mp = mover->position();
    const glm::quat inv = glm::inverse(mover->rotation());
    std::vector<Engine::Collider*> colliders;
    // The search starts at the obstacle's root and not at the mover, so a collider beside the
    // mover is taken in as well.
    collectColliders(owner, colliders);
    for (Engine::Collider* col : colliders) {
        Engine::Node* n = col->node();
        if (n->layer() != GameConstants::SPIKE_ENEMY_LAYER) continue;
        const glm::vec3 scale = n->lossyScale();
        SpikePart part{};
        // Only translation and rotation are undone, so relPos remains in world units with any
        // scaling already in it.
        part.relPos = inv * (n->transformPoint(col->center) - mp);
        part.relRot = inv * n->rotation();
        if (auto* box = dynamic_cast<Engine::BoxCollider*>(col)) {
            part.shape = PartShape::Box;
            part.half = box->size * scale * 0.5f;
        } else if (auto* cyl = dynamic_cast<Engine::CylinderCollider*>(col)) {
            part.shape = PartShape::Cylinder;
            // The larger of the two sideways scales is used, so an unevenly scaled cylinder is not
            // planned too thin.
            part.radius = cyl->radius * std::max(scale.x, scale.z);
            part.halfHeight = cyl->height * scale.y * 0.5f;
        } else if (auto* sph = dynamic_cast<Engine::SphereCollider*>(col)) {
            part.shape = PartShape::Sphere;
            part.radius = sph->radius * scale.x;
        } else if (auto* cap = dynamic_cast<Engine::CapsuleCollider*>(col)) {
            // A capsule is planned as the cylinder that holds it.
            part.shape = PartShape::Cylinder;
            // Takes the capsule's height as its full length, caps included, so half of it reaches
            // the tips.
            part.radius = cap->radius * scale.x;
            part.halfHeight = cap->height * scale.y * 0.5f;
        } else {
            // A collider of another shape adds no part.
            continue;
        }
        // Distance from the part's centre to its farthest corner or rim, which holds at any
        // rotation: a cylinder of radius 0.3 and half height 0.4 gives 0.5.
        const float size =
            part.shape == PartShape::Box ? glm::length(part.half) : std::hypot(part.radius, part.halfHeight);
        part.bound = size;
        // Grows to the farthest that any part extends from the mover, however it turns. A part
        // centred 1.5 away with a bound of 0.5 needs a reach of 2.0.
        s.reach = std::max(s.reach, glm::length(part.relPos) + size);
        s.parts.push_back(part);
    }
    if (s.parts.empty()) return false;
    s.z = mp.z;
    return true;
}

}  // namespace

// Starts afresh on each call, dropping the earlier course and handles together. Without a scene
// both stay empty.
void CourseReader::read(Engine::Scene* scene, Course& course) {
    course = Course{};
    cubeWalls_.clear();
    fans_.clear();
    pickups_.clear();
    spikes_.clear();
    if (!scene) return;

    // Box and row travel as one entry, so that the sort below cannot separate a fan from the
    // script that tells whether it is on.
    struct FanEntry {
        FanBox box;
        FansLineScript* row;
    };
    struct PickupEntry {
        Pickup pickup;
        PickupHandle handle;
    };
    std::vector<FanEntry> fans;
    std::vector<PickupEntry> pickups;
    std::vector<CubesEnemyScript*> cubeScripts;
    std::vector<CylinderSpikesScript*> cylinders;
    std::vector<VerticalBarSpikesScript*> bars;
    std::vector<RotatingPalleteSpikesScript*> pallets;
    for (Engine::Component* c : scene->components()) {
        if (auto* surface = dynamic_cast<Engine::NavMeshSurface*>(c)) {
            glm::vec3 k[4];
            surface->worldCorners(k);
            Ground g{};
            // The x range covers all four corners, so a surface turned sideways is taken at its
            // full width.
            g.xMin = std::min({k[0].x, k[1].x, k[2].x, k[3].x});
            g.xMax = std::max({k[0].x, k[1].x, k[2].x, k[3].x});
            // Corners 0 and 1 lie at the surface's local back edge.
            const bool backFirst = k[0].z <= k[3].z;
            // Midpoints of the two edges give the slope along the course. They are swapped when
            // the surface faces the other way, so z0 is the near end and y0 the height there,
            // whichever way it was placed.
            const glm::vec3 back = (k[0] + k[1]) * 0.5f, front = (k[2] + k[3]) * 0.5f;
            g.z0 = backFirst ? back.z : front.z;
            g.z1 = backFirst ? front.z : back.z;
            g.y0 = backFirst ? back.y : front.y;
            g.y1 = backFirst ? front.y : back.y;
            g.bridge = surface->area == GameConstants::NAV_MESH_BRIDGE_AREA_CODE;
            course.ground.push_back(g);
        } else if (auto* box = dynamic_cast<Engine::BoxCollider*>(c)) {
            Engine::Node* n = box->node();
            const int layer = n->layer();
            Box b;
            worldBounds(*box, b.min, b.max);
            if (layer == GameConstants::WALL_ENEMY_LAYER) {
                // Looks only at the direct parent, whereas the cube test looks further up the
                // tree.
                if (n->parent() && n->parent()->getComponent<PlatformScript>())
                    continue;                                         // under a platform's edge
                if (n->getComponentInParent<CubeScript>()) continue;  // cube walls: below
                // Measured across x in world units, after rotation and scale.
                if (b.max.x - b.min.x > 12.0f) continue;              // kill volumes under gaps and far below
                course.walls.push_back(b);
            } else if (layer == GameConstants::FANS_ENEMY_LAYER) {
                // The row may be null when no parent carries the script; refresh() treats such a
                // fan as not activated.
                fans.push_back(FanEntry{FanBox{b}, n->getComponentInParent<FansLineScript>()});
            }
        } else if (auto* balloon = dynamic_cast<BalloonScript*>(c)) {
            Engine::Node* n = balloon->node();
            // Takes only balloons still waiting directly under a platform line. Ones already held
            // or on their way to the player are left to readCharacter().
            if (balloon->status != BalloonStatus::Initial || !n->parent() ||
                !n->parent()->getComponent<BalloonPlatformLineScript>())
                continue;
            const auto* sphere = n->getComponent<Engine::SphereCollider>();
            const float r = sphere ? sphere->radius * n->lossyScale().x : BALLOON_RADIUS;
            const glm::vec3 p = sphere ? n->transformPoint(sphere->center) : n->position();
            // The flag tells balloon from gem, and refresh() uses it to decide which half of the
            // handle to look at.
            pickups.push_back(PickupEntry{Pickup{p, r, true}, PickupHandle{balloon, {}}});
        } else if (auto* gem = dynamic_cast<GemScript*>(c)) {
            Engine::Node* n = gem->node();
            const auto* sphere = n->getComponent<Engine::SphereCollider>();
            const float r = sphere ? sphere->radius * n->lossyScale().x : 0.4f;
            const glm::vec3 p = sphere ? n->transformPoint(sphere->center) : n->position();
            pickups.push_back(PickupEntry{Pickup{p, r, false}, PickupHandle{{}, gem}});
        } else if (auto* player = dynamic_cast<Skyling::PlayerNS::PlayerManagerScript*>(c)) {
            // A player without a capsule leaves the course's default size in place.
            if (const auto* capsule = player->node()->getComponentInChildren<Engine::CapsuleCollider>()) {
                const glm::vec3 scale = capsule->node()->lossyScale();
                course.characterRadius = capsule->radius * scale.x;
                course.characterHeight = capsule->height * scale.y;
            }
        } else if (auto* w = dynamic_cast<CubesEnemyScript*>(c)) {
            // Cube walls and spikes are only collected here and read after the loop, where each
            // needs its lanes or child colliders.
            cubeScripts.push_back(w);
        } else if (auto* cyl = dynamic_cast<CylinderSpikesScript*>(c)) {
            cylinders.push_back(cyl);
        } else if (auto* bar = dynamic_cast<VerticalBarSpikesScript*>(c)) {
            bars.push_back(bar);
        } else if (auto* pallet = dynamic_cast<RotatingPalleteSpikesScript*>(c)) {
            pallets.push_back(pallet);
        }
    }

    for (CubesEnemyScript* w : cubeScripts) {
        CubeWall cw;
        CubeWallHandles handles{w, {}};
        const glm::vec3 origin = w->node()->position();
        cw.z = origin.z;
        // Passing the offset through the node's transform keeps the button line right for a scaled
        // or turned wall.
        cw.buttonZ = w->node()->transformPoint({0.0f, 0.0f, CubesEnemyScript::CUBE_BUTTON_Z_OFFSET}).z;
        cw.counts = {w->verticalLine1, w->verticalLine2, w->verticalLine3, w->verticalLine4,
                     w->verticalLine5};
        const std::vector<CubeScript*>* lanes[5] = {&w->line1Cubes, &w->line2Cubes, &w->line3Cubes,
                                                    &w->line4Cubes, &w->line5Cubes};
        for (int k = 0; k < 5; ++k) {
            cw.laneX[k] = w->node()->transformPoint({LANE_X[k], 0.0f, 0.0f}).x;
            for (CubeScript* cube : *lanes[k]) {
                // A cube that is missing or has no box is left out of both lists, so an index in
                // cw.cubes still means the same cube in handles.cubes.
                if (!cube) continue;
                const auto* box = cube->node()->getComponent<Engine::BoxCollider>();
                if (!box) continue;
                CubeBox cb;
                worldBounds(*box, cb.box.min, cb.box.max);
                cb.lane = k;
                cw.cubes.push_back(cb);
                handles.cubes.emplace_back(cube->node());
            }
        }
        course.cubeWalls.push_back(std::move(cw));
        cubeWalls_.push_back(std::move(handles));
    }

    for (CylinderSpikesScript* c : cylinders) {
        Spike s;
        if (readSpike(SpikeKind::Cylinder, c->movingSpkies, c->node(), s)) {
            course.spikes.push_back(std::move(s));
            // The handle names the cylinder script and leaves the bar null; refresh() picks where
            // to read the phase from whichever one is set.
            spikes_.push_back(SpikeHandle{c->movingSpkies, c, nullptr});
        }
    }
    for (VerticalBarSpikesScript* b : bars) {
        Spike s;
        if (readSpike(SpikeKind::Bar, b->verticalBarSpkies, b->node(), s)) {
            course.spikes.push_back(std::move(s));
            spikes_.push_back(SpikeHandle{b->verticalBarSpkies, nullptr, b});
        }
    }
    for (RotatingPalleteSpikesScript* p : pallets) {
        Spike s;
        if (readSpike(SpikeKind::Pallet, p->movingSpkies, p->node(), s)) {
            course.spikes.push_back(std::move(s));
            // With neither script set, refresh() updates only the pose of a pallet and leaves its
            // phase and direction alone.
            spikes_.push_back(SpikeHandle{p->movingSpkies, nullptr, nullptr});
        }
    }

    // Pick-ups are ordered along the course by centre, and fans below by their near edge. The
    // sorting has to come before the entries are split into course data and handles.
    std::sort(pickups.begin(), pickups.end(),
              [](const PickupEntry& a, const PickupEntry& b) { return a.pickup.p.z < b.pickup.p.z; });
    std::sort(fans.begin(), fans.end(),
              [](const FanEntry& a, const FanEntry& b) { return a.box.box.min.z < b.box.box.min.z; });
    for (const PickupEntry& e : pickups) {
        course.pickups.push_back(e.pickup);
        pickups_.push_back(e.handle);
    }
    for (const FanEntry& e : fans) {
        course.fans.push_back(e.box);
        fans_.push_back(e.row);
    }
    // Fills in the live values the code above left at their defaults. The result is of no use
    // here, since the whole course is new.
    refresh(course);
}

// Returns true only if a cube wall or fan was activated or deactivated, or a cube came or went,
// since the last call. Needs the scene that read() saw to be still loaded.
bool CourseReader::refresh(Course& course) const {
    bool changed = false;
    auto set = [&changed](bool& value, bool now) {
        // The comparison has to come before the assignment, and the |= keeps an earlier change
        // from being lost when a later value is the same.
        changed |= value != now;
        value = now;
    };
    for (size_t i = 0; i < cubeWalls_.size(); ++i) {
        CubeWall& w = course.cubeWalls[i];
        set(w.activated, cubeWalls_[i].script->activated);
        for (size_t k = 0; k < w.cubes.size(); ++k)
            set(w.cubes[k].alive, static_cast<bool>(cubeWalls_[i].cubes[k]));
    }
    for (size_t i = 0; i < fans_.size(); ++i) set(course.fans[i].activated, fans_[i] && fans_[i]->activated);
    // The character takes pick-ups where the plan led it: not a change.
    for (size_t i = 0; i < pickups_.size(); ++i) {
        // A balloon counts as available only while it exists and is still in its initial state; a
        // gem, as long as its handle holds.
        const PickupHandle& h = pickups_[i];
        if (course.pickups[i].balloon) {
            const BalloonScript* b = h.balloon.get();
            course.pickups[i].available = b && b->status == BalloonStatus::Initial;
        } else {
            course.pickups[i].available = static_cast<bool>(h.gem);
        }
    }
    // Spikes move all the time, as the planner predicts: not a change.
    for (size_t i = 0; i < spikes_.size(); ++i) {
        Spike& s = course.spikes[i];
        const SpikeHandle& h = spikes_[i];
        s.moverPos = h.mover->position();
        s.moverRot = h.mover->rotation();
        if (h.cylinder) {
            // The phase is a distance for a cylinder but an angle for a bar, so it can only be
            // read together with the spike's kind.
            s.phase = h.cylinder->distance;
            s.back = h.cylinder->switchFlag;
        } else if (h.bar) {
            s.phase = h.bar->angle;
            s.back = h.bar->switchFlag;
        }
    }
    return changed;
}

// Overwrites every field it reports, so the same Character can be reused from frame to frame. The
// manager must already have its game model and player manager.
void CourseReader::readCharacter(const GameManagerScript& manager, Character& out) {
    const auto& player = manager.gameModel->player;
    const glm::vec3 pos = manager.playerManager->getPlayerPosition();
    out.position = pos;
    out.grounded = player.isGrounded;
    out.balloons = player.collectedBalloons;
    out.fallSpeed = manager.playerManager->playerFlyManager
                        ? manager.playerManager->playerFlyManager->currentSpeed
                        : 0.0f;
    out.settled = 0;
    out.freeSlots = 0;
    out.cluster.clear();
    // Without a balloon manager the character has no slots: both counts stay 0 and the cluster is
    // empty.
    if (!manager.playerBalloonsManager) return;
    // Subtracting the character's position makes the cluster relative to it, so the planner can
    // move the whole cluster to a planned position by adding that position. The hand's offset is
    // included.
    const glm::vec3 anchor = manager.playerManager->getPlayerHandPosition() - pos +
                             glm::vec3(0.0f, static_cast<float>(GameConstants::BALLOONS_Y_OFFSET), 0.0f);
    for (const auto* slot : manager.playerBalloonsManager->balloonParentScripts) {
        if (slot->status == BalloonParentStatus::Empty) {
            ++out.freeSlots;
            continue;
        }
        const BalloonScript* b = slot->balloonScript.get();
        // Balloons still flying to their slot count as settled too, and a slot that is not empty
        // is never counted as free, even if its balloon is gone.
        if (b && (b->status == BalloonStatus::Collected || b->status == BalloonStatus::Collecting))
            ++out.settled;
        // Balloons that are popping, removed or targeted keep their slot occupied but are no
        // longer part of the cluster.
        if (!b || b->status == BalloonStatus::Popping || b->status == BalloonStatus::Removed ||
            b->status == BalloonStatus::Targeted)
            continue;
        // Uses the slot's calculated position and not the balloon's own, so a balloon on its way
        // in is already counted at its slot.
        out.cluster.push_back(anchor + slot->calculatedPosition);
    }
}
