#include "engine/runtime/Runtime.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystems.h"

#include <cassert>

namespace Engine {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(ContentLibrary& content) : content_(content) {
    assert(!g_current && "one runtime at a time");
    g_current = this;
    ContentLibrary::setCurrent(&content_);
}

Runtime::~Runtime() {
    unloadScene();
    if (g_current == this) g_current = nullptr;
    if (ContentLibrary::current() == &content_) ContentLibrary::setCurrent(nullptr);
}

Runtime* Runtime::current() { return g_current; }

std::string Runtime::sceneName() const { return scene_ ? scene_->name() : std::string(); }

void Runtime::buildScene(const std::string& name) {
    const SceneDef& def = content_.sceneDef(name);  // parse errors leave the old scene alone
    unloadScene();                                  // the whole old scene goes first
    sceneEpoch_ = ++lastEpoch_;
    Object::setCreationEpoch(sceneEpoch_);
    scene_ = std::make_unique<Scene>(name);
    Scene::setActive(scene_.get());
    try {
        Instantiator::buildScene(content_, def, *scene_);
        try {
            scene_->systems().buildNavMesh(*scene_);
        } catch (const NavMeshExtentError& e) {
            const std::string path = e.topNode() >= 0 ? "/nodes/" + std::to_string(e.topNode()) : "/nodes";
            throw ContentError(def.file, path, e.what());
        }
        for (auto& hook : sceneLoadedHooks_) hook(*scene_);
    } catch (...) {
        unloadScene();
        throw;
    }
    ++scenesLoaded_;
}

void Runtime::unloadScene() {
    if (!scene_) return;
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

void Runtime::requestSceneLoad(const std::string& name) { pendingScene_ = name; }

void Runtime::serveSceneLoad() {
    if (pendingScene_.empty()) return;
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
    if (scene_) {
        Scene& s = *scene_;
        s.systems().physicsStep(s);  // contacts: enter events from the last step
        s.runStarts();
        s.runUpdates();
        s.runDelayedActions(Time::time());
        s.runLateUpdates();
        s.systems().afterUpdates(s);  // transforms settle, systems that follow them
        s.flushDestroyed();
    }
    serveSceneLoad();
}

void Runtime::setPaused(bool paused) {
    paused_ = paused;
    Log::info(paused ? "Application paused" : "Application resumed");
    if (scene_) scene_->notifyPause(paused);
}

void Runtime::runGui() {
    if (scene_) scene_->runGui();
}

}  // namespace Engine
