/*
 * Poses one figure per cell in front of an orthographic camera that draws into a render texture,
 * and works out where each character lies in that texture. build makes the studio and the sheet,
 * and update removes the studio once the sheet counts as drawn. The sheet outlives the studio, so
 * ready stays true after the clean-up and a further build does nothing.
 */
#include "game/views/shop/CharacterPortraits.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/PlayerEnum.h"
#include "game/player/CharacterFactoryScript.h"

namespace Skyling::Views::ShopView {

namespace {

// World units of one cell, and where a figure's middle sits above its feet.
constexpr float CELL_UNITS = 2.35f;
// Taken off the height of the cell's centre: in the top row the feet stand at 2.35 - 1.05 = 1.30.
constexpr float FIGURE_MIDDLE = 1.05f;
// Facing the camera, turned a little to show its side.
constexpr float FIGURE_TURN_DEGREES = 155.0f;
// Half of the camera's far clip, so the figures stand in the middle of its depth range of about 20
// units.
constexpr float FIGURE_DISTANCE = 10.0f;
// Far below every level, where no other camera looks.
constexpr glm::vec3 STUDIO_POSITION{0.0f, -2000.0f, 0.0f};

void setLayerRecursively(Engine::Node* node, int layer) {
    node->setLayer(layer);
    for (const auto& child : node->children()) setLayerRecursively(child.get(), layer);
}

}  // namespace

CharacterPortraits::CharacterPortraits() = default;
CharacterPortraits::~CharacterPortraits() = default;

void CharacterPortraits::build(Engine::Scene& scene, CharacterFactoryScript& factory, Engine::Node& parent) {
    if (sheet_ || studio_.get()) return;
    Engine::Node* studio = scene.createNode("PortraitStudio", &parent);
    studio->setLayer(PORTRAIT_LAYER);
    studio->setPosition(STUDIO_POSITION);
    // The identity rotation, w first. The figures are placed along the studio's own z axis, where
    // the camera on the same node looks.
    studio->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    sheet_ = std::make_shared<Engine::RenderTexture>(CELLS * CELL_PIXELS, CELLS * CELL_PIXELS);
    auto* camera = studio->addComponent<Engine::Camera>();
    camera->orthographic = true;
    // Half the height of the view: 3 * 2.35 * 0.5 = 3.525, so three cells fill its 7.05 units
    // exactly.
    camera->orthographicSize = CELLS * CELL_UNITS * 0.5f;
    camera->nearClip = 0.1f;
    camera->farClip = 2.0f * FIGURE_DISTANCE;
    camera->clearSky = false;
    camera->cullingMask = 1u << PORTRAIT_LAYER;
    camera->targetTexture = sheet_;
    for (int character = 0; character < CELLS * CELLS; ++character) {
        Engine::Node* figure = factory.createCharacter(static_cast<Model::PlayerEnum>(character), studio);
        // A character that cannot be made leaves its cell empty. The others keep their places,
        // because these come from the number and not from a running count.
        if (!figure) continue;
        const int column = character % CELLS, row = character / CELLS;
        // Character 5 has column 2 and row 1, so it stands at x = 2.35 and y = 0 - 1.05. The 1.0
        // is the middle index of three cells.
        figure->setLocalPosition({(static_cast<float>(column) - 1.0f) * CELL_UNITS,
                                  (1.0f - static_cast<float>(row)) * CELL_UNITS - FIGURE_MIDDLE,
                                  FIGURE_DISTANCE});
        figure->setLocalEulerAngles({0.0f, FIGURE_TURN_DEGREES, 0.0f});
        setLayerRecursively(figure, PORTRAIT_LAYER);
    }
    studio_ = studio;
}

void CharacterPortraits::update(Engine::Scene& scene) {
    if (ready()) clear(scene);
}

void CharacterPortraits::clear(Engine::Scene& scene) {
    if (Engine::Node* studio = studio_.get(); studio && !studio->isDestroyed()) scene.destroy(studio);
    studio_.reset();
}

bool CharacterPortraits::ready() const {
    return sheet_ && sheet_->renderCount() > 0 && sheet_->textureName() != 0;
}

// Character 5 (column 2, row 1) gets u from 2/3 to 1 and v from 1/3 to 2/3.
glm::vec4 CharacterPortraits::cellUv(int character) {
    const float cell = 1.0f / CELLS;
    const int column = character % CELLS, row = character / CELLS;
    // Rows are counted from the top; v grows upwards.
    return {column * cell, 1.0f - (row + 1) * cell, (column + 1) * cell, 1.0f - row * cell};
}

}  // namespace Skyling::Views::ShopView
