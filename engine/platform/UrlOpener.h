#pragma once

#include <string>
#include <vector>

namespace Engine {

// Hands links to the operating system (its browser or the matching app);
// the game goes on at once. Every link is also kept, in order, for the state
// dump. The runner picks the mode: the window runner opens links through the
// system, a headless run (and every test) only records them.
class UrlOpener {
public:
    enum class Mode {
        Record,  // keep the link only
        System,  // keep it and open it
    };

    static void setMode(Mode mode);
    static Mode mode();

    // An empty link is reported and neither kept nor opened.
    static void open(const std::string& url);

    static const std::vector<std::string>& openedUrls();
    // A new session in the same process starts with an empty list.
    static void clear();
};

}  // namespace Engine
