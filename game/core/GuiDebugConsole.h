#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

// The on-screen debug console: the latest 25 logged messages over the whole
// screen. Putting one into a scene is the only switch.
class GuiDebugConsole : public Engine::Behaviour {
public:
    static constexpr int SHOW_MAX_MESSAGES = 25;
    // Every message logged while a console existed, oldest first; lives for
    // the run (the engine context).
    static std::vector<std::string>& messages();

    int fontSize = 60;
    std::string logText;

    void describe(Engine::Fields& fields) override;
    void log(const std::string& message);
    void onGui() override;

    // Draws a label (text, upper-left, black, font size) when a window exists.
    using LabelDrawer = void (*)(const std::string& text, int fontSize);
    static void setLabelDrawer(LabelDrawer drawer);
    // Hooks Helper::Log up to the first active console of the loaded scene.
    static void installLogSink();
};
