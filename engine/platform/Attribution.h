#pragma once

#include <string>

namespace Engine {

// The mobile attribution SDK: one shared instance per API key, whose connect
// reports the app's start or return to the foreground. This stand-alone
// substitute logs each connect and counts it for the state dump; nothing
// comes back to the game.
class Attribution {
public:
    // The instance for the key, created on first use and kept for the run.
    static Attribution& getInstance(const std::string& apiKey);

    void connect();

    const std::string& apiKey() const { return apiKey_; }
    int connects() const { return connects_; }

    // Connects of every instance since the start of the run.
    static int connectCount();
    // A new session in the same process starts counting from zero.
    static void resetCounters();

    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

private:
    explicit Attribution(std::string apiKey);

    std::string apiKey_;
    int connects_ = 0;
};

}  // namespace Engine
