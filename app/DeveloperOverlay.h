#pragma once

#include <string>
#include <vector>

#include "engine/render/DebugUiLine.h"

namespace Engine {
class DebugUi;
}
class GameSession;

// Frame time and steps a frame, averaged over the last whole second of
// frames (the figures of a single frame jump about too much to read).
class SecondAverages {
public:
    // One frame drawn at `nowSeconds` (a steady clock).
    void add(double nowSeconds, double frameMs, int steps);
    // False until the first second is over.
    bool ready() const { return ready_; }
    double frameMs() const { return frameMs_; }
    double steps() const { return steps_; }

private:
    double start_ = 0;
    bool started_ = false;
    double sumMs_ = 0;
    long long sumSteps_ = 0;
    int frames_ = 0;
    bool ready_ = false;
    double frameMs_ = 0, steps_ = 0;
};

// The F1 overlay: frame time and steps (last-second averages), the scene,
// the level's state, the open views, the pending delayed actions and the
// scene's node tree, which opens node by node under the pointer.
class DeveloperOverlay {
public:
    void toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // A frame is over: it took `frameMs` to draw and ran `steps` steps.
    void frameDone(double nowSeconds, double frameMs, int steps) {
        averages_.add(nowSeconds, frameMs, steps);
    }
    void draw(Engine::DebugUi& ui, GameSession& session);

private:
    void collectTree(GameSession& session);

    bool shown_ = false;
    SecondAverages averages_;
    // The tree's labels outlive the call that draws them; kept to reuse their room.
    std::vector<std::string> labels_;
    std::vector<Engine::DebugUiTreeNode> tree_;
};
