/*
 * Keeps the scene tree: a node owns its children and components and stores a local pose, from
 * which its world matrix and rotation are worked out on demand. Local setters write a value and
 * call markDirty(), which spreads down the tree; updateWorld() later rebuilds what is read,
 * ancestors first. World setters convert through the parent and end in the local setters. Activity
 * is cached too, but against a counter shared by the whole scene. Top-level nodes hang under the
 * scene's hidden root, which parent() reports as null and world poses leave out.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cassert>
#include <cmath>

namespace Engine {

namespace {
constexpr float DEG = 3.14159265358979323846f / 180.0f;
}

glm::quat eulerToQuat(const glm::vec3& degrees) {
    const glm::quat qx = glm::angleAxis(degrees.x * DEG, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * DEG, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * DEG, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // z first, then x, then y
}

glm::vec3 quatToEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; element m[2][1] (column 2, row 1) = -sin(x)
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Beyond about 89.74 degrees of x, the y and z turns act about nearly the same axis and
        // can't be told apart. z becomes 0 and y takes the combined turn: (90, 50, 20) comes back
        // as about (90, 30, 0).
        x = sx > 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // fmod keeps the sign, so a negative angle gets a full turn added: -30 becomes 330.
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        return d;
    };
    return {wrap(x / DEG), wrap(y / DEG), wrap(z / DEG)};
}

glm::quat lookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    const float len = glm::length(forwardIn);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forwardIn / len;
    // The order of both cross products matters: up (0,1,0) and forward (0,0,1) give r = (1,0,0)
    // and then u = (0,1,0). Swapping one would mirror the basis, which no quaternion can express.
    glm::vec3 r = glm::cross(upIn, f);
    if (glm::length(r) < 1e-6f) {
        // Up hint parallel to forward: pick any perpendicular.
        r = glm::cross(std::fabs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Node::Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

// Left to itself, member destruction runs in reverse order of declaration and would free
// components_ before children_.
Node::~Node() {
    // Children first, then own components, so that nothing outlives its node.
    children_.clear();
    components_.clear();
}

bool Node::activeInHierarchy() const {
    // Asked for every behaviour in every phase of a step, and activity
    // changes seldom: the answer is kept until anything's activity changes.
    if (!scene_) {
        for (const Node* n = this; n; n = n->parent_)
            if (!n->activeSelf_) return false;
        return true;
    }
    // A matching epoch means no activity or parent change since the answer was stored. Otherwise
    // the recursion refreshes the ancestors' caches on the way, so siblings asked next stop at
    // their parent.
    if (activityEpoch_ == scene_->activityEpoch_) return activeCached_;
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeCached_ = active;
    activityEpoch_ = scene_->activityEpoch_;
    return active;
}

Node* Node::parent() const {
    if (!parent_ || (scene_ && parent_ == scene_->hiddenRoot())) return nullptr;
    return parent_;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Raised before the scene is told, so that activity queries made during the notification don't
    // get stale answers. Under an inactive parent nothing changes in effect, and the scene isn't
    // told.
    if (scene_) ++scene_->activityEpoch_;
    if (parentActive && scene_) scene_->onNodeActivityChanged(this, active);
}

size_t Node::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

Node* Node::find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Without the npos case, slash + 1 would wrap to 0 and the last name would be searched for
        // again and again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Node* next = nullptr;
        // Among children of the same name the first one wins; inactive ones count too.
        for (const auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        current = next;
    }
    return const_cast<Node*>(current);
}

bool Node::isDescendantOf(const Node* ancestor) const {
    // The walk starts at the node itself, so a node counts as its own descendant; setParent's
    // assert relies on this to refuse a node as its own parent.
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::setParent(Node* newParent, bool worldPositionStays) {
    Node* target = newParent ? newParent : (scene_ ? scene_->hiddenRoot() : nullptr);
    assert(target && "a node needs a scene or a parent");
    assert(target->scene_ == scene_ && "nodes cannot move between scenes");
    assert(!target->isDescendantOf(this) && "a node cannot become its own descendant");
    if (target == parent_) return;

    // Activity and world pose must be read here, while the old parent is still linked.
    const bool wasActive = activeInHierarchy();
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    std::unique_ptr<Node> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == this) {
                // Ownership moves out before the erase, which would otherwise delete this node and
                // its subtree.
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    }
    parent_ = target;
    // Without this, the activeInHierarchy() call below would return the answer cached under the
    // old parent.
    if (scene_) ++scene_->activityEpoch_;
    target->children_.push_back(std::move(self));

    if (worldPositionStays) {
        const glm::quat parentRot = target->rotation();
        const glm::vec3 parentScale = target->lossyScale();
        localPosition_ = target->inverseTransformPoint(worldPos);
        localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
        // World scale 2 under a parent scale of 4 gives local 0.5. Where the parent's scale is
        // almost 0, the world value is kept rather than divided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values are kept, since the new parent gives them another world
    // pose.
    markDirty();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && scene_) scene_->onNodeActivityChanged(this, nowActive);
}

void Node::markDirty() {
    // Counted before the dirty check, so a repeated change to an already dirty node still shows in
    // the version.
    ++transformVersion_;
    if (dirty_) {
        // Descendants may still be clean if they were read after this node went dirty.
        for (auto& c : children_)
            if (!c->dirty_) c->markDirty();
        return;
    }
    dirty_ = true;
    for (auto& c : children_) c->markDirty();
}

void Node::updateWorld() const {
    if (!dirty_) return;
    // Applied right to left: scale, rotation, then translation. With scale 2 and position 5, a
    // local 1 lands at 7.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_ && parent_ != (scene_ ? scene_->hiddenRoot() : nullptr)) {
        localToWorld_ = parent_->localToWorldMatrix() * local;
        // Rotation is carried as a quaternion product of its own, as the matrix also holds scale;
        // normalizing keeps rounding from building up down the tree.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Node::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Node::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Node::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}
glm::vec3 Node::localEulerAngles() const {
    return quatToEuler(localRotation_);
}
void Node::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(eulerToQuat(degrees));
}

const glm::mat4& Node::localToWorldMatrix() const {
    updateWorld();
    return localToWorld_;
}
// Inverted anew on each call. A zero scale on any axis, here or in a parent, leaves the matrix
// without an inverse.
glm::mat4 Node::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// Leaves a dirty node dirty: only its parent chain is brought up to date, which spares building
// this node's own matrix.
glm::vec3 Node::position() const {
    if (!dirty_) return glm::vec3(localToWorld_[3]);
    // Where a moved node is needs its parent's matrix, not its own: the same
    // sums, in the same order, as column 3 of the product in updateWorld
    // (whose local column 3 is the position plus zero), so the same value.
    const glm::vec3 p = localPosition_ + glm::vec3(0.0f);
    if (!parent_ || parent_ == (scene_ ? scene_->hiddenRoot() : nullptr)) return p;
    const glm::mat4& m = parent_->localToWorldMatrix();
    return glm::vec3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3] * 1.0f);
}

void Node::setPosition(const glm::vec3& worldPosition) {
    Node* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(worldPosition) : worldPosition);
}

glm::quat Node::rotation() const {
    updateWorld();
    return worldRotation_;
}

void Node::setRotation(const glm::quat& worldRotation) {
    Node* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

glm::vec3 Node::eulerAngles() const {
    return quatToEuler(rotation());
}
void Node::setEulerAngles(const glm::vec3& degrees) {
    setRotation(eulerToQuat(degrees));
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// node sits under a parent with uneven scale.
glm::vec3 Node::lossyScale() const {
    const Node* p = parent();
    glm::vec3 s = localScale_;
    for (; p; p = p->parent()) s *= p->localScale_;
    return s;
}

glm::vec3 Node::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Node::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Node::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

// A delta on the right turns about the node's own axes, one on the left about world axes.
void Node::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = eulerToQuat(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

// The axis may have any length except zero, which can't be normalized.
glm::quat Node::axisTurn(const glm::vec3& axis, float degrees) {
    return glm::angleAxis(degrees * DEG, glm::normalize(axis));
}

void Node::turn(const glm::quat& delta) {
    setLocalRotation(localRotation_ * delta);
}

void Node::rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat delta = axisTurn(axis, degrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Node::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // Keeps the present rotation when the target is at the node's position; lookRotation would
    // return identity and snap the node round.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::vec3 Node::transformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Node::inverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

// Uses rotation alone, so length is kept: under scale 2, (0,0,1) stays one unit long, while
// transformPoint would stretch it.
glm::vec3 Node::transformDirection(const glm::vec3& localDirection) const {
    return rotation() * localDirection;
}

Component* Node::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before registration, so that the component's node() and scene() already answer when the
    // scene receives it.
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->registerComponent(raw);
    return raw;
}

}  // namespace Engine
