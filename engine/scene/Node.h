#pragma once

#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Scene;

enum class Space { Self, World };

// A scene object: name, physics layer, active flag, parent, ordered children,
// components and a transform. World axes are left-handed (x right, y up,
// z forward); a positive turn about an axis is clockwise seen from the axis'
// positive end. Euler angles are degrees, applied z, then x, then y.
class Node final : public Object {
public:
    ~Node() override;
    const char* typeName() const override { return "Node"; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    Scene* scene() const { return scene_; }

    // --- activity -------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    // --- hierarchy ------------------------------------------------------------
    // The parent, or null for a top-level node of the scene.
    Node* parent() const;
    // worldPositionStays: keep the world pose (true) or the local values (false).
    void setParent(Node* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    size_t siblingIndex() const;
    // A direct child by name, or a path of names separated by '/'.
    Node* find(std::string_view path) const;
    bool isDescendantOf(const Node* ancestor) const;

    // --- transform ------------------------------------------------------------
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void setRotation(const glm::quat& worldRotation);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Turn by Euler angles (degrees) about own axes or world axes.
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    // The turn rotate(axis, degrees) makes, for callers that make it often.
    static glm::quat axisTurn(const glm::vec3& axis, float degrees);
    // Turn by a rotation about own axes: rotate(axis, degrees) with axisTurn's result.
    void turn(const glm::quat& delta);
    // Point forward (+z) at the target, with the up hint (world up by default).
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::vec3 transformPoint(const glm::vec3& localPoint) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 transformDirection(const glm::vec3& localDirection) const;
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    // Bumped whenever this node's world transform may have changed.
    uint32_t transformVersion() const { return transformVersion_; }

    // --- components -----------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // On this node or the nearest ancestor that has one.
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent())
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    // On this node or any descendant, breadth-first.
    template <class T>
    T* getComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    Node(Scene* scene, std::string name);
    Component* attach(std::unique_ptr<Component> component);
    void markDirty();
    void updateWorld() const;
    void setActiveInHierarchyRecursive(bool becameActive);

    Scene* scene_;
    Node* parent_ = nullptr;  // the scene's hidden root for top-level nodes
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    uint32_t transformVersion_ = 0;
    // activeInHierarchy as of the scene's activity epoch it was worked out at.
    mutable uint64_t activityEpoch_ = 0;
    mutable bool activeCached_ = false;
};

template <class T>
T* Node::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    std::vector<const Node*> queue{this};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& c : queue[i]->children_) {
            if (auto* t = c->getComponent<T>()) return t;
            queue.push_back(c.get());
        }
    }
    return nullptr;
}

// Euler helpers in the engine's convention (degrees; z, then x, then y).
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& q);
// Rotation whose +z is forward and whose +y is as close to up as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace Engine

// Node's component templates need the complete Component.
#include "engine/scene/Component.h"
