#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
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
    if (!options.headless) {
        std::fprintf(stderr, "skyling: the window runner is not part of this build yet; running headless.\n");
        options.headless = true;
    }
    GameSession session(options);
    const int status = session.start(message);
    if (status != EXIT_OK) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        return status;
    }
    return runHeadless(session);
}
