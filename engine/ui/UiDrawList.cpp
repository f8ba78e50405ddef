/*
 * Flattens the sorted canvases of a scene into a list of draw items, bottom first. build() picks
 * the canvases for one camera pass, and addCanvas() walks each one's laid-out nodes, turning every
 * shown graphic of a supported type into an item in screen pixels. Tints, fades and clips arrive
 * already combined in the layout, so an item needs nothing from its parents.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

namespace {

glm::vec4 toFloat(Color32 c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

}  // namespace

bool UiDrawList::drawsThrough(const Canvas& canvas, const Camera* camera) {
    const Camera* own = canvas.worldCamera();
    // A canvas whose camera is disabled counts as having none, so it moves to the pass built with
    // a null camera.
    if (own && !own->isActiveAndEnabled()) own = nullptr;
    return own == camera;
}

void UiDrawList::build(const Scene& scene, const Camera* camera, bool everyCanvas) {
    items.clear();
    Canvas::collectSorted(scene, canvases_);
    for (const Canvas* canvas : canvases_)
        if (everyCanvas || drawsThrough(*canvas, camera)) addCanvas(*canvas);
}

void UiDrawList::addCanvas(const Canvas& canvas) {
    UiLayout::walk(canvas, *canvas.node(), [this](const Node& node, const UiElementLayout& layout) {
        // Alpha is multiplied down the tree, so nothing below a fully faded node could show
        // either. The same holds for an empty clip, which can only shrink further down.
        if (layout.alpha <= 0.0f) return false;
        if (layout.clip.x >= layout.clip.z || layout.clip.y >= layout.clip.w) return false;
        // An empty rectangle draws nothing itself, but its children may have a size of their own,
        // so the walk goes on. This also keeps the divisions by `half` below from dividing by
        // zero.
        if (layout.rectSize.x <= 0.0f || layout.rectSize.y <= 0.0f) return true;
        for (const auto& component : node.components()) {
            auto* graphic = dynamic_cast<const UiGraphic*>(component.get());
            if (!graphic || !graphic->shown()) continue;
            UiDrawItem item;
            item.clip = layout.clip;
            item.colour = toFloat(graphic->color) * layout.tint;
            // The tint has an alpha too: a white graphic in a button with the default disabled
            // colour (128), in a view faded to 0.5, ends at about 0.25.
            item.colour.a *= layout.alpha;
            if (item.colour.a <= 0.0f) continue;
            const glm::vec2 half = layout.rectSize * 0.5f;
            item.centre = layout.screenCentre();
            item.axisX = layout.screenVector({half.x, 0.0f});
            item.axisY = layout.screenVector({0.0f, half.y});
            if (auto* image = dynamic_cast<const UiImage*>(graphic)) {
                // Screen pixels per reference pixel along each axis, animations included. The
                // smaller one scales radius and outline: with half extents 100 x 50 and a scale of
                // 2, a radius of 24 becomes 48, below the limit of 100.
                const float scaleX = glm::length(item.axisX) / half.x,
                            scaleY = glm::length(item.axisY) / half.y;
                const float scale = std::min(scaleX, scaleY);
                item.shape = image->shape;
                if (UiShapes::isIcon(image->shape)) {
                    item.kind = UiDrawItem::Kind::Icon;
                    // Shrinks the longer axis to keep icons square: for half extents 100 x 50,
                    // axisX is halved and axisY stays.
                    const float side = std::min(half.x, half.y);
                    item.axisX *= side / half.x;
                    item.axisY *= side / half.y;
                } else {
                    item.kind = UiDrawItem::Kind::Shape;
                    const float shortSide = std::min(glm::length(item.axisX), glm::length(item.axisY));
                    if (image->shape == UiShape::RoundedRect)
                        item.cornerRadius = std::min(image->cornerRadius * scale, shortSide);
                    else if (image->shape == UiShape::Circle)
                        item.cornerRadius = shortSide;
                    item.outlineWidth = image->outlineWidth * scale;
                }
            } else if (auto* picture = dynamic_cast<const UiRawImage*>(graphic)) {
                if (!picture->texture || picture->texture->textureName() == 0) continue;
                item.kind = UiDrawItem::Kind::Picture;
                item.texture = picture->texture->textureName();
                item.uv = picture->uvRect;
                item.silhouette = picture->silhouette;
            } else if (auto* text = dynamic_cast<const UiText*>(graphic)) {
                if (text->text().empty()) continue;
                item.kind = UiDrawItem::Kind::Text;
                // The item borrows the component, so the list must not be used after the text is
                // destroyed.
                item.text = text;
                item.toScreen = layout.toScreen;
                item.rectMin = layout.rectMin;
                item.rectSize = layout.rectSize;
                item.canvasScale = layout.canvasScale;
            } else {
                continue;
            }
            items.push_back(item);
        }
        return true;
    });
}

}  // namespace Engine
