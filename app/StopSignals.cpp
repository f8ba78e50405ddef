/*
 * Catches SIGTERM and SIGINT while a StopSignals object lives, storing the signal's number for
 * received() to poll, and restores the earlier handlers afterwards.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previous[2];
constexpr int SIGNALS[2] = {SIGTERM, SIGINT};

void onSignal(int signal) {
    g_received = signal;
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers are installed, so a signal that arrives right after is not wiped
    // out.
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one is not caught
    for (int i = 0; i < 2; ++i) sigaction(SIGNALS[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 2; ++i) sigaction(SIGNALS[i], &g_previous[i], nullptr);
}

int StopSignals::received() {
    return g_received;
}
