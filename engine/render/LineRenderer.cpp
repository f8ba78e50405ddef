/*
 * Stores the line's points in a vector whose size is the capacity, while count_ marks how many at
 * the front are in use. Both describe and setPositionCount can grow the vector, and neither
 * shrinks it.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Fields.h"

#include <algorithm>
#include <cassert>

namespace Engine {

LineRenderer::LineRenderer() : points_(DEFAULT_CAPACITY, glm::vec3(0.0f)) {}

void LineRenderer::describe(Fields& f) {
    f.field("color", color);
    f.field("startWidth", startWidth);
    f.field("endWidth", endWidth);
    f.field("useWorldSpace", useWorldSpace);
    // The capacity is the vector's size, so the field works on a copy: 100000 is cut to 65536, and
    // a value below the current capacity changes nothing.
    int requested = capacity();
    f.field("capacity", requested);
    requested = std::min(requested, MAX_CAPACITY);
    if (requested > capacity()) points_.resize(static_cast<size_t>(requested), glm::vec3(0.0f));
}

// Going from 5 points to 2 and then to 4 clears points 2 and 3; 0 and 1 keep their values.
void LineRenderer::setPositionCount(int count) {
    count = std::max(count, 0);
    if (count > capacity()) points_.resize(static_cast<size_t>(count), glm::vec3(0.0f));
    // Points that come back into use start from the origin, not a stale value.
    for (int i = count_; i < count; ++i) points_[static_cast<size_t>(i)] = glm::vec3(0.0f);
    count_ = count;
}

void LineRenderer::setPosition(int index, const glm::vec3& position) {
    assert(index >= 0 && index < count_ && "LineRenderer::setPosition: index out of range");
    points_[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::getPosition(int index) const {
    assert(index >= 0 && index < count_ && "LineRenderer::getPosition: index out of range");
    return points_[static_cast<size_t>(index)];
}

}  // namespace Engine
