/*
 * Turns the command line into options, adjusts them to the machine, builds one GameSession from
 * them and hands it to the windowed or the headless runner. Without a display it falls back to a
 * headless run. The options must be final before the session is built. A failure on the way prints
 * its message to stderr and becomes the exit status.
 */
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "engine/platform/DesktopPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A variable that is set but empty counts as not set.
bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // e.g. offscreen
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// A folder made for this run and removed, with what it holds, at its end.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    // A copy would delete the same folder a second time, perhaps while the other was still using
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ec;
        // The error code keeps a failed removal from throwing out of the destructor. An empty path
        // means create() made nothing, so nothing is removed.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    bool create(std::string& why) {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyling-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string; the path
        // is kept only on success.
        if (!::mkdtemp(pattern.data())) {
            why = "cannot make a temporary data folder: " + std::string(std::strerror(errno));
            return false;
        }
        path_ = pattern;
        return true;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    // The whole run's engine state, with the desktop's platform services.
    Engine::DesktopContext engine;
    RunOptions options;
    std::string message;
    bool help = false;
    if (!parseCommandLine(argc, argv, options, message, help)) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        return EXIT_BAD_ARGUMENT;
    }
    if (help) {
        std::printf("%s", message.c_str());
        return EXIT_OK;
    }
    // Declared before the session, so it is destroyed after it: the folder goes only once the
    // session has let go of its files.
    TemporaryFolder temporary;
    if (!options.headless && !displayAvailable()) {
        options.headless = true;
        // A script or a bot the user asked for is left as chosen.
        if (options.script.empty() && !options.bot) {
            options.bot = true;
            options.levels = 15;
        }
        // The bot answers the consent and plays on: never in the player's own save.
        if (options.dataDir.empty()) {
            if (!temporary.create(message)) {
                std::fprintf(stderr, "skyling: %s\n", message.c_str());
                return EXIT_BAD_ARGUMENT;
            }
            options.dataDir = temporary.path();
            std::printf(
                "No display found: playing headless with the autoplay bot instead, in a temporary data "
                "folder (%s) that is removed at the end; your saved progress is not touched.\n",
                options.dataDir.c_str());
        } else {
            std::printf("No display found: playing headless with the autoplay bot instead.\n");
        }
        // Keeps the notice ahead of later output when stdout is a buffered pipe.
        std::fflush(stdout);
    }
    // Checked after the fallback, so a preview on a machine without a display is refused as well.
    if (!options.preview.empty()) {
        if (options.headless) {
            std::fprintf(stderr, "skyling: --preview needs the window\n");
            return EXIT_BAD_ARGUMENT;
        }
        options.scene = options.preview;
    }
    GameSession session(options);
    const int status = session.start(message);
    if (status != EXIT_OK) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        return status;
    }
    return options.headless ? runHeadless(session) : runWindow(session);
}
