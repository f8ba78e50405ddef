#pragma once

class GameSession;

// Runs the session in a real window: the mouse or a touch screen is the
// finger, losing focus or minimising pauses, and each rendered frame runs the
// fixed steps that real time asks for (at most five). Returns the exit status.
int runWindow(GameSession& session);
