#pragma once

class GameSession;

// Runs the session without a window: fixed 60 Hz steps as fast as the machine
// goes, driven by the input script and/or the autoplay bot. Returns the exit status.
int runHeadless(GameSession& session);
