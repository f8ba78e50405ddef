/*
 * Runs the life of a scene's nodes and components: they are registered when made, awoken and
 * enabled once their node is active, called in the frame phases, and taken down through two
 * destroy queues. Nodes own their children and components while the scene's lists hold raw
 * pointers, so flushDestroyed drops the records before it frees the objects. The flags awoken_,
 * enableNotified_ and started_ keep callbacks paired and unrepeated. New behaviours wait in a side
 * list until runStarts, runGui or notifyPause joins them to the sorted one.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Context.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <cassert>

namespace Engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(new Node(this, "<root>")) {}

Scene* Scene::active() {
    return Context::exists() ? Context::current().activeScene : nullptr;
}
void Scene::setActive(Scene* scene) {
    Context::current().activeScene = scene;
}

Scene::~Scene() {
    // An active scene stays active while its onDisable and onDestroy callbacks run; the pointer is
    // cleared only afterwards.
    unloadAll();
    if (Context::exists() && Context::current().activeScene == this) Context::current().activeScene = nullptr;
}

// A null parent means the hidden root, so a node made here has a parent_ to be erased from, which
// flushDestroyed relies on.
Node* Scene::createNode(std::string name, Node* parent) {
    Node* target = parent ? parent : root_.get();
    assert(target->scene_ == this);
    auto node = std::unique_ptr<Node>(new Node(this, std::move(name)));
    Node* raw = node.get();
    raw->parent_ = target;
    target->children_.push_back(std::move(node));
    return raw;
}

const std::vector<std::unique_ptr<Node>>& Scene::rootNodes() const {
    return root_->children_;
}

Node* Scene::find(std::string_view path) const {
    return path.empty() ? nullptr : root_->find(path);
}

// Adds up child counts, so the hidden root itself is left out: two top-level nodes, one of them
// with a single child, give 2 + 1 = 3.
size_t Scene::nodeCount() const {
    size_t n = 0;
    std::vector<const Node*> stack{root_.get()};
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        n += node->children_.size();
        for (const auto& c : node->children_) stack.push_back(c.get());
    }
    return n;
}

void Scene::registerComponent(Component* component) {
    component->creationOrder_ = nextCreationOrder_++;
    components_.push_back(component);
    // Not put into behaviours_ directly: a phase may be walking that list by index, and an
    // insertion would shift the entries under it.
    if (auto* b = dynamic_cast<Behaviour*>(component)) newBehaviours_.push_back(b);
    if (buildDepth_ > 0)
        pendingAwake_.push_back(component);
    else if (component->node_->activeInHierarchy())
        activate(component);
}

void Scene::joinNewBehaviours() {
    if (newBehaviours_.empty()) return;
    for (Behaviour* b : newBehaviours_) {
        const int order = b->executionOrder();
        // upper_bound lands behind equal orders, which keeps creation order among them: a new 0
        // joining 0, 0, 10 goes in at index 2.
        auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), order,
                                   [](int o, const Behaviour* other) { return o < other->executionOrder(); });
        behaviours_.insert(at, b);
    }
    newBehaviours_.clear();
}

void Scene::endBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    std::vector<Component*> pending;
    // Taken out first, because an awake may open and close a build of its own, which fills and
    // drains pendingAwake_ again.
    pending.swap(pendingAwake_);
    for (Component* c : pending)
        if (!c->node_->isDestroyed() && c->node_->activeInHierarchy()) activate(c);
}

void Scene::activate(Component* c) {
    if (unloading_) return;
    if (!c->awoken_) {
        if (buildDepth_ > 0) return;  // endBuild awakes it once its fields are set
        c->awoken_ = true;
        c->awake();
    }
    // Tested after awake, which may itself have disabled the component, switched its node off or
    // destroyed it. A disabled component is thus awoken but gets no onEnable.
    if (c->enabled_ && !c->enableNotified_ && c->node_->activeInHierarchy() && !c->node_->isDestroyed()) {
        // Set before the call, so that a nested activate from inside onEnable does not notify
        // twice.
        c->enableNotified_ = true;
        c->onEnable();
    }
}

void Scene::deactivateComponent(Component* c) {
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->onDisable();
    }
    // Counted even when no onDisable was due, as for a behaviour that was already disabled.
    if (auto* b = dynamic_cast<Behaviour*>(c)) ++b->deactivationEpoch_;
}

void Scene::onNodeActivityChanged(Node* node, bool nowActive) {
    // Walk the part of the subtree whose activity follows this node; the
    // stack is kept, so that showing and hiding a node allocates nothing.
    std::vector<Node*>& stack = activityStack_;
    // A nested call stops at the height it found and leaves the outer walk's entries alone.
    const size_t base = stack.size();
    stack.push_back(node);
    while (stack.size() > base) {
        Node* n = stack.back();
        stack.pop_back();
        // A descendant switched off by itself stays inactive either way, so its subtree is
        // skipped. The starting node is exempt: its own flag is already false when it is being
        // hidden.
        if (n != node && !n->activeSelf_) continue;
        // By index, since a callback may add components to this node and move the list's storage.
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (nowActive)
                activate(c);
            else
                deactivateComponent(c);
        }
        for (auto& child : n->children_) stack.push_back(child.get());
    }
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* s = scene();
    // On an inactive node only the flag changes; activate reads it when the node comes back.
    if (!s || !node_->activeInHierarchy()) return;
    if (enabled)
        s->activate(this);
    else if (enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

void Scene::destroy(Node* node) {
    // Repeated requests stop here, also for a descendant of a destroyed node, since the whole
    // subtree is marked below.
    if (!node || node->destroyed_ || node == root_.get()) return;
    std::vector<Node*>& stack = markStack_;
    stack.assign(1, node);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->destroyed_ = true;
        for (auto& c : n->children_) stack.push_back(c.get());
    }
    destroyQueue_.push_back(node);
}

void Scene::destroy(Component* component) {
    if (!component) return;
    // A component queued twice in one round would be visited again after its deletion.
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), component) ==
        componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(component);
}

// Must run while the component still exists, because the dynamic_cast reads the object.
void Scene::removeComponentRecord(Component* component) {
    components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), b), behaviours_.end());
        newBehaviours_.erase(std::remove(newBehaviours_.begin(), newBehaviours_.end(), b),
                             newBehaviours_.end());
    }
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), component),
                        pendingAwake_.end());
}

void Scene::removeComponentRecords(Node* node) {
    // Mark every component of the subtree, then compact the lists once.
    std::vector<Node*>& stack = markStack_;
    // Sharing this stack with destroy works because no callback runs during this walk.
    stack.assign(1, node);
    size_t marked = 0;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_) {
            c->removing_ = true;
            ++marked;
        }
        for (auto& child : n->children_) stack.push_back(child.get());
    }
    if (marked == 0) return;
    // One pass over each list serves the whole subtree: 100 components cost one pass per list, not
    // 100.
    auto gone = [](const Component* c) { return c->removing_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
    newBehaviours_.erase(std::remove_if(newBehaviours_.begin(), newBehaviours_.end(), gone),
                         newBehaviours_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone),
                        pendingAwake_.end());
}

void Scene::flushDestroyed() {
    // Repeats until both queues stay empty, so what an onDestroy destroys goes in this same call.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queues swap with spare lists that keep their storage, so a
        // destroy in steady running allocates nothing; what the callbacks
        // below destroy goes into the queues for the next round.
        std::vector<Component*>& components = flushComponents_;
        components.clear();
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            Node* n = c->node_;
            // Left to the node pass below, which would otherwise give it onDisable and onDestroy a
            // second time.
            if (!n || n->destroyed_) continue;  // goes with its node
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            removeComponentRecord(c);
            auto& list = n->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }

        std::vector<Node*>& nodes = flushNodes_;
        nodes.clear();
        nodes.swap(destroyQueue_);
        for (Node* node : nodes) {
            // Happens when a child was destroyed before its ancestor: both are queued, and the
            // ancestor's walk covers the child.
            if (node->parent_ && node->parent_->destroyed_) continue;  // goes with its ancestor
            // Not markStack_: the callbacks may destroy more.
            std::vector<Node*>& stack = flushStack_;
            stack.assign(1, node);
            while (!stack.empty()) {
                Node* n = stack.back();
                stack.pop_back();
                for (size_t i = 0; i < n->components_.size(); ++i) {
                    Component* c = n->components_[i].get();
                    if (c->enableNotified_) {
                        c->enableNotified_ = false;
                        c->onDisable();
                    }
                    if (c->awoken_) c->onDestroy();
                }
                for (auto& child : n->children_) stack.push_back(child.get());
            }
            // Comes before the erase below, which frees the subtree that this walk reads.
            removeComponentRecords(node);
            Node* parent = node->parent_;
            auto& siblings = parent->children_;
            siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                          [node](const auto& p) { return p.get() == node; }),
                           siblings.end());
        }
    }
}

void Scene::runStarts() {
    joinNewBehaviours();
    const size_t n = behaviours_.size();
    // The count is fixed at the start, and the second test ends the walk if a callback shrinks the
    // list.
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // A behaviour that is disabled, or still waiting for its build to close, keeps started_
        // false and is tried again in the next runStarts.
        if (!b->started_ && b->awoken_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->start();
        }
    }
}

// Does not join new behaviours, so one created during start or update gets its first update only
// after a later runStarts.
void Scene::runUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled()) b->update();
    }
}

void Scene::runDelayedActions(double now) {
    delayedActions_.runDue(now);
}

void Scene::runLateUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled()) b->lateUpdate();
    }
}

void Scene::runGui() {
    joinNewBehaviours();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled()) b->onGui();
    }
}

void Scene::notifyPause(bool paused) {
    joinNewBehaviours();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // Asks for awoken_ rather than started_, so a behaviour can hear of a pause before its
        // start.
        if (b->awoken_ && b->isActiveAndEnabled()) b->onApplicationPause(paused);
    }
}

void Scene::unloadAll() {
    if (unloading_) return;
    // From here on activate does nothing, so callbacks cannot awake or enable components. The flag
    // is not reset, which makes the destructor's call after an explicit unload return at once.
    unloading_ = true;
    delayedActions_.clear();
    // Goes in creation order over the whole scene, not node by node, and all nodes still exist
    // while the callbacks run.
    for (Component* c : components_) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
    }
    // Actions queued by onDestroy calls die with the scene too.
    delayedActions_.clear();
    // The raw pointers go before root_ frees the nodes that own the components.
    components_.clear();
    behaviours_.clear();
    newBehaviours_.clear();
    pendingAwake_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    root_->children_.clear();
    attachment_.reset();
}

}  // namespace Engine
