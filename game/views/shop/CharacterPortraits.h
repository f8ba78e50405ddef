#pragma once

#include "engine/core/WeakRef.h"

#include <glm/vec4.hpp>

#include <memory>

class CharacterFactoryScript;

namespace Engine {
class Node;
class RenderTexture;
class Scene;
}  // namespace Engine

namespace Skyling::Views::ShopView {

// The shop tiles' pictures: every character's own model, posed side by side
// in a studio far below the level and drawn once, by an orthographic camera,
// into one sheet of three by three cells. The studio goes as soon as the
// sheet has been drawn; without a window the sheet stays empty and the tiles
// keep their drawn placeholders.
class CharacterPortraits {
public:
    static constexpr int CELLS = 3;
    static constexpr int CELL_PIXELS = 192;
    // A layer no other camera draws.
    static constexpr int PORTRAIT_LAYER = 31;

    CharacterPortraits();
    ~CharacterPortraits();

    // Poses the nine characters under `parent` (once; later calls do nothing
    // while the sheet or its studio exists).
    void build(Engine::Scene& scene, CharacterFactoryScript& factory, Engine::Node& parent);
    // Takes the studio away once the sheet has been drawn.
    void update(Engine::Scene& scene);
    // Takes the studio away at once.
    void clear(Engine::Scene& scene);

    bool ready() const;
    const std::shared_ptr<Engine::RenderTexture>& sheet() const { return sheet_; }
    // Character 0 to 8's cell of the sheet: min u, min v, max u, max v.
    static glm::vec4 cellUv(int character);

private:
    std::shared_ptr<Engine::RenderTexture> sheet_;
    Engine::WeakRef<Engine::Node> studio_;
};

}  // namespace Skyling::Views::ShopView
