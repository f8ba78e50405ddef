/*
 * Prepares a RunLoop, then repeats its check, one game step and its bookkeeping with no waiting in
 * between, until the loop reports an end or a signal arrives.
 */
#include "app/HeadlessRunner.h"

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/RunLoop.h"
#include "app/ScriptPlayer.h"
#include "app/StateDump.h"
#include "app/StopSignals.h"

#include <chrono>

int runHeadless(GameSession& session) {
    RunLoop loop(session);
    std::string message;
    if (!loop.prepare(message)) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        return loop.status();
    }
    const StopSignals signals;
    while (!loop.finished()) {
        // Looked at between steps, so a signal never cuts a step short and finish() still runs.
        if (const int signal = StopSignals::received()) {
            loop.stop(signal);
            break;
        }
        if (!loop.beforeStep()) break;
        const auto start = std::chrono::steady_clock::now();
        session.step();
        session.stepTimes().add(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        loop.afterStep();
    }
    return loop.finish();
}
