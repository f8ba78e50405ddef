#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace Engine {

// A polyline drawn through its points, its width going from startWidth at the
// first point to endWidth at the last. Room for `capacity` points is taken up
// front, so setting up to that many never allocates.
class LineRenderer : public Component {
public:
    static constexpr int DEFAULT_CAPACITY = 8;
    static constexpr int MAX_CAPACITY = 65536;  // larger content values are cut to this

    Color32 color{255, 255, 255, 255};
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    // World positions (true) or positions in the node's space (false).
    bool useWorldSpace = true;

    LineRenderer();
    const char* typeName() const override { return "LineRenderer"; }
    void describe(Fields& fields) override;

    // New points start at (0, 0, 0); a negative count is taken as 0. More than
    // capacity() points is allowed but allocates.
    void setPositionCount(int count);
    int positionCount() const { return count_; }
    // index in [0, positionCount()).
    void setPosition(int index, const glm::vec3& position);
    glm::vec3 getPosition(int index) const;
    std::span<const glm::vec3> positions() const { return {points_.data(), static_cast<size_t>(count_)}; }
    void setWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    int capacity() const { return static_cast<int>(points_.size()); }

private:
    std::vector<glm::vec3> points_;  // size = capacity; the first count_ are in use
    int count_ = 0;
};

}  // namespace Engine
