#include "app/AutoplayBot.h"

#include "app/GameSession.h"
#include "app/ResidentMemory.h"
#include "engine/core/Object.h"
#include "app/UiTargets.h"
#include "game/core/StartupManagerScript.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/framework/views/UIView.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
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
#include <cstdio>

using Skyling::PlayerBalloons::BalloonParentStatus;
using Skyling::PlayerBalloons::BalloonScript;
using Skyling::PlayerBalloons::BalloonStatus;

namespace {

constexpr int FINGER = 0;
constexpr float LANE_X[5] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
constexpr float MAX_STEP = 0.25f;  // world units a frame: 15 units a second
constexpr float DT = 1.0f / 60.0f;
constexpr float RUN_STEP = GameConstants::PLAYER_RUN_SPEED * DT;
constexpr float NAV_REACH = 0.15f;

constexpr float CELL = 0.1f;
constexpr float X_LO = -4.8f;
constexpr int MAX_SHIFT = 4;      // cells a planning step: 12 units a second sideways, below the finger's 15
constexpr int REPLAN_FRAMES = 3;  // a fresh plan every 0.05 s
constexpr float INF = 1e9f;

constexpr float CAPSULE_RADIUS = 0.3f;
constexpr float CAPSULE_HEIGHT = 1.7f;
constexpr float WALL_MARGIN = 0.12f;  // kept from walls and cubes
constexpr float FAN_MARGIN = 0.06f;
constexpr float LANE_HALF_WIDTH =
    0.25f;  // off-centre allowed in a cube lane: neighbours' buttons start at 0.65
constexpr float PLATFORM_MARGIN = 0.3f;
constexpr float BRIDGE_MARGIN = 0.4f;
constexpr float LANDING_MARGIN = 0.55f;
constexpr float BALLOON_RADIUS = 0.35f;
constexpr float SPIKE_MARGIN = 0.12f;  // swaying balloons and frame timing
constexpr float CLUSTER_REACH = 2.4f;  // farthest held balloon from the hand, plus its radius
constexpr float X_MIN_BOUND = -5.8f;   // the level is lost past -6 and 7
constexpr float X_MAX_BOUND = 6.8f;

// Costs, in balloons' worth.
constexpr float BALLOON_VALUE = 2.0f;
constexpr float GEM_VALUE = 0.6f;
constexpr float FAN_CELL_COST = 0.45f;    // a row is touched over about five steps: about one balloon
constexpr float SPIKE_CELL_COST = 0.7f;   // per held balloon per step inside a spike
constexpr float MOVE_COST = 0.02f;        // per unit sideways: keep the line straight
constexpr float EDGE_COST = 0.05f;        // close to a platform's edge
constexpr float AIR_CENTRE_COST = 0.01f;  // per unit off the middle while flying: land in the middle

float xAt(int cell) {
    return X_LO + CELL * static_cast<float>(cell);
}
int cellAt(float x) {
    return std::clamp(static_cast<int>(std::lround((x - X_LO) / CELL)), 0, AutoplayBot::CELLS - 1);
}

// Axis-aligned bounds of a box collider in the world.
void worldBounds(const Engine::BoxCollider& box, glm::vec3& lo, glm::vec3& hi) {
    const Engine::Node* n = box.node();
    lo = glm::vec3(1e9f);
    hi = glm::vec3(-1e9f);
    const glm::vec3 h = box.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            box.center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const glm::vec3 w = n->transformPoint(corner);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

template <class T>
void collectColliders(Engine::Node* node, std::vector<T*>& out) {
    for (const auto& c : node->components())
        if (auto* col = dynamic_cast<T*>(c.get())) out.push_back(col);
    for (const auto& child : node->children()) collectColliders(child.get(), out);
}

}  // namespace

AutoplayBot::AutoplayBot(GameSession& session) : session_(session) {
    steps_.resize(STEPS + 1);
    cost_.resize((STEPS + 1) * CELLS);
    total_.resize((STEPS + 1) * CELLS);
    from_.resize((STEPS + 1) * CELLS);
    path_.resize(STEPS + 1);
    cluster_.reserve(64);
}

AutoplayBot::~AutoplayBot() = default;

float AutoplayBot::Ground::heightAt(float z) const {
    if (z1 <= z0) return y0;
    const float t = std::clamp((z - z0) / (z1 - z0), 0.0f, 1.0f);
    return y0 + (y1 - y0) * t;
}

void AutoplayBot::planLevel() {
    ground_.clear();
    walls_.clear();
    cubeWalls_.clear();
    fans_.clear();
    pickups_.clear();
    spikes_.clear();
    havePlan_ = false;
    Engine::Scene* scene = session_.runtime().scene();
    if (!scene) return;

    std::vector<CubesEnemyScript*> cubeScripts;
    std::vector<CylinderSpikesScript*> cylinders;
    std::vector<VerticalBarSpikesScript*> bars;
    std::vector<RotatingPalleteSpikesScript*> pallets;
    for (Engine::Component* c : scene->components()) {
        if (auto* surface = dynamic_cast<Engine::NavMeshSurface*>(c)) {
            glm::vec3 k[4];
            surface->worldCorners(k);
            Ground g{};
            g.xMin = std::min({k[0].x, k[1].x, k[2].x, k[3].x});
            g.xMax = std::max({k[0].x, k[1].x, k[2].x, k[3].x});
            // Corners 0 and 1 lie at the surface's local back edge.
            const bool backFirst = k[0].z <= k[3].z;
            const glm::vec3 back = (k[0] + k[1]) * 0.5f, front = (k[2] + k[3]) * 0.5f;
            g.z0 = backFirst ? back.z : front.z;
            g.z1 = backFirst ? front.z : back.z;
            g.y0 = backFirst ? back.y : front.y;
            g.y1 = backFirst ? front.y : back.y;
            g.bridge = surface->area == GameConstants::NAV_MESH_BRIDGE_AREA_CODE;
            ground_.push_back(g);
        } else if (auto* box = dynamic_cast<Engine::BoxCollider*>(c)) {
            Engine::Node* n = box->node();
            const int layer = n->layer();
            Box b;
            worldBounds(*box, b.min, b.max);
            if (layer == GameConstants::WALL_ENEMY_LAYER) {
                if (n->parent() && n->parent()->getComponent<PlatformScript>())
                    continue;                                         // under a platform's edge
                if (n->getComponentInParent<CubeScript>()) continue;  // cube walls: below
                if (b.max.x - b.min.x > 12.0f) continue;              // kill volumes under gaps and far below
                walls_.push_back(b);
            } else if (layer == GameConstants::FANS_ENEMY_LAYER) {
                fans_.push_back(FanBox{b, n->getComponentInParent<FansLineScript>()});
            }
        } else if (auto* balloon = dynamic_cast<BalloonScript*>(c)) {
            Engine::Node* n = balloon->node();
            if (balloon->status != BalloonStatus::Initial || !n->parent() ||
                !n->parent()->getComponent<BalloonPlatformLineScript>())
                continue;
            const auto* sphere = n->getComponent<Engine::SphereCollider>();
            const float r = sphere ? sphere->radius * n->lossyScale().x : BALLOON_RADIUS;
            const glm::vec3 p = sphere ? n->transformPoint(sphere->center) : n->position();
            pickups_.push_back(Pickup{p, r, balloon, {}});
        } else if (auto* gem = dynamic_cast<GemScript*>(c)) {
            Engine::Node* n = gem->node();
            const auto* sphere = n->getComponent<Engine::SphereCollider>();
            const float r = sphere ? sphere->radius * n->lossyScale().x : 0.4f;
            const glm::vec3 p = sphere ? n->transformPoint(sphere->center) : n->position();
            pickups_.push_back(Pickup{p, r, {}, gem});
        } else if (auto* w = dynamic_cast<CubesEnemyScript*>(c)) {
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
        cw.script = w;
        const glm::vec3 origin = w->node()->position();
        cw.z = origin.z;
        cw.buttonZ = w->node()->transformPoint({0.0f, 0.0f, CubesEnemyScript::CUBE_BUTTON_Z_OFFSET}).z;
        cw.counts = {w->verticalLine1, w->verticalLine2, w->verticalLine3, w->verticalLine4,
                     w->verticalLine5};
        const std::vector<CubeScript*>* lanes[5] = {&w->line1Cubes, &w->line2Cubes, &w->line3Cubes,
                                                    &w->line4Cubes, &w->line5Cubes};
        for (int k = 0; k < 5; ++k) {
            cw.laneX[k] = w->node()->transformPoint({LANE_X[k], 0.0f, 0.0f}).x;
            for (CubeScript* cube : *lanes[k]) {
                if (!cube) continue;
                const auto* box = cube->node()->getComponent<Engine::BoxCollider>();
                if (!box) continue;
                CubeBox cb;
                worldBounds(*box, cb.box.min, cb.box.max);
                cb.lane = k;
                cb.node = cube->node();
                cw.cubes.push_back(cb);
            }
        }
        cubeWalls_.push_back(std::move(cw));
    }

    auto addSpike = [this](SpikeKind kind, Engine::Node* mover, Engine::Node* owner) -> Spike* {
        if (!mover) return nullptr;
        Spike s;
        s.kind = kind;
        s.mover = mover;
        const glm::vec3 mp = mover->position();
        const glm::quat inv = glm::inverse(mover->rotation());
        std::vector<Engine::Collider*> colliders;
        collectColliders(owner, colliders);
        for (Engine::Collider* col : colliders) {
            Engine::Node* n = col->node();
            if (n->layer() != GameConstants::SPIKE_ENEMY_LAYER) continue;
            const glm::vec3 scale = n->lossyScale();
            SpikePart part{};
            part.relPos = inv * (n->transformPoint(col->center) - mp);
            part.relRot = inv * n->rotation();
            if (auto* box = dynamic_cast<Engine::BoxCollider*>(col)) {
                part.shape = PartShape::Box;
                part.half = box->size * scale * 0.5f;
            } else if (auto* cyl = dynamic_cast<Engine::CylinderCollider*>(col)) {
                part.shape = PartShape::Cylinder;
                part.radius = cyl->radius * std::max(scale.x, scale.z);
                part.halfHeight = cyl->height * scale.y * 0.5f;
            } else if (auto* sph = dynamic_cast<Engine::SphereCollider*>(col)) {
                part.shape = PartShape::Sphere;
                part.radius = sph->radius * scale.x;
            } else if (auto* cap = dynamic_cast<Engine::CapsuleCollider*>(col)) {
                // A capsule is planned as the cylinder that holds it.
                part.shape = PartShape::Cylinder;
                part.radius = cap->radius * scale.x;
                part.halfHeight = cap->height * scale.y * 0.5f;
            } else {
                continue;
            }
            const float size = part.shape == PartShape::Box ? glm::length(part.half)
                                                            : std::hypot(part.radius, part.halfHeight);
            part.bound = size;
            s.reach = std::max(s.reach, glm::length(part.relPos) + size);
            s.parts.push_back(part);
        }
        if (s.parts.empty()) return nullptr;
        s.z = mp.z;
        s.futurePos.resize(STEPS + 1);
        s.futureRot.resize(STEPS + 1);
        spikes_.push_back(std::move(s));
        return &spikes_.back();
    };
    for (CylinderSpikesScript* c : cylinders)
        if (Spike* s = addSpike(SpikeKind::Cylinder, c->movingSpkies, c->node())) s->cylinder = c;
    for (VerticalBarSpikesScript* b : bars)
        if (Spike* s = addSpike(SpikeKind::Bar, b->verticalBarSpkies, b->node())) s->bar = b;
    for (RotatingPalleteSpikesScript* p : pallets)
        if (Spike* s = addSpike(SpikeKind::Pallet, p->movingSpkies, p->node())) s->pallet = p;

    std::sort(pickups_.begin(), pickups_.end(),
              [](const Pickup& a, const Pickup& b) { return a.p.z < b.p.z; });
    std::sort(fans_.begin(), fans_.end(),
              [](const FanBox& a, const FanBox& b) { return a.box.min.z < b.box.min.z; });
}

const AutoplayBot::Ground* AutoplayBot::groundNear(float z, float y) const {
    const Ground* best = nullptr;
    float bestDy = NAV_REACH;
    for (const Ground& g : ground_) {
        if (z < g.z0 - NAV_REACH || z > g.z1 + NAV_REACH) continue;
        const float dy = std::fabs(y - g.heightAt(z));
        if (dy <= bestDy) {
            bestDy = dy;
            best = &g;
        }
    }
    return best;
}

// The run and fall steps of the game, frame by frame, for the planning
// horizon: where the character will be, whether it stands, where it lands.
// Sideways position does not change them as long as it keeps to the ground.
void AutoplayBot::predictProfile(const glm::vec3& pos, bool grounded, float speed, int balloons) {
    const float top =
        GameConstants::MAX_FALL_SPEED -
        static_cast<float>(std::min(balloons, static_cast<int>(GameConstants::BALLOONS_MULTIPLE_MAX))) *
            GameConstants::FALL_SPEED_MULTIPLE;
    float y = pos.y, z = pos.z, v = speed;
    bool onGround = grounded;
    steps_[0] = Step{z, y, grounded, false, 0, {}};
    for (int s = 1; s <= STEPS; ++s) {
        bool landed = false;
        for (int f = 0; f < STEP_FRAMES; ++f) {
            const float cz = z + RUN_STEP;
            const Ground* g = groundNear(cz, y);
            if (g) {
                if (!onGround || g->bridge) y = g->heightAt(cz);
                if (!onGround) landed = true;
                onGround = true;
            } else {
                onGround = false;
            }
            z = cz;
            if (!onGround) {
                v = std::min(v + GameConstants::FALL_ACCELERATION * DT, top);
                y -= v * DT;
            } else {
                v = 0.0f;
            }
        }
        Step& st = steps_[s];
        st.z = z;
        st.y = y;
        st.grounded = onGround;
        st.landing = landed;
        st.intervals = 0;
        if (!onGround) {
            st.allowed[st.intervals++] = {X_MIN_BOUND, X_MAX_BOUND};
            continue;
        }
        for (const Ground& g : ground_) {
            if (st.intervals == static_cast<int>(st.allowed.size())) break;
            if (z < g.z0 - NAV_REACH || z > g.z1 + NAV_REACH) continue;
            if (std::fabs(y - g.heightAt(z)) > NAV_REACH + 0.05f) continue;
            const float m = landed ? LANDING_MARGIN : (g.bridge ? BRIDGE_MARGIN : PLATFORM_MARGIN);
            const float lo = std::max(g.xMin + m, X_MIN_BOUND), hi = std::min(g.xMax - m, X_MAX_BOUND);
            if (lo <= hi) st.allowed[st.intervals++] = {lo, hi};
        }
    }
}

void AutoplayBot::chooseCubeLanes(const glm::vec3& pos, int settled) {
    for (CubeWall& w : cubeWalls_) {
        if (w.passed) continue;
        if (pos.z > w.z + 1.5f) {
            w.passed = true;
            continue;
        }
        // Keep the lane once committed to it: near its button, or pressed.
        if (w.lane >= 0 && (w.script->activated || pos.z > w.buttonZ - 2.0f)) continue;
        int best = -1;
        float bestCost = INF;
        for (int k = 0; k < 5; ++k) {
            const int n = w.counts[k];
            // A lane with more cubes than balloons keeps cubes standing: a wall.
            const float c = (n <= settled ? 10.0f * static_cast<float>(n) : 1000.0f + static_cast<float>(n)) +
                            std::fabs(w.laneX[k] - pos.x);
            if (c < bestCost) {
                bestCost = c;
                best = k;
            }
        }
        w.lane = best;
    }
}

void AutoplayBot::readCluster(const glm::vec3& pos) {
    cluster_.clear();
    GameManagerScript* manager = session_.gameManager();
    if (!manager || !manager->playerBalloonsManager || !manager->playerManager) return;
    const glm::vec3 anchor = manager->playerManager->getPlayerHandPosition() - pos +
                             glm::vec3(0.0f, static_cast<float>(GameConstants::BALLOONS_Y_OFFSET), 0.0f);
    for (const auto* slot : manager->playerBalloonsManager->balloonParentScripts) {
        if (slot->status == BalloonParentStatus::Empty) continue;
        const BalloonScript* b = slot->balloonScript.get();
        if (!b || b->status == BalloonStatus::Popping || b->status == BalloonStatus::Removed ||
            b->status == BalloonStatus::Targeted)
            continue;
        cluster_.push_back(anchor + slot->calculatedPosition);
    }
}

void AutoplayBot::predictSpikes() {
    const float zNow = steps_[0].z, zFar = steps_[STEPS].z;
    for (Spike& s : spikes_) {
        if (s.z + s.reach + CLUSTER_REACH < zNow || s.z - s.reach - CLUSTER_REACH > zFar) continue;
        const glm::vec3 p0 = s.mover->position();
        const glm::quat r0 = s.mover->rotation();
        float distance = s.cylinder ? s.cylinder->distance : 0.0f;
        bool cylinderBack = s.cylinder ? s.cylinder->switchFlag : false;
        float angle = s.bar ? s.bar->angle : 0.0f;
        bool barBack = s.bar ? s.bar->switchFlag : false;
        s.futurePos[0] = p0;
        s.futureRot[0] = r0;
        for (int st = 1; st <= STEPS; ++st) {
            // The same steps as the obstacles' own updates.
            for (int f = 0; f < STEP_FRAMES; ++f) {
                if (s.kind == SpikeKind::Cylinder) {
                    distance +=
                        cylinderBack ? -CylinderSpikesScript::SPEED * DT : CylinderSpikesScript::SPEED * DT;
                    if (cylinderBack && distance < -CylinderSpikesScript::DISTANCE_VARIATION)
                        cylinderBack = false;
                    else if (!cylinderBack && distance > CylinderSpikesScript::DISTANCE_VARIATION)
                        cylinderBack = true;
                } else if (s.kind == SpikeKind::Bar) {
                    angle +=
                        barBack ? -VerticalBarSpikesScript::SPEED * DT : VerticalBarSpikesScript::SPEED * DT;
                    if (barBack && angle < -VerticalBarSpikesScript::ANGLE_VARIATION)
                        barBack = false;
                    else if (!barBack && angle > VerticalBarSpikesScript::ANGLE_VARIATION)
                        barBack = true;
                }
            }
            const float frames = static_cast<float>(st * STEP_FRAMES);
            switch (s.kind) {
                case SpikeKind::Cylinder:
                    s.futurePos[st] = {distance, p0.y, p0.z};
                    s.futureRot[st] = r0;  // its spin about its own axis changes nothing
                    break;
                case SpikeKind::Bar:
                    s.futurePos[st] = p0;
                    s.futureRot[st] = Engine::eulerToQuat({0.0f, 0.0f, angle});
                    break;
                case SpikeKind::Pallet:
                    s.futurePos[st] = p0;
                    s.futureRot[st] =
                        r0 * glm::angleAxis(glm::radians(-250.0f * DT * frames), glm::vec3(0, 1, 0));
                    break;
            }
        }
    }
}

void AutoplayBot::addSpikeCosts(int step) {
    if (cluster_.empty()) return;
    const Step& st = steps_[step];
    float* row = &cost_[static_cast<size_t>(step) * CELLS];
    const float r = BALLOON_RADIUS + SPIKE_MARGIN;
    for (const Spike& s : spikes_) {
        if (std::fabs(s.z - st.z) > s.reach + CLUSTER_REACH) continue;
        const glm::vec3& mp = s.futurePos[step];
        const glm::quat& mr = s.futureRot[step];
        for (const SpikePart& part : s.parts) {
            const glm::vec3 c = mp + mr * part.relPos;
            const glm::quat inv = glm::inverse(mr * part.relRot);
            const float bound = part.bound + r;
            // Cells outside the part's bounding sphere cannot touch it; the
            // slack keeps rounding from dropping a cell that would.
            const float sphere = (bound + 0.01f) * (bound + 0.01f);
            for (const glm::vec3& b : cluster_) {
                const float bz = st.z + b.z, by = st.y + b.y;
                if (std::fabs(bz - c.z) > bound || std::fabs(by - c.y) > bound) continue;
                const float vy = by - c.y, vz = bz - c.z;
                const float across = sphere - vy * vy - vz * vz;
                if (across <= 0.0f) continue;
                const float chord = std::sqrt(across);
                const int j0 = std::max(
                    {0, static_cast<int>(std::floor((c.x - bound - b.x - X_LO) / CELL)),
                     static_cast<int>(std::floor((c.x - chord - b.x - X_LO) / CELL))});
                const int j1 = std::min(
                    {CELLS - 1, static_cast<int>(std::ceil((c.x + bound - b.x - X_LO) / CELL)),
                     static_cast<int>(std::ceil((c.x + chord - b.x - X_LO) / CELL))});
                if (j0 > j1) continue;
                // The cell's point in the part's space, written out as glm's
                // quaternion rotation so that it is the same to the last bit,
                // in a loop the compiler can vectorise.
                const float qx = inv.x, qy = inv.y, qz = inv.z, qw = inv.w;
                float lx[CELLS], ly[CELLS], lz[CELLS];
                const int count = j1 - j0 + 1;
                for (int k = 0; k < count; ++k) {
                    const float vx = (xAt(j0 + k) + b.x) - c.x;
                    const float ux = qy * vz - vy * qz, uy = qz * vx - vz * qx, uz = qx * vy - vx * qy;
                    const float wx = qy * uz - uy * qz, wy = qz * ux - uz * qx, wz = qx * uy - ux * qy;
                    lx[k] = vx + ((ux * qw) + wx) * 2.0f;
                    ly[k] = vy + ((uy * qw) + wy) * 2.0f;
                    lz[k] = vz + ((uz * qw) + wz) * 2.0f;
                }
                float* out = row + j0;
                switch (part.shape) {
                    case PartShape::Box: {
                        const glm::vec3 h = part.half;
                        for (int k = 0; k < count; ++k) {
                            const float dx = lx[k] - std::min(std::max(lx[k], -h.x), h.x);
                            const float dy = ly[k] - std::min(std::max(ly[k], -h.y), h.y);
                            const float dz = lz[k] - std::min(std::max(lz[k], -h.z), h.z);
                            out[k] += dx * dx + dy * dy + dz * dz < r * r ? SPIKE_CELL_COST : 0.0f;
                        }
                        break;
                    }
                    case PartShape::Cylinder: {
                        // The square root only where the distance is close to the rim.
                        const float outer = (part.radius + r) * (part.radius + r) * 1.001f;
                        const float inner = part.radius * part.radius * 0.999f;
                        for (int k = 0; k < count; ++k) {
                            const float ring = lx[k] * lx[k] + lz[k] * lz[k];
                            if (ring >= outer) continue;
                            const float dr = ring <= inner ? 0.0f
                                                           : std::max(0.0f, std::hypot(lx[k], lz[k]) - part.radius);
                            const float dy = std::max(0.0f, std::fabs(ly[k]) - part.halfHeight);
                            if (dr * dr + dy * dy < r * r) out[k] += SPIKE_CELL_COST;
                        }
                        break;
                    }
                    case PartShape::Sphere: {
                        const float reach = (part.radius + r) * (part.radius + r);
                        for (int k = 0; k < count; ++k)
                            out[k] += lx[k] * lx[k] + ly[k] * ly[k] + lz[k] * lz[k] < reach ? SPIKE_CELL_COST : 0.0f;
                        break;
                    }
                }
            }
        }
    }
}

void AutoplayBot::computeCosts(int settled, int freeSlots) {
    const float wallReach = CAPSULE_RADIUS + WALL_MARGIN;
    const float fanReach = CAPSULE_RADIUS + FAN_MARGIN;
    size_t fanBegin = 0, pickBegin = 0;
    for (int s = 1; s <= STEPS; ++s) {
        const Step& st = steps_[s];
        float* row = &cost_[static_cast<size_t>(s) * CELLS];
        for (int j = 0; j < CELLS; ++j) {
            const float x = xAt(j);
            float c = INF;
            for (int i = 0; i < st.intervals; ++i) {
                const glm::vec2 a = st.allowed[i];
                if (x < a.x || x > a.y) continue;
                float soft = 0.0f;
                if (st.grounded && std::min(x - a.x, a.y - x) < 0.3f) soft = EDGE_COST;
                if (!st.grounded || st.landing) soft += AIR_CENTRE_COST * std::fabs(x);
                c = std::min(c, soft);
            }
            row[j] = c;
        }

        auto block = [&](const Box& b) {
            if (st.z + wallReach < b.min.z || st.z - wallReach > b.max.z) return;
            if (st.y + CAPSULE_HEIGHT < b.min.y || st.y > b.max.y - 0.05f) return;
            const int j0 = std::max(0, static_cast<int>(std::ceil((b.min.x - wallReach - X_LO) / CELL)));
            const int j1 =
                std::min(CELLS - 1, static_cast<int>(std::floor((b.max.x + wallReach - X_LO) / CELL)));
            for (int j = j0; j <= j1; ++j) row[j] = INF;
        };
        for (const Box& b : walls_) block(b);
        for (const CubeWall& w : cubeWalls_) {
            if (w.passed) continue;
            for (const CubeBox& cb : w.cubes) {
                // The chosen lane's cubes fire and vanish; every other one stands.
                if (cb.lane == w.lane || !cb.node) continue;
                block(cb.box);
            }
            if (w.lane >= 0 && st.z > w.buttonZ - 1.0f && st.z < w.z + 1.0f) {
                const float lx = w.laneX[w.lane];
                for (int j = 0; j < CELLS; ++j)
                    if (std::fabs(xAt(j) - lx) > LANE_HALF_WIDTH) row[j] = INF;
            }
        }

        if (settled > 0) {
            while (fanBegin < fans_.size() && fans_[fanBegin].box.max.z + 3.0f < st.z - fanReach) ++fanBegin;
            for (size_t i = fanBegin; i < fans_.size(); ++i) {
                const FanBox& f = fans_[i];
                if (f.box.min.z > st.z + fanReach) break;
                if (f.box.max.z < st.z - fanReach || (f.row && f.row->activated)) continue;
                if (st.y + CAPSULE_HEIGHT < f.box.min.y || st.y > f.box.max.y) continue;
                const int j0 =
                    std::max(0, static_cast<int>(std::ceil((f.box.min.x - fanReach - X_LO) / CELL)));
                const int j1 =
                    std::min(CELLS - 1, static_cast<int>(std::floor((f.box.max.x + fanReach - X_LO) / CELL)));
                for (int j = j0; j <= j1; ++j) row[j] += FAN_CELL_COST;
            }
        }

        while (pickBegin < pickups_.size() && pickups_[pickBegin].p.z < st.z - 1.5f) ++pickBegin;
        for (size_t i = pickBegin; i < pickups_.size(); ++i) {
            const Pickup& p = pickups_[i];
            if (p.p.z > st.z + 1.5f) break;
            float value = 0.0f;
            if (p.balloon) {
                const BalloonScript* b = p.balloon.get();
                if (!b || b->status != BalloonStatus::Initial || freeSlots <= 0) continue;
                value = BALLOON_VALUE;
            } else {
                if (!p.gem) continue;
                value = GEM_VALUE;
            }
            const float reach = CAPSULE_RADIUS + p.radius - 0.05f;
            const float dz = p.p.z - st.z;
            if (std::fabs(dz) >= reach) continue;
            if (p.p.y < st.y - p.radius || p.p.y > st.y + CAPSULE_HEIGHT + p.radius) continue;
            const float half = std::sqrt(reach * reach - dz * dz);
            // A straight pass meets it over 2 * reach of the way: share the value out.
            const float share = value * (RUN_STEP * STEP_FRAMES) / (2.0f * reach);
            const int j0 = std::max(0, static_cast<int>(std::ceil((p.p.x - half - X_LO) / CELL)));
            const int j1 = std::min(CELLS - 1, static_cast<int>(std::floor((p.p.x + half - X_LO) / CELL)));
            for (int j = j0; j <= j1; ++j) row[j] -= share;
        }

        addSpikeCosts(s);
    }
}

void AutoplayBot::solve(float startX) {
    const int start = cellAt(startX);
    float* first = &total_[0];
    for (int j = 0; j < CELLS; ++j) first[j] = INF;
    first[start] = 0.0f;
    float shiftCost[2 * MAX_SHIFT + 1];
    for (int d = -MAX_SHIFT; d <= MAX_SHIFT; ++d)
        shiftCost[d + MAX_SHIFT] = MOVE_COST * CELL * static_cast<float>(std::abs(d));
    // The previous row with unreachable cells on both sides, so that every
    // shift reads the same way and the loops vectorise.
    float padded[CELLS + 2 * MAX_SHIFT];
    std::fill(std::begin(padded), std::end(padded), INF);
    float best[CELLS];
    int arg[CELLS];
    int lo = start, hi = start;  // the cells the previous step reached
    for (int s = 1; s <= STEPS; ++s) {
        const float* prev = &total_[static_cast<size_t>(s - 1) * CELLS];
        const float* cell = &cost_[static_cast<size_t>(s) * CELLS];
        float* cur = &total_[static_cast<size_t>(s) * CELLS];
        signed char* back = &from_[static_cast<size_t>(s) * CELLS];
        std::copy(prev, prev + CELLS, padded + MAX_SHIFT);
        const int j0 = std::max(0, lo - MAX_SHIFT), j1 = std::min(CELLS - 1, hi + MAX_SHIFT);
        for (int j = j0; j <= j1; ++j) {
            best[j] = INF;
            arg[j] = 0;
        }
        // Shifts in rising order with a strict compare: a tie keeps the leftmost.
        for (int d = -MAX_SHIFT; d <= MAX_SHIFT; ++d) {
            const float move = shiftCost[d + MAX_SHIFT];
            const float* from = padded + MAX_SHIFT + d;
            for (int j = j0; j <= j1; ++j) {
                const float c = from[j] + move;
                const bool better = c < best[j];
                best[j] = better ? c : best[j];
                arg[j] = better ? d : arg[j];
            }
        }
        for (int j = 0; j < j0; ++j) {
            cur[j] = INF;
            back[j] = 0;
        }
        for (int j = j1 + 1; j < CELLS; ++j) {
            cur[j] = INF;
            back[j] = 0;
        }
        for (int j = j0; j <= j1; ++j) back[j] = static_cast<signed char>(arg[j]);
        float bestOfStep = INF;
        for (int pass = 0; pass < 2; ++pass) {
            for (int j = j0; j <= j1; ++j) {
                // The second pass forgets this step's limits: nothing keeps to them
                // (a gap too long for the balloons held), so plan on past it.
                const float here = pass == 0 ? cell[j] : std::min(cell[j], 0.0f);
                cur[j] = best[j] >= INF || here >= INF ? INF : best[j] + here;
                bestOfStep = std::min(bestOfStep, cur[j]);
            }
            if (bestOfStep < INF) break;
        }
        lo = CELLS;
        hi = -1;
        for (int j = j0; j <= j1; ++j)
            if (cur[j] < INF) {
                lo = std::min(lo, j);
                hi = j;
            }
    }
    const float* last = &total_[static_cast<size_t>(STEPS) * CELLS];
    int j = start;
    float lowest = INF;
    for (int k = 0; k < CELLS; ++k)
        if (last[k] < lowest) {
            lowest = last[k];
            j = k;
        }
    for (int s = STEPS; s >= 1; --s) {
        path_[s] = xAt(j);
        j += from_[static_cast<size_t>(s) * CELLS + j];
    }
    path_[0] = startX;
}

void AutoplayBot::replan() {
    GameManagerScript* manager = session_.gameManager();
    auto& player = manager->gameModel->player;
    const glm::vec3 pos = manager->playerManager->getPlayerPosition();
    const float speed = manager->playerManager->playerFlyManager
                            ? manager->playerManager->playerFlyManager->currentSpeed
                            : 0.0f;
    int settled = 0, freeSlots = 0;
    if (manager->playerBalloonsManager) {
        for (const auto* slot : manager->playerBalloonsManager->balloonParentScripts) {
            if (slot->status == BalloonParentStatus::Empty) {
                ++freeSlots;
                continue;
            }
            const BalloonScript* b = slot->balloonScript.get();
            if (b && (b->status == BalloonStatus::Collected || b->status == BalloonStatus::Collecting))
                ++settled;
        }
    }
    predictProfile(pos, player.isGrounded, speed, player.collectedBalloons);
    chooseCubeLanes(pos, settled);
    readCluster(pos);
    predictSpikes();
    computeCosts(settled, freeSlots);
    solve(pos.x);
    framesSincePlan_ = 0;
    havePlan_ = true;
}

void AutoplayBot::steerTo(float targetX, float currentX) {
    const float width = static_cast<float>(Engine::Screen::width());
    const float y = static_cast<float>(Engine::Screen::height()) * 0.5f;
    if (liftedLastStep_ || !fingerDown_) {
        // Put the finger down in the middle; a Begin moves nothing.
        liftedLastStep_ = false;
        fingerPercent_ = 50.0f;
        Engine::Input::fingerDown(FINGER, width * 0.5f, y);
        fingerDown_ = true;
        return;
    }
    const float dx = std::clamp(targetX - currentX, -MAX_STEP, MAX_STEP);
    const float next = fingerPercent_ + dx * 100.0f / GameConstants::TOUCH_INPUT_WORLD_MAPPING;
    if (next < 3.0f || next > 97.0f) {
        Engine::Input::fingerUp(FINGER, fingerPercent_ / 100.0f * width, y);
        fingerDown_ = false;
        liftedLastStep_ = true;
        return;
    }
    fingerPercent_ = next;
    Engine::Input::fingerMove(FINGER, fingerPercent_ / 100.0f * width, y);
}

void AutoplayBot::release() {
    if (fingerDown_) {
        const float width = static_cast<float>(Engine::Screen::width());
        Engine::Input::fingerUp(FINGER, fingerPercent_ / 100.0f * width, Engine::Screen::height() * 0.5f);
    }
    fingerDown_ = false;
    liftedLastStep_ = false;
}

bool AutoplayBot::press(const char* target) {
    Engine::Scene* scene = session_.runtime().scene();
    glm::vec2 point;
    std::string why;
    if (!scene || !UiTargets::find(*scene, target, point, why)) return false;
    release();
    Engine::Input::fingerDown(SCREEN_FINGER, point.x, point.y);
    pressPoint_ = point;
    pressPending_ = true;
    return true;
}

// Answers whatever screen the level shows: play on the home screen, claim on
// the completed screen, later on the rating prompt, retry after a failure.
void AutoplayBot::answerScreens(const Skyling::Model::GameModel& model) {
    if (Engine::Time::time() < nextPressTime_) return;
    bool pressed = false;
    using Skyling::Model::LevelState;
    if (model.levelState == LevelState::LevelLoaded) {
        const int every = session_.options().botAdverts;
        bool visitOver = true;
        if (every > 0 && levelsEnded() % every == 0 && shopVisitLevel_ != levelsEnded()) {
            pressed = visitShop(visitOver);
            if (visitOver) shopVisitLevel_ = levelsEnded();
        }
        if (visitOver && !pressed) pressed = press("home_view");
    } else if (model.levelState == LevelState::LevelCompleted) {
        pressed = press("rate_view.onLaterButtonClick") || press("level_completed_view.onClaimClick");
    } else if (model.levelState == LevelState::LevelFailed) {
        pressed = press("level_failed_view.onRestart");
    }
    // Give the screen time to react before pressing again.
    nextPressTime_ = Engine::Time::time() + (pressed ? 0.5 : 0.1);
}

bool AutoplayBot::visitShop(bool& done) {
    done = false;
    Engine::LocalAdService& ads = Engine::LocalAdService::shared();
    if (ads.showing()) {
        // Through the advert's own close button, once it offers one.
        if (ads.canClose() && ads.close()) shopVideoSeen_ = true;
        return true;
    }
    GameManagerScript* manager = session_.gameManager();
    auto* views = manager ? dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(manager->uiViewsManager) : nullptr;
    if (!views) return false;
    const bool shopOpen = views->isOpen(GameConstants::SHOP_VIEW);
    if (!shopVisitActive_) {
        shopVisitActive_ = true;
        shopVideoSeen_ = shopClosing_ = false;
        shopVisitStart_ = Engine::Time::time();
    }
    if (shopClosing_) {
        if (shopOpen) return false;  // still closing
        shopVisitActive_ = false;
        done = true;
        return false;
    }
    if (!shopOpen) return press("home_view.onShopClick");
    // No video after a good while (adverts that never load): leave without one.
    const bool givenUp = Engine::Time::time() - shopVisitStart_ > SHOP_VISIT_SECONDS;
    if (!shopVideoSeen_ && !givenUp) {
        if (!ads.isRewardedVideoAvailable()) return false;
        return press("shop_view.onGetCoinsButtonClick");
    }
    shopClosing_ = true;
    return press("shop_view.onCloseClick");
}

// The consent screen (at start-up, or reviewed from the home screen): tick
// the box, then confirm.
bool AutoplayBot::answerConsent() {
    Engine::Scene* scene = session_.runtime().scene();
    if (!scene || Engine::Time::time() < nextPressTime_) return false;
    // The scene's view manager knows whether the consent view is open.
    GameFramework::Views::UIViewsManager* views = nullptr;
    if (GameManagerScript* manager = session_.gameManager())
        views = manager->uiViewsManager;
    else if (auto* startup = scene->findObjectOfType<StartupManagerScript>())
        views = startup->uiViewsManager();
    auto* known = dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(views);
    if (!known || !known->isOpen(GameConstants::GDPR_VIEW)) return false;
    const GameFramework::Views::UIView* gdpr = known->getView(GameConstants::GDPR_VIEW);
    if (!gdpr) return false;
    bool ticked = false;
    gdpr->forEachWidget([&ticked](std::string_view field, const Engine::Component* widget) {
        if (field == "checkMarkImage" && widget) ticked = widget->isActiveAndEnabled();
    });
    const bool pressed = press(ticked ? "gdpr_view.onOkButtonClick" : "gdpr_view.onAcceptButtonClick");
    nextPressTime_ = Engine::Time::time() + (pressed ? 0.3 : 0.1);
    return pressed;
}

void AutoplayBot::beforeStep() {
    Engine::Runtime& runtime = session_.runtime();
    if (pressPending_) {
        Engine::Input::fingerUp(SCREEN_FINGER, pressPoint_.x, pressPoint_.y);
        pressPending_ = false;
        return;
    }
    if (answerConsent()) return;
    GameManagerScript* manager = session_.gameManager();
    if (!manager || !manager->gameModel) return;
    if (plannedScene_ != runtime.scenesLoaded()) {
        plannedScene_ = runtime.scenesLoaded();
        planLevel();
        levelEnded_ = false;
        playing_ = false;
        nextPressTime_ = 0;
        fingerDown_ = false;
        liftedLastStep_ = false;
    }
    auto& model = *manager->gameModel;
    if (levelEnded_ && model.askedToRate && !results_.empty()) results_.back().askedToRate = true;
    if (model.levelState != Skyling::Model::LevelState::LevelPlaying) {
        if (!pressPending_) answerScreens(model);
        return;
    }
    if (!playing_) {
        playing_ = true;
        playStartTime_ = Engine::Time::time() - Engine::Time::deltaTime();
    }
    if (!steering_) {
        release();
        return;
    }
    if (!havePlan_ || framesSincePlan_ >= REPLAN_FRAMES) replan();
    const int ahead = std::min(STEPS, framesSincePlan_ / STEP_FRAMES + 1);
    ++framesSincePlan_;
    steerTo(path_[ahead], manager->playerManager->getPlayerPosition().x);
}

void AutoplayBot::afterStep() {
    GameManagerScript* manager = session_.gameManager();
    if (!manager || !manager->gameModel) return;
    auto& model = *manager->gameModel;
    const bool completed = model.levelState == Skyling::Model::LevelState::LevelCompleted;
    const bool failed = model.levelState == Skyling::Model::LevelState::LevelFailed;
    if (levelEnded_) {
        // Nothing more can happen in this scene when no screen follows the level.
        if (Engine::Time::time() - endedAt_ > 30.0 && !session_.runtime().hasPendingLoad()) stalled_ = true;
        return;
    }
    if (!completed && !failed) return;
    levelEnded_ = true;
    endedAt_ = Engine::Time::time();
    BotLevelResult r;
    r.scene = session_.runtime().sceneName();
    r.levelDisplay = model.gameSettings.levelDisplay;
    r.result = completed ? "completed" : "failed";
    r.multiplier = model.player.levelEndMultiplier;
    r.gems = model.player.collectedGems;
    r.balloons = model.player.collectedBalloons;
    r.seconds = Engine::Time::time() - playStartTime_;
    r.coins = completed ? r.gems * r.multiplier : 0;
    r.askedToRate = model.askedToRate;
    r.residentKiB = residentMemoryKiB();
    r.liveObjects = static_cast<long>(Engine::Object::liveCount());
    results_.push_back(r);
    char line[256];
    std::snprintf(line, sizeof line, "bot: %s (level %d): %s, gems %d, multiplier x%d, balloons %d, %.1f s",
                  r.scene.c_str(), r.levelDisplay, r.result.c_str(), r.gems, r.multiplier, r.balloons,
                  r.seconds);
    std::printf("%s\n", line);
    std::fflush(stdout);
    Engine::Log::info(line);
}
