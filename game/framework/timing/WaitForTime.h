#pragma once

namespace GameFramework::Timing {

// A countdown advanced by frame time.
class WaitForTime {
public:
    void start(float seconds) {
        this->seconds = seconds;
        elapsed = 0.0f;
    }

    // True once the counted time reaches the length, and on every later call
    // until start() begins a new countdown (the time past the length is not
    // carried into it).
    bool update(float deltaTime) {
        elapsed += deltaTime;
        return elapsed >= seconds;
    }

private:
    float seconds = 0.0f;
    float elapsed = 0.0f;
};

}  // namespace GameFramework::Timing
