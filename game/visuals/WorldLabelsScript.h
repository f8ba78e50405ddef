#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Node;
class UiGraphic;
}  // namespace Engine

namespace Skyling::Visuals {

// Labels pinned to points of the level (the run-out's bands, the balloons a
// gap needs): each is a UI element made from labelTemplate, laid out on the
// screen where the main camera sees its point, so it is always upright,
// faces the camera and is drawn in the game's text font. It grows as the
// camera nears it (up to maxScale) and is hidden behind the camera, off the
// screen or farther than maxDistance, and turns see-through where it would
// cover a CameraFocus (the character). The node carries the Canvas they are
// drawn in, through the main camera, under the views.
class WorldLabelsScript : public Engine::Behaviour {
public:
    struct Label {
        std::string text;
        glm::vec3 position{0.0f};  // in this node's space
        std::string icon;          // a UiImage shape for the label's "Icon" child; empty: none
    };

    Engine::TemplateRef labelTemplate;  // a RectTransform root with a "Text" UiText and an "Icon" UiImage
    std::vector<Label> labels;
    float referenceDistance = 20.0f;  // world units from the camera at which a label has its template's size
    float minScale = 0.35f;
    float maxScale = 1.2f;
    float maxDistance = 80.0f;

    const char* typeName() const override { return "WorldLabelsScript"; }
    void describe(Engine::Fields& fields) override;
    void start() override;
    void lateUpdate() override;

    int labelCount() const { return static_cast<int>(made_.size()); }
    Engine::Node* labelNode(int index) const { return made_[static_cast<size_t>(index)].node; }

private:
    struct Made {
        Engine::Node* node = nullptr;
        std::vector<Engine::UiGraphic*> graphics;  // with their alpha from the template
        std::vector<uint8_t> alphas;
        bool faded = false;
    };
    void setFaded(Made& made, bool faded);

    Engine::Canvas* canvas_ = nullptr;
    std::vector<Made> made_;  // children of this node, one per label
    // Where the labels are (the node stays put), and the nearest of them along z:
    // a camera farther back than maxDistance from it sees none.
    std::vector<glm::vec3> worldPoints_;
    float nearestZ_ = 0.0f;
    bool anyShown_ = true;
};

}  // namespace Skyling::Visuals
