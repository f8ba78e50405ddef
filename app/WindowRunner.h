#pragma once

#include <memory>

class GameSession;

// Runs the session in a real window: the mouse or a touch screen is the
// finger, losing focus or minimising pauses, and each rendered frame runs the
// fixed steps that real time asks for (at most five). Returns the exit status.
int runWindow(GameSession& session);

// The same run a frame at a time, for a platform whose loop calls the game
// (the browser's animation frames): start(), then frame() until it returns
// false, then finish() for the exit status.
class WindowRun {
public:
    explicit WindowRun(GameSession& session);
    ~WindowRun();
    // Opens the window and reads the script; false (see status()) when the
    // run cannot start.
    bool start();
    // One frame: events, the fixed steps real time asks for, the drawing.
    // False once the run is over.
    bool frame();
    // Writes the final dump; the exit status.
    int finish();
    // After a frame: how long to wait before the next so as not to draw
    // faster than the display shows (0 where vsync waits for it; a platform
    // whose loop paces the frames itself ignores it).
    double secondsToNextFrame() const;
    int status() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};
