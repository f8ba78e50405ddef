#pragma once

#include <string>

namespace Engine {

// What a window is created with. Sizes are in window coordinates (points);
// on a HiDPI screen the drawable has more pixels than that.
struct WindowDefinition {
    std::string title = "Skyling";
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Desktop fullscreen at the screen's own resolution.
    bool fullscreen = false;
    // Off for benchmarks: a synced swap would measure the display, not us.
    bool vsync = true;
    // Ask for a drawable at the screen's full pixel density.
    bool highDpi = true;
};

}  // namespace Engine
