#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "engine/platform/DesktopPlatform.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // e.g. offscreen
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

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
    if (!options.headless && !displayAvailable()) {
        std::printf("No display found: playing headless with the autoplay bot instead.\n");
        options.headless = true;
        if (options.script.empty() && !options.bot) {
            options.bot = true;
            options.levels = 15;
        }
    }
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
