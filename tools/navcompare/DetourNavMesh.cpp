/*
 * Answers nearest-point queries over a set of polygons with Detour. Building checks each polygon,
 * sorts the good ones by z, cuts them into runs that fit Detour's 16-bit vertices and adds each
 * run as one tile. A query clips its search box to the mesh bounds and lets a collector keep the
 * nearest point among the polygons Detour reports. The state sits in one Impl, which is installed
 * only once every step of a build has succeeded, so the mesh is either complete or empty, and an
 * empty one finds nothing.
 */
#include "tools/navcompare/DetourNavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace NavCompare {
using namespace Engine;
namespace {

// Detour reads this index as "none": it ends a polygon's vertex list early and marks an edge
// without a neighbour.
constexpr unsigned short NO_INDEX = 0xFFFF;
constexpr unsigned short WALKABLE_FLAG = 1;  // Detour skips polygons whose flags are 0
// Detour stores vertices as 16-bit cell counts from a tile's corner; stay a
// little below the limit so rounding never wraps.
constexpr double MAX_CELLS = 65000.0;
// One position's tiles are searched at once, and Detour looks at no more than
// 32 of them.
constexpr int MAX_TILES = 32;
// Vertices are not shared between polygons, so with Detour's limit of six per polygon a full tile
// holds at most 49152 of them, which 16-bit indices can still address.
constexpr int MAX_TILE_POLYGONS = 8192;

// A checked copy of an input polygon: repeated points are gone, the outline is convex and only the
// first count vertices are valid. The bounds are exact, not snapped to cells.
struct Polygon {
    std::array<glm::vec3, Engine::NavMesh::MAX_POLYGON_VERTICES> vertices{};
    int count = 0;
    int area = 0;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// A run of polygons, ordered by their nearest z, that fits in one tile.
struct Chunk {
    std::size_t first = 0;
    std::size_t count = 0;
    // A multiple of the cell size at or below the lowest z of the run. The tile's z values are
    // counted in cells from here.
    double originZ = 0.0;
    float maxZ = 0.0f;
};

// Twice the signed area of the triangle a, b, c in the x-z plane; height is ignored. For (0, 0),
// (1, 0), (0, 1) as x, z pairs it is 1, and swapping two points flips the sign.
float cross2D(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks one input polygon; on success fills out, otherwise returns why not.
std::string checkPolygon(const NavMeshPolygon& in, Polygon& out) {
    // This has to come first: a distance to a NaN vertex compares false with the threshold below,
    // so the vertex would be dropped as a repeat instead of being reported.
    for (const glm::vec3& v : in.vertices) {
        if (!finite(v)) return "has a vertex that is not a finite number";
    }
    // The area number later becomes a shift count into a 32-bit area mask and is narrowed to a
    // byte for Detour.
    if (in.area < 0 || in.area > Engine::NavMesh::MAX_AREA) {
        return fmt::format("area {} is outside 0..{}", in.area, Engine::NavMesh::MAX_AREA);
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
    if (points.size() > std::size_t(Engine::NavMesh::MAX_POLYGON_VERTICES)) {
        return fmt::format("has {} vertices; at most {} are allowed", points.size(),
                           Engine::NavMesh::MAX_POLYGON_VERTICES);
    }
    const int n = static_cast<int>(points.size());
    float twiceArea = 0.0f;
    // Sums a fan of triangles around the first point. The sign of the sum gives the winding, and
    // both windings are accepted because the convexity test multiplies by it.
    for (int i = 0; i < n; ++i) twiceArea += cross2D(points[0], points[i], points[(i + 1) % n]);
    if (std::fabs(twiceArea) <= 1e-6f) return "has no area seen from above";
    // Convex: every vertex lies on the inner side of every edge.
    const float sign = twiceArea > 0.0f ? 1.0f : -1.0f;
    // Each edge is tested against every other vertex, not just the next corner. A pentagram turns
    // the same way at all its corners and would pass the simpler test.
    for (int i = 0; i < n; ++i) {
        const glm::vec3& a = points[i];
        const glm::vec3& b = points[(i + 1) % n];
        const float edgeLength = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
        for (int k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n) continue;
            const float offset = glm::length(glm::vec2(points[k].x - a.x, points[k].z - a.z));
            // The cross product equals edge length times offset times the sine of the angle
            // between them, so this tolerance is an angle and works alike for small and large
            // polygons. Points almost in line with an edge pass.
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

// Rounds to the nearest cell: 1.237 from origin 1.0 with cells of 0.01 is 23.7 cells, stored as
// 24. The clamp keeps the cast to 16 bits in range.
unsigned short quantise(double value, double origin, double cellSize) {
    const double cells = std::round((value - origin) / cellSize);
    return static_cast<unsigned short>(std::clamp(cells, 0.0, MAX_CELLS));
}

// Expects polygons sorted by their lowest z: the first one of a run then fixes the origin, and no
// later one can start below it. A polygon that opens a run is not measured here, so the caller
// must pick cells large enough for the longest polygon.
std::vector<Chunk> splitIntoChunks(const std::vector<Polygon>& polygons, double cellSize) {
    std::vector<Chunk> chunks;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const Polygon& p = polygons[i];
        if (!chunks.empty()) {
            Chunk& c = chunks.back();
            const float maxZ = std::max(c.maxZ, p.max.z);
            // With cells of 0.01 a run may reach 64998 cells, or 649.98 units, from its origin.
            // The run grows by its farthest end so far, since a polygon that starts later may end
            // earlier.
            if ((maxZ - c.originZ) / cellSize <= MAX_CELLS - 2.0 &&
                c.count < std::size_t(MAX_TILE_POLYGONS)) {
                c.maxZ = maxZ;
                ++c.count;
                continue;
            }
        }
        chunks.push_back({i, 1, std::floor(double(p.min.z) / cellSize) * cellSize, p.max.z});
    }
    return chunks;
}

// Gives 8 for 5, keeps 8 as 8, and returns 1 for anything below 2.
int nextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) result <<= 1;
    return result;
}

// Keeps the nearest point within the radius over the polygons Detour finds in
// the search box.
class NearestPolygonSearch final : public dtPolyQuery {
public:
    // Keeps the query by reference and the point by pointer, so both must outlive the search.
    NearestPolygonSearch(const dtNavMeshQuery& query, const float* point, float radius,
                         std::uint32_t areaMask)
        : query_(query), point_(point), bestDistanceSquared_(radius * radius), areaMask_(areaMask) {}

    // Detour hands over polygons in batches and may call this several times for one query, so the
    // best result lives in members and carries over between calls.
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            const unsigned char area = polys[i]->getArea();
            // Each area owns one bit: area 3 passes only if the mask contains 8.
            if (((areaMask_ >> area) & 1u) == 0) continue;
            float closest[3];
            // For a point straight above or below a polygon Detour returns the spot at the same x
            // and z, so the distance is then purely vertical, even on a slope. Other points are
            // projected onto the outline.
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr))) continue;
            const float dx = closest[0] - point_[0];
            const float dy = closest[1] - point_[1];
            const float dz = closest[2] - point_[2];
            const float distanceSquared = dx * dx + dy * dy + dz * dz;
            // Ties keep the first polygon found, so a point on a seam always
            // gets the same answer.
            if (distanceSquared > bestDistanceSquared_ ||
                (found_ && distanceSquared == bestDistanceSquared_)) {
                continue;
            }
            found_ = true;
            bestDistanceSquared_ = distanceSquared;
            bestArea_ = area;
            std::copy(closest, closest + 3, best_);
        }
    }

    bool found() const { return found_; }
    const float* best() const { return best_; }
    float bestDistanceSquared() const { return bestDistanceSquared_; }
    unsigned char bestArea() const { return bestArea_; }

private:
    const dtNavMeshQuery& query_;
    const float* point_;
    // Starts as the squared search radius and shrinks to the squared distance of the best point.
    // While nothing is found an equal distance is still accepted, so a point exactly on the radius
    // counts.
    float bestDistanceSquared_;
    std::uint32_t areaMask_;
    bool found_ = false;
    unsigned char bestArea_ = 0;
    float best_[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace

struct DetourNavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // Left at Detour's defaults, which let through any polygon with a flag set. Choosing by area
    // is the collector's work.
    dtQueryFilter filter;
    int polygonCount = 0;
    float cellSize = 0.0f;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    // The query refers to the mesh, so it goes first. Both calls accept null, which lets a
    // half-built Impl be destroyed after a failed allocation. The mesh frees its tiles' data
    // itself.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    bool addTile(const std::vector<Polygon>& polygons, const Chunk& chunk, int layer, double originX,
                 double originY, double cell);
};

// Turns one run into a Detour tile. Polygons get their own vertices and no neighbour links, which
// is enough for finding nearest points but not for paths across edges. Each tile needs its own
// layer number, because all of them sit at the same grid position and Detour refuses a second tile
// with the same position and layer.
bool DetourNavMesh::Impl::addTile(const std::vector<Polygon>& polygons, const Chunk& chunk, int layer,
                                  double originX, double originY, double cell) {
    constexpr int NVP = Engine::NavMesh::MAX_POLYGON_VERTICES;
    std::vector<unsigned short> verts;
    // Each polygon takes two groups of NVP entries: vertex indices, then the neighbour across each
    // edge. Only the used indices are overwritten below; the rest must stay NO_INDEX.
    std::vector<unsigned short> polys(chunk.count * NVP * 2, NO_INDEX);
    std::vector<unsigned short> flags(chunk.count, WALKABLE_FLAG);
    std::vector<unsigned char> areas;
    std::vector<unsigned int> detailMeshes;
    std::vector<float> detailVerts;
    std::vector<unsigned char> detailTris;
    glm::vec3 max(std::numeric_limits<float>::lowest());

    for (std::size_t i = 0; i < chunk.count; ++i) {
        const Polygon& p = polygons[chunk.first + i];
        const auto firstVertex = static_cast<unsigned short>(verts.size() / 3);
        const auto detailBase = static_cast<unsigned int>(detailVerts.size() / 3);
        const auto triangleBase = static_cast<unsigned int>(detailTris.size() / 4);
        for (int v = 0; v < p.count; ++v) {
            const glm::vec3& w = p.vertices[v];
            verts.push_back(quantise(w.x, originX, cell));
            verts.push_back(quantise(w.y, originY, cell));
            verts.push_back(quantise(w.z, chunk.originZ, cell));
            polys[i * NVP * 2 + v] = static_cast<unsigned short>(firstVertex + v);
            max = glm::max(max, w);
        }
        // The detail mesh repeats the outline at full precision (Detour skips
        // the first copy) and fans it into triangles, so heights and edges come
        // from the exact vertices instead of the snapped ones.
        for (int copy = 0; copy < 2; ++copy) {
            for (int v = 0; v < p.count; ++v) {
                detailVerts.insert(detailVerts.end(), {p.vertices[v].x, p.vertices[v].y, p.vertices[v].z});
            }
        }
        const auto n = static_cast<unsigned char>(p.count);
        // Indices below n would mean the snapped outline, so the fan uses n and up, the exact
        // copy. A quad gives the triangles (4, 5, 6) and (4, 6, 7).
        for (int j = 2; j < p.count; ++j) {
            // Two bits describe each triangle edge. For a quad the flags are 5 and then 20, which
            // leaves the shared diagonal unmarked; Detour projects outside points onto marked
            // edges only, so a marked diagonal could attract them.
            unsigned char edges = DT_DETAIL_EDGE_BOUNDARY << 2;           // (j-1, j) is always on the outline
            if (j == 2) edges |= DT_DETAIL_EDGE_BOUNDARY;                 // (0, 1)
            if (j == p.count - 1) edges |= DT_DETAIL_EDGE_BOUNDARY << 4;  // (j, 0)
            detailTris.insert(detailTris.end(), {n, static_cast<unsigned char>(n + j - 1),
                                                 static_cast<unsigned char>(n + j), edges});
        }
        // Per polygon: first detail vertex, vertex count, first triangle, triangle count. A quad
        // has 8 vertices, both copies included, and 2 triangles.
        detailMeshes.insert(detailMeshes.end(),
                            {detailBase, 2u * n, triangleBase, static_cast<unsigned int>(p.count - 2)});
        areas.push_back(static_cast<unsigned char>(p.area));
    }

    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = static_cast<int>(verts.size() / 3);
    params.polys = polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = static_cast<int>(chunk.count);
    params.nvp = NVP;
    params.detailMeshes = detailMeshes.data();
    params.detailVerts = detailVerts.data();
    params.detailVertsCount = static_cast<int>(detailVerts.size() / 3);
    params.detailTris = detailTris.data();
    params.detailTriCount = static_cast<int>(detailTris.size() / 4);
    params.tileLayer = layer;
    params.bmin[0] = static_cast<float>(originX);
    params.bmin[1] = static_cast<float>(originY);
    params.bmin[2] = static_cast<float>(chunk.originZ);
    const auto c = static_cast<float>(cell);
    // Snapping can push a vertex up to half a cell past its exact place, so the upper bounds get a
    // cell of slack.
    params.bmax[0] = max.x + c;
    params.bmax[1] = max.y + c;
    params.bmax[2] = max.z + c;
    params.walkableHeight = 2.0f;
    params.walkableRadius = 0.0f;
    params.walkableClimb = 0.1f;
    params.cs = c;
    params.ch = c;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    // With this flag the mesh owns the data once the tile is added. If adding fails the data still
    // belongs to this function, which has to free it.
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}

DetourNavMesh::DetourNavMesh() = default;
DetourNavMesh::~DetourNavMesh() = default;

void DetourNavMesh::clear() {
    impl_.reset();
}

bool DetourNavMesh::empty() const {
    return !impl_;
}

int DetourNavMesh::polygonCount() const {
    return impl_ ? impl_->polygonCount : 0;
}

float DetourNavMesh::cellSize() const {
    return impl_ ? impl_->cellSize : 0.0f;
}

// Drops the previous mesh first, even if the new build then fails. A false result can still leave
// a usable mesh: rejected polygons are logged and left out while the others are built. Use empty()
// to tell the two cases apart.
bool DetourNavMesh::build(std::span<const NavMeshPolygon> input, const NavMeshBuildSettings& settings) {
    clear();
    const std::string name(settings.name);
    bool allAccepted = true;

    std::vector<Polygon> polygons;
    polygons.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        Polygon p;
        const std::string problem = checkPolygon(input[i], p);
        if (!problem.empty()) {
            Log::error(fmt::format("Nav mesh '{}': polygon {} {}; left out", name, i, problem));
            allAccepted = false;
            continue;
        }
        polygons.push_back(p);
    }
    if (polygons.empty()) {
        Log::error(fmt::format("Nav mesh '{}': no walkable polygon; the mesh is empty", name));
        return false;
    }
    // Splitting relies on this order. The stable sort keeps polygons with equal z in input order,
    // so the same input gives the same tiles.
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](const Polygon& a, const Polygon& b) { return a.min.z < b.min.z; });

    glm::vec3 lo = polygons[0].min;
    glm::vec3 hi = polygons[0].max;
    float longestPolygon = 0.0f;
    for (const Polygon& p : polygons) {
        lo = glm::min(lo, p.min);
        hi = glm::max(hi, p.max);
        longestPolygon = std::max(longestPolygon, p.max.z - p.min.z);
    }

    double cell = 0.01;  // the grid the game used
    if (!std::isfinite(cell) || cell <= 0.0) {
        Log::error(fmt::format("Nav mesh '{}': cell size {} must be positive; using 0.01", name, cell));
        cell = 0.01;
    }
    const double requested = cell;
    // Tiles are cut along z; across and up, one tile spans the whole level.
    const double widest = std::max({double(hi.x - lo.x), double(hi.y - lo.y), double(longestPolygon)});
    // Only the longest single polygon counts along z, since tiles are cut there. A level 1300 wide
    // needs 1300 / 64996, so its cells grow from 0.01 to about 0.02. The four spare cells leave
    // room for the origin being rounded down and the bounds being padded.
    cell = std::max(cell, widest / (MAX_CELLS - 4.0));
    std::vector<Chunk> chunks = splitIntoChunks(polygons, cell);
    while (chunks.size() > std::size_t(MAX_TILES)) {
        cell *= 2.0;
        chunks = splitIntoChunks(polygons, cell);
    }
    if (cell > requested) {
        Log::warning(
            fmt::format("Nav mesh '{}': cell size raised from {} to {:.4f} to fit the level's extent", name,
                        requested, cell));
    }

    auto impl = std::make_unique<Impl>();
    impl->cellSize = static_cast<float>(cell);
    impl->boundsMin = lo;
    impl->boundsMax = hi;
    // Rounding down to a whole cell keeps offsets from the origin from going negative: with cells
    // of 0.01, -1.234 gives -1.24.
    const double originX = std::floor(double(lo.x) / cell) * cell;
    const double originY = std::floor(double(lo.y) / cell) * cell;

    std::size_t mostPolygons = 0;
    for (const Chunk& c : chunks) mostPolygons = std::max(mostPolygons, c.count);
    dtNavMeshParams meshParams{};
    // All tiles share the one grid cell, as layers: a polygon may reach past
    // the z range its tile starts in, and a grid lookup would miss it there.
    meshParams.orig[0] = static_cast<float>(originX) - 1.0f;
    meshParams.orig[1] = static_cast<float>(originY);
    meshParams.orig[2] = lo.z - 1.0f;
    // A margin of one unit on each side keeps the whole level inside grid cell 0. For x from 0 to
    // 10 the grid starts at -1 and is 12 wide, so the ends fall at 1/12 and 11/12.
    meshParams.tileWidth = (hi.x - lo.x) + 2.0f;
    meshParams.tileHeight = (hi.z - lo.z) + 2.0f;
    // Detour packs tile and polygon numbers into one reference. In 32-bit references, 32 tiles and
    // 8192 polygons take 5 + 13 bits and leave 14 for the salt, of which Detour demands at least
    // 10.
    meshParams.maxTiles = nextPowerOfTwo(static_cast<int>(chunks.size()));
    meshParams.maxPolys = nextPowerOfTwo(static_cast<int>(mostPolygons));

    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    bool built = impl->mesh && impl->query && dtStatusSucceed(impl->mesh->init(&meshParams));
    for (std::size_t i = 0; built && i < chunks.size(); ++i) {
        built = impl->addTile(polygons, chunks[i], static_cast<int>(i), originX, originY, cell);
    }
    // The node pool serves path searches; sampling positions uses none of it, so it can be small.
    built = built && dtStatusSucceed(impl->query->init(impl->mesh, 64));
    if (!built) {
        Log::error(fmt::format("Nav mesh '{}': Detour could not build the mesh from {} polygons", name,
                               polygons.size()));
        return false;
    }
    impl->polygonCount = static_cast<int>(polygons.size());
    impl_ = std::move(impl);
    return allAccepted;
}

// Writes hit only when it returns true. An empty mesh, an empty mask, a negative radius or a
// number that is not finite finds nothing.
bool DetourNavMesh::samplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask,
                                   NavMeshHit& hit) const {
    if (!impl_ || areaMask == 0 || !finite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f)
        return false;
    // Search only the part of the box around the point that meets the mesh:
    // Detour finds tiles by dividing coordinates, which must stay in range.
    const glm::vec3 lo = glm::max(point - glm::vec3(maxDistance), impl_->boundsMin);
    const glm::vec3 hi = glm::min(point + glm::vec3(maxDistance), impl_->boundsMax);
    // The box misses the mesh on some axis: with bounds from 0 to 10, a point at 12 with radius 1
    // gives 11 > 10. With radius 3 the range is 9 to 10.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    const glm::vec3 center = (lo + hi) * 0.5f;
    const glm::vec3 halfExtents = (hi - lo) * 0.5f;

    // Distances are measured from the original point, not from the centre of the clipped box. The
    // collector's radius also discards polygons that only reach the corners of the box.
    const float p[3] = {point.x, point.y, point.z};
    NearestPolygonSearch search(*impl_->query, p, maxDistance, areaMask);
    const float c[3] = {center.x, center.y, center.z};
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    impl_->query->queryPolygons(c, e, &impl_->filter, &search);
    if (!search.found()) return false;
    hit.position = glm::vec3(search.best()[0], search.best()[1], search.best()[2]);
    hit.distance = std::sqrt(search.bestDistanceSquared());
    hit.mask = 1u << search.bestArea();
    return true;
}

}  // namespace NavCompare
