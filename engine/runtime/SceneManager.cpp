/*
 * Forwards scene requests to the current Runtime; without one, a load is logged as an error and
 * dropped, and the active name reads as empty.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

void SceneManager::loadScene(const std::string& name) {
    if (Runtime* runtime = Runtime::current())
        runtime->requestSceneLoad(name);
    else
        Log::error("No runtime to load " + name);
}

std::string SceneManager::activeSceneName() {
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->sceneName() : std::string();
}

}  // namespace Engine
