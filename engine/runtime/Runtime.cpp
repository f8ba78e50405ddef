/*
 * Keeps one scene loaded and drives it step by step. Loads come in two ways: loadSceneNow() builds
 * at once, while requestSceneLoad() only stores a name that step() serves after the scene's own
 * work, so a scene is not destroyed in the middle of its updates. Both end in buildScene(), which
 * unloads the old scene before making the new one. The runtime registers itself in the current
 * Context for current() to find.
 */
#include "engine/runtime/Runtime.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/world/NavMeshSurface.h"
#include "engine/world/SceneSystems.h"

#include <cassert>

namespace Engine {

Runtime::Runtime(ContentLibrary& content, const RuntimeDefinition& definition)
    : content_(content), definition_(definition) {
    Context& context = Context::current();
    assert(!context.runtime && "one runtime at a time");
    context.runtime = this;
    context.content = &content_;
}

Runtime::~Runtime() {
    unloadScene();
    // The context may already be gone at shutdown, and its pointers are cleared only if they still
    // refer to this runtime.
    if (!Context::exists()) return;
    Context& context = Context::current();
    if (context.runtime == this) context.runtime = nullptr;
    if (context.content == &content_) context.content = nullptr;
}

Runtime* Runtime::current() {
    return Context::exists() ? Context::current().runtime : nullptr;
}

std::string Runtime::sceneName() const {
    return scene_ ? scene_->name() : std::string();
}

void Runtime::buildScene(const std::string& name) {
    const SceneDef& def = content_.sceneDef(name);  // parse errors leave the old scene alone
    unloadScene();                                  // the whole old scene goes first
    // Objects are tagged with the epoch of the scene being built, counted from 1, with 0 set
    // between scenes. unloadScene() looks for survivors by the old number, so it must run before
    // this line.
    sceneEpoch_ = ++lastEpoch_;
    Object::setCreationEpoch(sceneEpoch_);
    scene_ = std::make_unique<Scene>(name);
    SceneSystems::attach(*scene_, definition_.layers);
    Scene::setActive(scene_.get());
    try {
        Instantiator::buildScene(content_, def, *scene_);
        try {
            SceneSystems::of(*scene_).buildNavMesh(*scene_);
        } catch (const NavMeshExtentError& e) {
            // The failing node's index becomes a path into the scene file, such as /nodes/3; a
            // negative index points at the whole list.
            const std::string path = e.topNode() >= 0 ? "/nodes/" + std::to_string(e.topNode()) : "/nodes";
            throw ContentError(def.file, path, e.what());
        }
        for (auto& hook : sceneLoadedHooks_) hook(*scene_);
    } catch (...) {
        // A half-built scene is removed, so a failure from here on leaves no scene loaded.
        unloadScene();
        throw;
    }
    ++scenesLoaded_;
}

void Runtime::unloadScene() {
    if (!scene_) return;
    // Copied because the log line needs the name after the scene is destroyed.
    const std::string name = scene_->name();
    scene_.reset();
    Object::setCreationEpoch(0);
    // Whatever the scene made must have gone with it: a survivor is a leak
    // (or a dangling subscriber) that would pile up over a long session.
    const auto leftovers = Object::liveByType(sceneEpoch_);
    if (leftovers.empty()) return;
    std::string line = "Scene " + name + " left objects alive after its unload:";
    for (size_t i = 0; i < leftovers.size(); ++i)
        line += (i ? ", " : " ") + leftovers[i].first + " x" + std::to_string(leftovers[i].second);
    Log::error(line);
    ++leakyUnloads_;
}

void Runtime::loadSceneNow(const std::string& name) {
    pendingScene_.clear();
    buildScene(name);
}

void Runtime::requestSceneLoad(const std::string& name) {
    pendingScene_ = name;
}

void Runtime::serveSceneLoad() {
    if (pendingScene_.empty()) return;
    // The request is taken out before building, so one made by a loaded hook survives until the
    // next step.
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    try {
        buildScene(name);
    } catch (const ContentError& e) {
        if (loadFailed_)
            loadFailed_(name, e);
        else
            Log::error("Scene " + name + " failed to load: " + e.what());
    }
}

void Runtime::step() {
    Time::advance();
    if (inputPhase_) inputPhase_();
    if (scene_) stepScene(*scene_);
    serveSceneLoad();
}

void Runtime::stepScene(Scene& s) {
    SceneSystems::of(s).physicsStep(s);  // contacts: enter events from the last step
    s.runStarts();
    s.runUpdates();
    s.runDelayedActions(Time::time());
    s.runLateUpdates();
    SceneSystems::of(s).afterUpdates(s);  // transforms settle, systems that follow them
    s.flushDestroyed();
}

// Records the state and tells the scene; step() does not consult it.
void Runtime::setPaused(bool paused) {
    paused_ = paused;
    Log::info(paused ? "Application paused" : "Application resumed");
    if (scene_) scene_->notifyPause(paused);
}

void Runtime::runGui() {
    if (scene_) scene_->runGui();
}

}  // namespace Engine
