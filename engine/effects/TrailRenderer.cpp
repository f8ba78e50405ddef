/*
 * Records a node's path in a ring of positions with matching times, sized at awake. Each
 * lateUpdate first drops expired points from the old end, then adds the current position if the
 * node has moved far enough; points reads the ring backwards from newest_.
 */
#include "engine/effects/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <string>

namespace Engine {

void TrailRenderer::describe(Fields& f) {
    f.field("time", time);
    f.field("minVertexDistance", minVertexDistance);
    f.field("startWidth", startWidth);
    f.field("endWidth", endWidth);
    f.field("color", color);
    f.field("endAlpha", endAlpha);
    f.field("capacity", capacity);
    if (capacity < 1 || capacity > MAX_CAPACITY)
        f.reject("capacity",
                 "capacity " + std::to_string(capacity) + " is not 1.." + std::to_string(MAX_CAPACITY));
}

void TrailRenderer::awake() {
    const auto n = static_cast<size_t>(std::clamp(capacity, 1, MAX_CAPACITY));
    positions_.assign(n, glm::vec3(0.0f));
    times_.assign(n, 0.0);
    newest_ = -1;
    count_ = 0;
}

void TrailRenderer::lateUpdate() {
    if (positions_.empty()) return;
    const int n = static_cast<int>(positions_.size());
    const double now = Time::time();
    // The oldest points run out first.
    while (count_ > 0 && now - times_[static_cast<size_t>((newest_ - count_ + 1 + n) % n)] > time) --count_;
    const glm::vec3 at = node()->position();
    // A node at rest adds nothing, so its trail shrinks away as the old points expire.
    if (count_ > 0 && glm::distance(at, positions_[static_cast<size_t>(newest_)]) < minVertexDistance) return;
    newest_ = (newest_ + 1) % n;
    positions_[static_cast<size_t>(newest_)] = at;
    times_[static_cast<size_t>(newest_)] = now;
    // Once full, the new point has overwritten the oldest and the count stays at n.
    count_ = std::min(count_ + 1, n);
}

void TrailRenderer::points(std::vector<glm::vec3>& out) const {
    out.clear();
    out.push_back(node()->position());
    const int n = static_cast<int>(positions_.size());
    // Adding n keeps the index from going negative: newest_ 1, k 3 and n 32 give 30.
    for (int k = 0; k < count_; ++k) out.push_back(positions_[static_cast<size_t>((newest_ - k + n) % n)]);
}

}  // namespace Engine
