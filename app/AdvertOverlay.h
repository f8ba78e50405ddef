#pragma once

#include <glm/glm.hpp>

namespace Engine {
class DebugUi;
class UiRenderer;
}  // namespace Engine

// Draws the local advert service's full-screen advert over the game: a dark
// screen, a card with the countdown, and the close button once it can close.
void drawAdvertOverlay(Engine::UiRenderer& ui, Engine::DebugUi* labels, glm::ivec2 drawable);
