#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

// A ribbon behind a moving node: where the node was over the last `time`
// seconds, narrowing from startWidth at the node to endWidth and fading to
// endAlpha at its oldest point. Room for `capacity` points is taken at awake;
// recording allocates nothing.
class TrailRenderer final : public Behaviour {
public:
    static constexpr int MAX_CAPACITY = 1024;

    float time = 0.3f;               // seconds a point stays
    float minVertexDistance = 0.1f;  // a new point once the node has moved this far
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color32 color{255, 255, 255, 255};
    float endAlpha = 0.0f;  // times the colour's alpha, at the oldest point
    int capacity = 32;      // read at awake

    const char* typeName() const override { return "TrailRenderer"; }
    void describe(Fields& fields) override;
    void awake() override;
    void lateUpdate() override;

    // Forgets where the node has been.
    void clear() { count_ = 0; }
    // The node's position now, then the recorded points still within `time`,
    // newest first.
    void points(std::vector<glm::vec3>& out) const;
    int recordedCount() const { return count_; }

private:
    std::vector<glm::vec3> positions_;
    std::vector<double> times_;
    int newest_ = -1;
    int count_ = 0;
};

}  // namespace Engine
