#pragma once

#include <string>

namespace Engine {

// Scene loading by name, single mode, as game code sees it.
class SceneManager {
public:
    // Served at the end of the frame: the whole current scene goes first.
    static void loadScene(const std::string& name);
    static std::string activeSceneName();
};

}  // namespace Engine
