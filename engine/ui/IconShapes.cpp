/*
 * Builds the UI icons from formulas: small helpers give the signed distance from a point to a
 * circle, box, line or polygon, and distance() joins them per icon with min and max. bakeAtlas()
 * samples that distance at the pixel centres of an icon's cell and stores it as a byte, larger
 * towards the inside. cellUv() repeats bakeAtlas()'s column and row arithmetic, so the two must
 * change together. No state is kept between calls.
 */
#include "engine/ui/IconShapes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Engine {

namespace {

using glm::vec2;

constexpr float PI = 3.14159265358979f;

float circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

// The radius comes off the half size before it is added back as rounding, so `half` stays the
// outer extent: half 0.62 with radius 0.1 still ends 0.62 from the centre.
float box(vec2 p, vec2 c, vec2 half, float radius = 0.0f) {
    const vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(vec2 p, vec2 a, vec2 b, float halfWidth) {
    const vec2 pa = p - a, ba = b - a;
    // Share of the way from a to b of the nearest point, clamped so the ends come out round. The
    // two points must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float polyline(vec2 p, std::initializer_list<vec2> points, float halfWidth) {
    float d = 1e9f;
    const vec2* prev = nullptr;
    for (const vec2& q : points) {
        if (prev) d = std::min(d, segment(p, *prev, q, halfWidth));
        prev = &q;
    }
    return d;
}

// Exact distance to a closed polygon (any winding).
float polygon(vec2 p, std::initializer_list<vec2> points) {
    const vec2* v = points.begin();
    const size_t n = points.size();
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one corner and starts at the last, which closes the outline without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const vec2 e = v[j] - v[i];
        const vec2 w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge flips the sign when the horizontal line through p crosses it on one side of p;
        // an odd number of flips means inside. With >= at one end and < at the other, an outline
        // passing through a corner at exactly p's height is counted once, not twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float ring(vec2 p, vec2 c, float r, float halfWidth) {
    return std::fabs(glm::length(p - c) - r) - halfWidth;
}

float unite(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so the result is negative only where p is in a and not
// in b. The sign is exact, but the size can fall short of the true distance.
float subtract(float a, float b) {
    return std::max(a, -b);
}
float intersect(float a, float b) {
    return std::max(a, b);
}

float star(vec2 p, float r, float innerRatio) {
    // A five-pointed star as a polygon of its ten corners.
    vec2 corners[10];
    for (int i = 0; i < 10; ++i) {
        const float a = PI / 2.0f + static_cast<float>(i) * PI / 5.0f;
        const float radius = (i % 2 == 0) ? r : r * innerRatio;
        corners[i] = vec2(std::cos(a), std::sin(a)) * radius;
    }
    return polygon(p, {corners[0], corners[1], corners[2], corners[3], corners[4], corners[5], corners[6],
                       corners[7], corners[8], corners[9]});
}

float heart(vec2 p) {
    // Two circles and the wedge below them.
    const float lobes = unite(circle(p, {-0.42f, 0.3f}, 0.45f), circle(p, {0.42f, 0.3f}, 0.45f));
    const float wedge = polygon(p, {{-0.83f, 0.15f}, {0.0f, -0.85f}, {0.83f, 0.15f}, {0.0f, 0.5f}});
    return unite(lobes, wedge);
}

float gear(vec2 p) {
    const float angle = std::atan2(p.y, p.x);
    const float sector = 2.0f * PI / 8.0f;
    // Folds the eight 45-degree sectors onto the one around the x axis, so a single tooth stands
    // for all. Adding a full turn keeps fmod's input positive, since it would keep a negative
    // sign. At 50 degrees: 50 + 360 + 22.5 = 432.5, which leaves 27.5, and less 22.5 gives 5
    // degrees off the tooth's middle.
    const float a = std::fmod(angle + 2.0f * PI + sector / 2.0f, sector) - sector / 2.0f;
    const float r = glm::length(p);
    const vec2 q(std::cos(a) * r, std::sin(a) * r);
    const float teeth = box(q, {0.74f, 0.0f}, {0.2f, 0.15f}, 0.04f);
    return subtract(unite(circle(p, {0, 0}, 0.64f), teeth), circle(p, {0, 0}, 0.26f));
}

float restart(vec2 p) {
    // A ring open at the upper right, with an arrowhead at its end.
    const float angle = std::atan2(p.y, p.x);
    float arc = ring(p, {0, 0}, 0.62f, 0.11f);
    // Raising the value to at least 0.05 puts this wedge outside the ring, while points already
    // farther away keep their distance.
    if (angle > 0.25f && angle < 1.2f) arc = std::max(arc, 0.05f);  // the gap
    const vec2 tip(std::cos(1.2f) * 0.62f, std::sin(1.2f) * 0.62f);
    const float head =
        polygon(p, {tip + vec2(-0.05f, 0.33f), tip + vec2(-0.05f, -0.33f), tip + vec2(0.36f, 0.0f)});
    return unite(arc, head);
}

}  // namespace

float IconShapes::distance(UiShape icon, vec2 p) {
    switch (icon) {
        case UiShape::Check:
            return polyline(p, {{-0.62f, 0.02f}, {-0.2f, -0.44f}, {0.66f, 0.52f}}, 0.14f);
        case UiShape::Lock: {
            const float body = box(p, {0.0f, -0.3f}, {0.62f, 0.46f}, 0.1f);
            // 0.22 - p.y is negative above y = 0.22, so this keeps the ring's upper half; the
            // sides then run down to -0.1, past the body's top at 0.16, and leave no gap.
            const float shackleArc = intersect(ring(p, {0.0f, 0.22f}, 0.38f, 0.1f), 0.22f - p.y);
            const float shackleSides = unite(segment(p, {-0.38f, 0.22f}, {-0.38f, -0.1f}, 0.1f),
                                             segment(p, {0.38f, 0.22f}, {0.38f, -0.1f}, 0.1f));
            const float keyhole =
                unite(circle(p, {0.0f, -0.22f}, 0.12f), box(p, {0.0f, -0.42f}, {0.05f, 0.16f}));
            return subtract(unite(body, unite(shackleArc, shackleSides)), keyhole);
        }
        case UiShape::Coin:
            return subtract(circle(p, {0, 0}, 0.92f), ring(p, {0, 0}, 0.7f, 0.06f));
        case UiShape::Gear:
            return gear(p);
        case UiShape::Cart: {
            const float basket =
                polygon(p, {{-0.62f, 0.45f}, {0.9f, 0.45f}, {0.7f, -0.25f}, {-0.45f, -0.25f}});
            const float handle = polyline(
                p, {{-0.95f, 0.75f}, {-0.7f, 0.75f}, {-0.45f, -0.25f}, {-0.5f, -0.45f}, {0.72f, -0.45f}},
                0.07f);
            const float wheels = unite(circle(p, {-0.35f, -0.72f}, 0.14f), circle(p, {0.55f, -0.72f}, 0.14f));
            return unite(unite(basket, handle), wheels);
        }
        case UiShape::Bag: {
            const float body = box(p, {0.0f, -0.28f}, {0.7f, 0.6f}, 0.14f);
            const float handle = intersect(ring(p, {0.0f, 0.32f}, 0.32f, 0.08f), 0.32f - p.y);
            return unite(body, unite(handle, unite(segment(p, {-0.32f, 0.32f}, {-0.32f, 0.2f}, 0.08f),
                                                   segment(p, {0.32f, 0.32f}, {0.32f, 0.2f}, 0.08f))));
        }
        case UiShape::Star:
            return star(p + vec2(0.0f, 0.06f), 0.98f, 0.45f);
        case UiShape::Play:
            // Taking 0.04 off the distance grows the triangle by that much and rounds its corners.
            return polygon(p, {{-0.5f, 0.72f}, {-0.5f, -0.72f}, {0.75f, 0.0f}}) - 0.04f;
        case UiShape::Close:
            return unite(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                         segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
        case UiShape::Video:
            return unite(box(p, {-0.22f, 0.0f}, {0.58f, 0.48f}, 0.14f),
                         polygon(p, {{0.3f, 0.0f}, {0.92f, 0.42f}, {0.92f, -0.42f}}));
        case UiShape::Camera: {
            const float body = unite(box(p, {0.0f, -0.12f}, {0.88f, 0.6f}, 0.16f),
                                     box(p, {0.0f, 0.52f}, {0.3f, 0.14f}, 0.06f));
            // The order matters: the 0.4 hole is cut first and the 0.24 disc added after, or the
            // cut would remove the disc too.
            return unite(subtract(body, circle(p, {0.0f, -0.12f}, 0.4f)), circle(p, {0.0f, -0.12f}, 0.24f));
        }
        case UiShape::Heart:
            return heart(p);
        case UiShape::Person: {
            const float head = circle(p, {0.0f, 0.45f}, 0.32f);
            const float body = intersect(box(p, {0.0f, -0.62f}, {0.68f, 0.5f}, 0.4f), -0.92f - p.y);
            return unite(head, body);
        }
        case UiShape::Note: {
            // Scaling p by 1.25 in y flattens the circle: in icon units its centre is at y = -0.7
            // / 1.25 = -0.56 and its half height is 0.3 / 1.25 = 0.24.
            const float headNote = circle(p * vec2(1.0f, 1.25f), {-0.32f, -0.7f}, 0.3f);
            const float stem = segment(p, {-0.04f, -0.55f}, {-0.04f, 0.8f}, 0.08f);
            const float flag = segment(p, {-0.04f, 0.8f}, {0.48f, 0.45f}, 0.1f);
            return unite(headNote, unite(stem, flag));
        }
        case UiShape::Shield: {
            // A flat top over two arcs that meet in a point below.
            const float top = box(p, {0.0f, 0.45f}, {0.72f, 0.35f}, 0.06f);
            // Both arcs are 1.0544 - 0.3344 = 0.72 from the middle at y = 0.1, the half width of
            // the top, so the sides join without a step. They meet on the centre line at about y =
            // -0.9.
            const float arcs =
                intersect(circle(p, {0.3344f, 0.1f}, 1.0544f), circle(p, {-0.3344f, 0.1f}, 1.0544f));
            return unite(top, intersect(arcs, p.y - 0.2f));
        }
        case UiShape::Restart:
            return restart(p);
        case UiShape::Plus:
            return unite(segment(p, {-0.65f, 0.0f}, {0.65f, 0.0f}, 0.15f),
                         segment(p, {0.0f, -0.65f}, {0.0f, 0.65f}, 0.15f));
        case UiShape::Arrow:
            return polyline(p, {{-0.2f, 0.62f}, {0.42f, 0.0f}, {-0.2f, -0.62f}}, 0.14f);
        case UiShape::Vibrate: {
            const float phone =
                subtract(box(p, {0, 0}, {0.36f, 0.68f}, 0.1f), box(p, {0, 0.02f}, {0.24f, 0.5f}, 0.03f));
            float waves = 1e9f;
            for (float side : {-1.0f, 1.0f}) {
                waves = unite(waves, segment(p, {side * 0.58f, -0.32f}, {side * 0.58f, 0.32f}, 0.07f));
                waves = unite(waves, segment(p, {side * 0.8f, -0.18f}, {side * 0.8f, 0.18f}, 0.07f));
            }
            return unite(phone, waves);
        }
        case UiShape::Gem:
            return polygon(p, {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.88f, 0.12f}, {0.0f, -0.82f}, {-0.88f, 0.12f}});
        case UiShape::Balloon: {
            // An egg-shaped body (a circle squeezed across), its knot and a wavy string.
            const vec2 q = (p - vec2(0.0f, 0.26f)) * vec2(1.0f / 0.56f, 1.0f / 0.66f);
            // The length is measured in squeezed space, where the outline is 1; multiplying by the
            // smaller half axis brings it back to icon units without overstating the distance. It
            // is exact sideways and too small up and down.
            const float body = (glm::length(q) - 1.0f) * 0.56f;
            const float knot = polygon(p, {{-0.13f, -0.5f}, {0.13f, -0.5f}, {0.0f, -0.36f}});
            const float string = polyline(p, {{0.0f, -0.5f}, {0.1f, -0.7f}, {-0.06f, -0.95f}}, 0.045f);
            return unite(unite(body, knot), string);
        }
        default:
            return 1.0f;  // not an icon
    }
}

void IconShapes::bakeAtlas(std::vector<uint8_t>& out) {
    const int width = atlasWidth(), height = atlasHeight();
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int i = 0; i < UiShapes::ICON_COUNT; ++i) {
        const auto icon = static_cast<UiShape>(UiShapes::FIRST_ICON + i);
        // Cells fill row by row: icon 10 goes to column 2, row 1, with its corner at pixel (256,
        // 128).
        const int cx = (i % COLUMNS) * CELL, cy = (i / COLUMNS) * CELL;
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                // Pixel centres; row 0 is the top of the icon.
                const vec2 p((static_cast<float>(x) + 0.5f) / CELL * 2.0f * EXTENT - EXTENT,
                             EXTENT - (static_cast<float>(y) + 0.5f) / CELL * 2.0f * EXTENT);
                // The outline lands on 0.5, stored as 128; 0.25 units inside gives 255 and 0.25
                // outside gives 0, and anything beyond is clamped.
                const float v = 0.5f - distance(icon, p) / (2.0f * RANGE);
                out[static_cast<size_t>(cy + y) * static_cast<size_t>(width) + static_cast<size_t>(cx + x)] =
                    static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
        }
    }
}

// The index counts from the first icon, not from the first UiShape. Icon 10 spans u from 256 /
// 1024 = 0.25 to 384 / 1024 = 0.375.
glm::vec4 IconShapes::cellUv(int iconIndex) {
    const float w = static_cast<float>(atlasWidth()), h = static_cast<float>(atlasHeight());
    const float x = static_cast<float>((iconIndex % COLUMNS) * CELL),
                y = static_cast<float>((iconIndex / COLUMNS) * CELL);
    return {x / w, y / h, (x + CELL) / w, (y + CELL) / h};
}

}  // namespace Engine
