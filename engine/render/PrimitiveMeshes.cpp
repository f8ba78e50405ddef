/*
 * Generates the vertices and indices of the primitive meshes. PrimitiveMeshes::build picks a
 * function by kind, and each one fills a local Builder and moves the data out. Round shapes turn a
 * profile about the y axis and add flat caps where needed; the others are put together from flat
 * faces. Builder::triangle settles the winding from the vertex normals, so the shape functions may
 * give corners in either direction but must give normals that point outward.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cassert>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

// Collects one mesh. Indices count from the start of the whole mesh, so parts such as a side wall
// and its caps can be added one after another.
class Builder {
public:
    MeshData data;

    // Returns the new vertex's index, at most 65534. The normal may have any length but zero,
    // which cannot be normalised.
    uint16_t vertex(const glm::vec3& position, const glm::vec3& normal) {
        assert(data.vertices.size() < 65535 && "primitive mesh too large for 16-bit indices");
        data.vertices.push_back({position, glm::normalize(normal)});
        return static_cast<uint16_t>(data.vertices.size() - 1);
    }

    // Any winding in; stored outward (see MeshData).
    void triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& va = data.vertices[a];
        const auto& vb = data.vertices[b];
        const auto& vc = data.vertices[c];
        // The cross product is compared with the sum of the corner normals. For (0,0,0), (1,0,0),
        // (0,0,1) it is (0,-1,0), so with normals pointing up b and c are swapped.
        const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }

    // Splits along the diagonal from a to c, so the corners must follow the outline in order, not
    // zigzag.
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat triangle with its own vertices.
    void flatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, outward) < 0.0f) n = -n;
        // The three vertex calls may run in any order; that changes only how the vertices are
        // numbered, not the triangle.
        triangle(vertex(a, n), vertex(b, n), vertex(c, n));
    }

    // A flat disc facing `normal` at height y.
    void cap(float y, float radius, const glm::vec3& normal, int segments) {
        // The cap has its own vertices even where it meets a side wall, since one shared vertex
        // could not hold both normals and the rim would lose its sharp edge.
        const uint16_t centre = vertex({0.0f, y, 0.0f}, normal);
        const uint16_t first = static_cast<uint16_t>(data.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float a = TAU * static_cast<float>(i) / static_cast<float>(segments);
            vertex({radius * std::cos(a), y, radius * std::sin(a)}, normal);
        }
        // The modulo closes the fan: with 8 segments the last triangle joins rim vertices 7 and 0.
        for (int i = 0; i < segments; ++i) {
            triangle(centre, static_cast<uint16_t>(first + i),
                     static_cast<uint16_t>(first + (i + 1) % segments));
        }
    }

    // A surface of revolution about y from a profile of (radius, y, normal
    // radius, normal y) rows, bottom to top.
    struct ProfilePoint {
        float radius, y, normalRadius, normalY;
    };
    void lathe(const ProfilePoint* profile, int rows, int segments) {
        const uint16_t first = static_cast<uint16_t>(data.vertices.size());
        for (int r = 0; r < rows; ++r) {
            const ProfilePoint& p = profile[r];
            // One column more than segments: the last lies at a full turn, on top of the first, so
            // the faces below need no wrap-around. With 8 segments the stride is 9, and row 1,
            // column 2 is first + 11.
            for (int s = 0; s <= segments; ++s) {
                const float a = TAU * static_cast<float>(s) / static_cast<float>(segments);
                const float c = std::cos(a), sn = std::sin(a);
                vertex({p.radius * c, p.y, p.radius * sn},
                       {p.normalRadius * c, p.normalY, p.normalRadius * sn});
            }
        }
        const int stride = segments + 1;
        for (int r = 0; r + 1 < rows; ++r) {
            for (int s = 0; s < segments; ++s) {
                const auto at = [&](int row, int col) {
                    return static_cast<uint16_t>(first + row * stride + col);
                };
                // All columns of a row with radius 0 share one point, so a quad there would
                // include a triangle without area. A single triangle is made instead.
                const bool bottomPole = profile[r].radius <= 0.0f;
                const bool topPole = profile[r + 1].radius <= 0.0f;
                if (bottomPole) {
                    triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
                } else if (topPole) {
                    triangle(at(r, s), at(r, s + 1), at(r + 1, s));
                } else {
                    quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
                }
            }
        }
    }
};

// Each face gets four vertices of its own to keep the edges sharp, 24 in all. For axis 0 the
// normal is along x, u is half of y and v half of z.
MeshData box() {
    Builder b;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const glm::vec3 v = axes[(axis + 2) % 3] * 0.5f;
            const glm::vec3 c = n * 0.5f;
            b.quad(b.vertex(c - u - v, n), b.vertex(c + u - v, n), b.vertex(c + u + v, n),
                   b.vertex(c - u + v, n));
        }
    }
    // A member of a local is not moved on return by itself; without std::move the vectors would be
    // copied.
    return std::move(b.data);
}

// Rows of a hemisphere of `radius` centred at `centreY`, from its equator
// towards the pole on the `up` side.
void addHemisphereRows(std::vector<Builder::ProfilePoint>& rows, float radius, float centreY, int count,
                       bool up) {
    for (int i = 0; i <= count; ++i) {
        // For the lower half k runs backwards, from pole to equator, as lathe takes its rows
        // bottom to top. With count 2 the angles are 90, 45 and 0 degrees below the equator.
        const int k = up ? i : count - i;
        const float t = std::numbers::pi_v<float> * 0.5f * static_cast<float>(k) / static_cast<float>(count);
        const float sy = up ? std::sin(t) : -std::sin(t);
        rows.push_back({radius * std::cos(t), centreY + radius * sy, std::cos(t), sy});
    }
}

MeshData sphere(int segments) {
    Builder b;
    std::vector<Builder::ProfilePoint> rows;
    // 16 segments give 10 rings, so 11 rows, 18 degrees apart from pole to pole.
    const int rings = segments / 2 + 2;
    for (int i = 0; i <= rings; ++i) {
        const float t =
            std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        rows.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    // The computed cosine at the poles may miss zero by a rounding error, and lathe recognises a
    // pole only by a radius of zero or less.
    rows.front().radius = rows.back().radius = 0.0f;
    b.lathe(rows.data(), static_cast<int>(rows.size()), segments);
    return std::move(b.data);
}

MeshData cylinder(int segments) {
    Builder b;
    const Builder::ProfilePoint rows[] = {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}};
    b.lathe(rows, 2, segments);
    b.cap(0.5f, 0.5f, {0, 1, 0}, segments);
    b.cap(-0.5f, 0.5f, {0, -1, 0}, segments);
    return std::move(b.data);
}

MeshData capsule(int segments) {
    Builder b;
    constexpr float RADIUS = 0.25f;
    const int hemisphereRows = segments / 4 + 1;
    std::vector<Builder::ProfilePoint> rows;
    // The lower half ends with its equator at y = -0.25 and the upper one starts at y = 0.25.
    // Lathe joins these two rows like any others, which makes the straight wall. The lower half
    // must come first.
    addHemisphereRows(rows, RADIUS, -0.5f + RADIUS, hemisphereRows, false);
    addHemisphereRows(rows, RADIUS, 0.5f - RADIUS, hemisphereRows, true);
    rows.front().radius = rows.back().radius = 0.0f;
    b.lathe(rows.data(), static_cast<int>(rows.size()), segments);
    return std::move(b.data);
}

MeshData cone(int segments) {
    Builder b;
    // The side normal leans up by the slope: for radius 0.5 over height 1.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The tip row keeps a leaning normal for each column, so the shading follows the side right up
    // to the point.
    const Builder::ProfilePoint rows[] = {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}};
    b.lathe(rows, 2, segments);
    b.cap(-0.5f, 0.5f, {0, -1, 0}, segments);
    return std::move(b.data);
}

MeshData gem() {
    Builder b;
    constexpr int SIDES = 8;
    constexpr float GIRDLE_Y = 0.1f, GIRDLE_R = 0.5f;
    constexpr float TABLE_Y = 0.5f, TABLE_R = 0.28f;
    constexpr float CULET_Y = -0.5f;
    const auto ring = [](float radius, float y, float turn) {
        return [=](int i) {
            const float a = TAU * (static_cast<float>(i) + turn) / static_cast<float>(SIDES);
            return glm::vec3(radius * std::cos(a), y, radius * std::sin(a));
        };
    };
    const auto girdle = ring(GIRDLE_R, GIRDLE_Y, 0.0f);
    // Turned by half a step, so table corner i sits above the middle of the girdle edge from i to
    // i + 1.
    const auto table = ring(TABLE_R, TABLE_Y, 0.5f);
    const glm::vec3 culet(0.0f, CULET_Y, 0.0f);
    for (int i = 0; i < SIDES; ++i) {
        const glm::vec3 g0 = girdle(i), g1 = girdle(i + 1);
        // For i = 0 this asks for corner -1, whose angle is one full turn from corner 7, so no
        // wrap is needed.
        const glm::vec3 t0 = table(i - 1), t1 = table(i);
        // Points from the axis through the middle of the girdle edge. It only decides which side
        // of a facet is out, so the added heights need not match the real slope.
        const glm::vec3 outward = g0 + g1;
        // Crown: a facet under each table edge and one over each girdle edge.
        b.flatTriangle(g0, g1, t1, outward + glm::vec3(0, 0.5f, 0));
        b.flatTriangle(t0, g0, t1, outward + glm::vec3(0, 1.0f, 0));
        // Pavilion down to the point.
        b.flatTriangle(g0, g1, culet, outward - glm::vec3(0, 0.5f, 0));
    }
    const glm::vec3 up(0, 1, 0);
    // A fan from corner 0 covers the eight-sided table with 6 triangles.
    for (int i = 1; i + 1 < SIDES; ++i) b.flatTriangle(table(0), table(i), table(i + 1), up);
    return std::move(b.data);
}

MeshData plane() {
    Builder b;
    const glm::vec3 n(0, 1, 0);
    // A single face turned up, with no underside.
    b.quad(b.vertex({-0.5f, 0, -0.5f}, n), b.vertex({0.5f, 0, -0.5f}, n), b.vertex({0.5f, 0, 0.5f}, n),
           b.vertex({-0.5f, 0, 0.5f}, n));
    return std::move(b.data);
}

}  // namespace

MeshData PrimitiveMeshes::build(MeshKind kind, int roundSegments) {
    // Checked for each kind, though box, gem and plane do not use the count.
    assert(roundSegments >= 3 && "a round mesh needs three segments at least");
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Sphere:
            return sphere(roundSegments);
        case MeshKind::Cylinder:
            return cylinder(roundSegments);
        case MeshKind::Capsule:
            return capsule(roundSegments);
        case MeshKind::Cone:
            return cone(roundSegments);
        case MeshKind::Gem:
            return gem();
        case MeshKind::Plane:
            return plane();
    }
    // Where asserts are compiled out, an unknown kind gives an empty mesh.
    assert(false && "unknown mesh kind");
    return {};
}

}  // namespace Engine
