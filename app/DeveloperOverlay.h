#pragma once

namespace Engine {
class DebugUi;
}
class GameSession;

// The F1 overlay: frame time, steps, the scene and the level's state.
class DeveloperOverlay {
public:
    void toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // The steps this frame ran; the time the last frame took to draw.
    void stepsRan(int steps) { steps_ = steps; }
    void drawn(double frameMs) { frameMs_ = frameMs; }
    void draw(Engine::DebugUi& ui, GameSession& session) const;

private:
    bool shown_ = false;
    double frameMs_ = 0;
    int steps_ = 0;
};
