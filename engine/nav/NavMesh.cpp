#include "engine/nav/NavMesh.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct Polygon {
    std::array<glm::vec3, NavMesh::MAX_POLYGON_VERTICES> vertices{};
    int count = 0;
    int area = 0;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

float cross2D(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks one input polygon; on success fills out, otherwise returns why not.
std::string checkPolygon(const NavMeshPolygon& in, Polygon& out) {
    for (const glm::vec3& v : in.vertices) {
        if (!finite(v)) return "has a vertex that is not a finite number";
    }
    if (in.area < 0 || in.area > NavMesh::MAX_AREA) {
        return fmt::format("area {} is outside 0..{}", in.area, NavMesh::MAX_AREA);
    }
    // Repeated points (also last == first) are harmless in the data but would
    // make zero-length edges.
    std::vector<glm::vec3> points;
    for (const glm::vec3& v : in.vertices) {
        if (points.empty() || glm::length(v - points.back()) > 1e-6f) points.push_back(v);
    }
    while (points.size() > 1 && glm::length(points.front() - points.back()) <= 1e-6f) points.pop_back();
    if (points.size() < 3)
        return fmt::format("has {} distinct vertices; at least 3 are needed", points.size());
    if (points.size() > std::size_t(NavMesh::MAX_POLYGON_VERTICES)) {
        return fmt::format("has {} vertices; at most {} are allowed", points.size(),
                           NavMesh::MAX_POLYGON_VERTICES);
    }
    const int n = static_cast<int>(points.size());
    float twiceArea = 0.0f;
    for (int i = 0; i < n; ++i) twiceArea += cross2D(points[0], points[i], points[(i + 1) % n]);
    if (std::fabs(twiceArea) <= 1e-6f) return "has no area seen from above";
    // Convex: every vertex lies on the inner side of every edge.
    const float sign = twiceArea > 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[(i + 1) % n];
        const float edgeLength = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
        for (int k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n) continue;
            const float offset = glm::length(glm::vec2(points[k].x - a.x, points[k].z - a.z));
            if (sign * cross2D(a, b, points[k]) < -1e-5f * edgeLength * offset) return "is not convex";
        }
    }
    out.count = n;
    out.area = in.area;
    out.min = out.max = points[0];
    for (int i = 0; i < n; ++i) {
        out.vertices[i] = points[i];
        out.min = glm::min(out.min, points[i]);
        out.max = glm::max(out.max, points[i]);
    }
    return {};
}

// Squared distance seen from above from p to the segment a-b, and where along it.
float distanceToSegmentSquared2D(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float& t) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float lengthSquared = dx * dx + dz * dz;
    t = lengthSquared > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSquared, 0.0f, 1.0f)
                             : 0.0f;
    const float ex = a.x + t * dx - p.x, ez = a.z + t * dz - p.z;
    return ex * ex + ez * ez;
}

// Nearest point of the outline seen from above, at the outline's height there.
glm::vec3 closestOnOutline(const Polygon& polygon, const glm::vec3& p) {
    float best = std::numeric_limits<float>::max();
    glm::vec3 result = polygon.vertices[0];
    for (int i = 0, j = polygon.count - 1; i < polygon.count; j = i++) {
        float t = 0.0f;
        const float d = distanceToSegmentSquared2D(p, polygon.vertices[j], polygon.vertices[i], t);
        if (d < best) {
            best = d;
            result = glm::mix(polygon.vertices[j], polygon.vertices[i], t);
        }
    }
    return result;
}

bool insideSeenFromAbove(const Polygon& polygon, const glm::vec3& p) {
    // Crossing count, so either winding works; points on an edge may go either way.
    bool inside = false;
    for (int i = 0, j = polygon.count - 1; i < polygon.count; j = i++) {
        const glm::vec3& a = polygon.vertices[i];
        const glm::vec3& b = polygon.vertices[j];
        if (((a.z > p.z) != (b.z > p.z)) && (p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x)) inside = !inside;
    }
    return inside;
}

// Height of the triangle a, b, c under p, if p lies over it.
bool heightOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float& h) {
    constexpr float EPSILON = 1e-6f;
    const glm::vec3 v0 = c - a, v1 = b - a, v2 = p - a;
    float denominator = v0.x * v1.z - v0.z * v1.x;
    if (std::fabs(denominator) < EPSILON) return false;
    float u = v1.z * v2.x - v1.x * v2.z;
    float v = v0.x * v2.z - v0.z * v2.x;
    if (denominator < 0.0f) {
        denominator = -denominator;
        u = -u;
        v = -v;
    }
    if (u >= 0.0f && v >= 0.0f && (u + v) <= denominator) {
        h = a.y + (v0.y * u + v1.y * v) / denominator;
        return true;
    }
    return false;
}

// The polygon's nearest point to p: straight down or up onto it when p is
// over it (heights from the fan of triangles from the first vertex, so a
// warped polygon follows its vertices), else the nearest outline point.
glm::vec3 closestPoint(const Polygon& polygon, const glm::vec3& p) {
    if (insideSeenFromAbove(polygon, p)) {
        for (int j = 2; j < polygon.count; ++j) {
            float h = 0.0f;
            if (heightOnTriangle(p, polygon.vertices[0], polygon.vertices[j - 1], polygon.vertices[j], h))
                return {p.x, h, p.z};
        }
        // On an edge, where the triangle test rounds the other way.
        return {p.x, closestOnOutline(polygon, p).y, p.z};
    }
    return closestOnOutline(polygon, p);
}

}  // namespace

struct NavMesh::Impl {
    std::vector<Polygon> polygons;  // by their nearest z
    float longestPolygon = 0.0f;    // along z
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

void NavMesh::clear() {
    impl_.reset();
}

bool NavMesh::empty() const {
    return !impl_;
}

int NavMesh::polygonCount() const {
    return impl_ ? static_cast<int>(impl_->polygons.size()) : 0;
}

bool NavMesh::build(std::span<const NavMeshPolygon> input, const NavMeshBuildSettings& settings) {
    clear();
    const std::string name(settings.name);
    bool allAccepted = true;

    auto impl = std::make_unique<Impl>();
    impl->polygons.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        Polygon p;
        const std::string problem = checkPolygon(input[i], p);
        if (!problem.empty()) {
            Log::error(fmt::format("Nav mesh '{}': polygon {} {}; left out", name, i, problem));
            allAccepted = false;
            continue;
        }
        impl->polygons.push_back(p);
    }
    if (impl->polygons.empty()) {
        Log::error(fmt::format("Nav mesh '{}': no walkable polygon; the mesh is empty", name));
        return false;
    }
    std::stable_sort(impl->polygons.begin(), impl->polygons.end(),
                     [](const Polygon& a, const Polygon& b) { return a.min.z < b.min.z; });
    impl->boundsMin = impl->polygons[0].min;
    impl->boundsMax = impl->polygons[0].max;
    for (const Polygon& p : impl->polygons) {
        impl->boundsMin = glm::min(impl->boundsMin, p.min);
        impl->boundsMax = glm::max(impl->boundsMax, p.max);
        impl->longestPolygon = std::max(impl->longestPolygon, p.max.z - p.min.z);
    }
    impl_ = std::move(impl);
    return allAccepted;
}

bool NavMesh::samplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask,
                             NavMeshHit& hit) const {
    if (!impl_ || areaMask == 0 || !finite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f)
        return false;
    const glm::vec3 lo = point - glm::vec3(maxDistance);
    const glm::vec3 hi = point + glm::vec3(maxDistance);
    if (glm::any(glm::greaterThan(lo, impl_->boundsMax)) || glm::any(glm::lessThan(hi, impl_->boundsMin)))
        return false;

    // Only polygons that start within the longest polygon's length before the
    // search box can reach into it.
    const std::vector<Polygon>& polygons = impl_->polygons;
    const float firstZ = lo.z - impl_->longestPolygon;
    auto it = std::lower_bound(polygons.begin(), polygons.end(), firstZ,
                               [](const Polygon& p, float z) { return p.min.z < z; });
    float bestDistanceSquared = maxDistance * maxDistance;
    const Polygon* best = nullptr;
    glm::vec3 bestPoint{0.0f};
    for (; it != polygons.end() && it->min.z <= hi.z; ++it) {
        const Polygon& p = *it;
        if (((areaMask >> p.area) & 1u) == 0) continue;
        if (glm::any(glm::greaterThan(lo, p.max)) || glm::any(glm::lessThan(hi, p.min))) continue;
        const glm::vec3 closest = closestPoint(p, point);
        const glm::vec3 d = closest - point;
        const float distanceSquared = glm::dot(d, d);
        // Ties keep the first polygon, so a point on a seam always gets the same answer.
        if (distanceSquared > bestDistanceSquared || (best && distanceSquared == bestDistanceSquared)) continue;
        best = &p;
        bestDistanceSquared = distanceSquared;
        bestPoint = closest;
    }
    if (!best) return false;
    hit.position = bestPoint;
    hit.distance = std::sqrt(bestDistanceSquared);
    hit.mask = 1u << best->area;
    return true;
}

}  // namespace Engine
