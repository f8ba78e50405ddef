#pragma once

#include "engine/ui/UiGraphic.h"

#include <glm/vec4.hpp>

#include <memory>

namespace Engine {

class RenderTexture;

// A part of a RenderTexture filling its RectTransform, tinted by its colour;
// as a silhouette only the picture's outline shows, in the colour. Nothing
// is drawn while the picture is still empty.
class UiRawImage : public UiGraphic {
public:
    std::shared_ptr<RenderTexture> texture;
    // The part of the picture shown: min u, min v, max u, max v (v up).
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool silhouette = false;

    UiRawImage() : UiGraphic(false) {}
    const char* typeName() const override { return "UiRawImage"; }
};

}  // namespace Engine
