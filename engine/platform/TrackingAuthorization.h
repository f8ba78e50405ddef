#pragma once

namespace Engine {

// The phone's tracking-authorization request (the prompt that asks whether
// the app may track the user across other companies' apps). The answer is
// not waited for and not reported. Platforms without such a prompt, all of
// ours off a phone, only log a warning; every request is counted for the
// state dump.
class TrackingAuthorization {
public:
    static void request();
    // Whether this platform shows a prompt at all.
    static bool promptAvailable();

    static int requestCount();
    // A new session in the same process starts counting from zero.
    static void resetCounters();
};

}  // namespace Engine
