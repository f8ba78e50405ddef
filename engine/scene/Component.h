#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Node.h"

#include <string>

namespace Engine {

class Fields;
class Scene;

// Something that hangs on a node. Data fields are declared in describe()
// so that templates and scenes can set them.
class Component : public Object {
public:
    Node* node() const { return node_; }
    Scene* scene() const { return node_ ? node_->scene() : nullptr; }
    const std::string& name() const { return node_->name(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const {
        return enabled_ && node_ && !node_->isDestroyed() && node_->activeInHierarchy();
    }

    template <class T>
    T* getComponent() const {
        return node_->getComponent<T>();
    }

    // The type name content used to create it ("" when made in code).
    const std::string& contentType() const { return contentType_; }
    void setContentType(std::string type) { contentType_ = std::move(type); }

    // The data fields, read from content before awake().
    virtual void describe(Fields&) {}
    // Called when the component becomes active and enabled / stops being so.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // First activation (after fields are set), once.
    virtual void awake() {}
    virtual void onDestroy() {}

protected:
    Component() = default;

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;
    bool removing_ = false;  // its records are being dropped from the scene
    uint64_t creationOrder_ = 0;
    std::string contentType_;
};

}  // namespace Engine
