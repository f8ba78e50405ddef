#pragma once

#include "engine/physics/LayerMatrix.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ContentLibrary;
class ContentError;
class Scene;

// What a run decides once, when its runtime is made.
struct RuntimeDefinition {
    // Which physics layers meet in every scene the runtime builds.
    LayerMatrix layers;
};

// Owns the loaded scene and runs the fixed-step frame. The frame order is
// written once, in step().
class Runtime {
public:
    explicit Runtime(ContentLibrary& content, const RuntimeDefinition& definition = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();
    ContentLibrary& content() { return content_; }
    Scene* scene() const { return scene_.get(); }
    std::string sceneName() const;

    // Replaces the loaded scene at once (start of a run). Throws ContentError.
    void loadSceneNow(const std::string& name);
    // Single mode: the request is served at the end of the frame; the whole
    // old scene goes first. A later request in the same frame wins.
    void requestSceneLoad(const std::string& name);
    bool hasPendingLoad() const { return !pendingScene_.empty(); }
    const std::string& pendingSceneName() const { return pendingScene_; }
    int scenesLoaded() const { return scenesLoaded_; }
    // Scene unloads that left engine objects alive, each logged as an error
    // naming the types; 0 when every scene went entirely.
    int leakyUnloads() const { return leakyUnloads_; }

    // One fixed 60 Hz step.
    void step();
    // The scene's part of a step, in the frame's order: physics contacts,
    // starts, updates, due delayed actions, late updates, the destroy queue.
    // The clock must have advanced already.
    static void stepScene(Scene& scene);
    // The application is paused (true) or resumed (false).
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // The immediate-mode drawing pass of the loaded scene.
    void runGui();

    // Called after each scene is built, before its first step.
    void addSceneLoadedHook(std::function<void(Scene&)> hook) {
        sceneLoadedHooks_.push_back(std::move(hook));
    }
    // Called when a requested scene fails to load at run time; without one,
    // the error is logged and the old scene stays.
    void setLoadFailedHandler(
        std::function<void(const std::string& scene, const ContentError& error)> handler) {
        loadFailed_ = std::move(handler);
    }
    // Called by input feeders before each step's behaviours run.
    void setInputPhase(std::function<void()> phase) { inputPhase_ = std::move(phase); }

private:
    void serveSceneLoad();
    void buildScene(const std::string& name);
    void unloadScene();

    ContentLibrary& content_;
    RuntimeDefinition definition_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::vector<std::function<void(Scene&)>> sceneLoadedHooks_;
    std::function<void(const std::string&, const ContentError&)> loadFailed_;
    std::function<void()> inputPhase_;
    bool paused_ = false;
    int scenesLoaded_ = 0;
    int leakyUnloads_ = 0;
    uint32_t sceneEpoch_ = 0;  // of the loaded scene's objects
    uint32_t lastEpoch_ = 0;
};

}  // namespace Engine
