#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/DelayedActions.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Behaviour;
class Component;

// What the folders above the scene keep with each scene (engine/world's
// physics and navigation): owned by the scene and gone with it, after its
// components, without the scene knowing what it is.
class SceneAttachment {
public:
    virtual ~SceneAttachment() = default;
};

// One loaded scene: its nodes, its behaviours in creation order, its delayed
// actions and its destroy queue. Everything a scene creates ends with it.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The loaded scene that static engine services (navigation) look at.
    static Scene* active();
    static void setActive(Scene* scene);

    Node* createNode(std::string name, Node* parent = nullptr);
    // Top-level nodes, in order.
    const std::vector<std::unique_ptr<Node>>& rootNodes() const;
    Node* hiddenRoot() const { return root_.get(); }
    // A path of names from the top level, e.g. "Player/CharacterParent".
    Node* find(std::string_view path) const;

    // Destroy marks and queues; the object goes at the end of the frame.
    void destroy(Node* node);
    void destroy(Component* component);

    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) return t;
        return nullptr;
    }
    template <class T>
    void findObjectsOfType(std::vector<T*>& out) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) out.push_back(t);
    }
    const std::vector<Component*>& components() const { return components_; }

    // While a build is open, new components wait for awake until it closes
    // (so that their fields are set first).
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    // --- frame phases, called by the runtime in its one frame function ---
    void runStarts();
    void runUpdates();
    void runDelayedActions(double now);
    void runLateUpdates();
    void runGui();
    void flushDestroyed();
    void notifyPause(bool paused);
    // Destroys everything now (scene unload).
    void unloadAll();

    DelayedActions& delayedActions() { return delayedActions_; }
    const DelayedActions& delayedActions() const { return delayedActions_; }
    // Physics, navigation and other per-scene engine systems (SceneSystems::of).
    SceneAttachment* attachment() const { return attachment_.get(); }
    void setAttachment(std::unique_ptr<SceneAttachment> attachment) { attachment_ = std::move(attachment); }

    size_t nodeCount() const;
    size_t pendingDestroyCount() const { return destroyQueue_.size() + componentDestroyQueue_.size(); }

private:
    friend class Node;
    friend class Component;
    void registerComponent(Component* component);
    void activate(Component* component);
    void onNodeActivityChanged(Node* node, bool nowActive);
    void deactivateComponent(Component* component);
    void removeComponentRecords(Node* node);
    void removeComponentRecord(Component* component);
    void joinNewBehaviours();

    std::string name_;
    std::unique_ptr<Node> root_;
    std::vector<Component*> components_;
    std::vector<Behaviour*> behaviours_;     // by execution order, then creation
    std::vector<Behaviour*> newBehaviours_;  // joined before the next phase walks the list
    std::vector<Component*> pendingAwake_;
    std::vector<Node*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // Scratch lists reused by destroy and flushDestroyed (kept, not freed).
    std::vector<Node*> markStack_, flushStack_, flushNodes_;
    // Shared by nested activity changes (an onEnable may switch another
    // node), each working above the entries it found.
    std::vector<Node*> activityStack_;
    std::vector<Component*> flushComponents_;
    DelayedActions delayedActions_;
    std::unique_ptr<SceneAttachment> attachment_;
    int buildDepth_ = 0;
    uint64_t nextCreationOrder_ = 0;
    // Bumped when any node's active flag or parent changes: the nodes' cached
    // activeInHierarchy answers older than this are worked out again.
    uint64_t activityEpoch_ = 1;
    bool unloading_ = false;
};

}  // namespace Engine
