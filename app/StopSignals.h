#pragma once

// SIGTERM and SIGINT end a headless run cleanly: the step under way
// finishes, the dump is written and the store closed, and the exit status is
// 128 + the signal, as a shell reports a process it stopped. A second signal
// ends the process at once.
class StopSignals {
public:
    StopSignals();   // installs the handlers
    ~StopSignals();  // puts back the ones before
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received, or 0.
    static int received();
};
