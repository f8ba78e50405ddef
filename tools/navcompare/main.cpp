// Plays the fifteen levels with the autoplay bot and answers every navigation
// query of the run twice: with the game's own mesh and with the Detour mesh it
// replaced, built from the same polygons. Prints how far the answers differ.
// The two NavMesh entry points are wrapped at link time (--wrap), so the game
// runs unchanged.
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tools/navcompare/DetourNavMesh.h"

#include <glm/glm.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using Engine::NavMesh;
using Engine::NavMeshBuildSettings;
using Engine::NavMeshHit;
using Engine::NavMeshPolygon;

namespace {

// One Detour mesh per game mesh, keyed by address. Building replaces the entry, so a new mesh at a
// reused address does not keep an old partner.
std::map<const NavMesh*, std::unique_ptr<NavCompare::DetourNavMesh>> g_detour;

// Every counted query falls into exactly one of the four found or not found counts. The mask and 1
// mm counts are parts of bothFound.
struct Tally {
    long long queries = 0, bothFound = 0, neitherFound = 0, onlyOurs = 0, onlyDetour = 0, maskDiffers = 0;
    long long over1mm = 0;
    double largestDifference = 0.0, largestMissDistance = 0.0;
} g_tally;

}  // namespace

// The mangled names of NavMesh::build and NavMesh::samplePosition under the Itanium C++ ABI. They
// encode the parameter types, so a changed signature needs a new name here and in the linker's
// wrap options.
#define BUILD_SYMBOL _ZN6Engine7NavMesh5buildESt4spanIKNS_14NavMeshPolygonELm18446744073709551615EERKNS_20NavMeshBuildSettingsE
#define SAMPLE_SYMBOL _ZNK6Engine7NavMesh14samplePositionERKN3glm3vecILi3EfLNS1_9qualifierE0EEEfjRNS_10NavMeshHitE
#define CAT(a, b) a##b
// CAT needs this extra step: ## pastes its operands unexpanded, while an argument passed through
// WRAP or REAL is replaced by the mangled name first.
#define WRAP(s) CAT(__wrap_, s)
#define REAL(s) CAT(__real_, s)

extern "C" {
// These stand for member functions, so the object comes first as an explicit pointer, where the
// ABI passes this.
bool REAL(BUILD_SYMBOL)(NavMesh* self, std::span<const NavMeshPolygon> polygons, const NavMeshBuildSettings& s);
bool REAL(SAMPLE_SYMBOL)(const NavMesh* self, const glm::vec3& point, float radius, std::uint32_t mask,
                         NavMeshHit& hit);

bool WRAP(BUILD_SYMBOL)(NavMesh* self, std::span<const NavMeshPolygon> polygons, const NavMeshBuildSettings& s) {
    auto& detour = g_detour[self];
    detour = std::make_unique<NavCompare::DetourNavMesh>();
    detour->build(polygons, s);
    return REAL(BUILD_SYMBOL)(self, polygons, s);
}

bool WRAP(SAMPLE_SYMBOL)(const NavMesh* self, const glm::vec3& point, float radius, std::uint32_t mask,
                         NavMeshHit& hit) {
    // The game's answer is computed into the caller's hit and returned unchanged; Detour's goes
    // into a separate one and only feeds the tally.
    const bool ours = REAL(SAMPLE_SYMBOL)(self, point, radius, mask, hit);
    auto it = g_detour.find(self);
    if (it == g_detour.end() || self->empty()) return ours;
    NavMeshHit other;
    const bool detour = it->second->samplePosition(point, radius, mask, other);
    Tally& t = g_tally;
    ++t.queries;
    if (ours && detour) {
        ++t.bothFound;
        const double d = glm::length(hit.position - other.position);
        if (d > 1e-3) ++t.over1mm;
        t.largestDifference = std::max(t.largestDifference, d);
        if (hit.mask != other.mask) ++t.maskDiffers;
    } else if (!ours && !detour) {
        ++t.neitherFound;
    } else {
        // Found by one only: how near the radius the found point was.
        const double distance = ours ? hit.distance : other.distance;
        // With radius 2 and a point found at 1.9995 this is 0.0005. A tiny value means the two
        // disagree only at the rim of the search.
        t.largestMissDistance = std::max(t.largestMissDistance, double(radius) - distance);
        ++(ours ? t.onlyOurs : t.onlyDetour);
    }
    return ours;
}
}

int main() {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "skyling-navcompare";
    // Starts from an empty directory, so data left by an earlier run cannot influence this one.
    std::filesystem::remove_all(data);
    RunOptions options;
    options.headless = true;
    options.bot = true;
    options.levels = 15;
    options.seed = 1;
    options.dataDir = data.string();
    Engine::Log::setEcho(false);
    GameSession session(options);
    std::string message;
    if (session.start(message) != EXIT_OK) {
        std::fprintf(stderr, "navcompare: %s\n", message.c_str());
        return 1;
    }
    const int status = runHeadless(session);
    const Tally& t = g_tally;
    std::printf("queries %lld: both found %lld, neither %lld, only ours %lld, only Detour %lld\n", t.queries,
                t.bothFound, t.neitherFound, t.onlyOurs, t.onlyDetour);
    std::printf("found by both: largest position difference %.6f, over 1 mm %lld, other area %lld\n",
                t.largestDifference, t.over1mm, t.maskDiffers);
    if (t.onlyOurs + t.onlyDetour > 0)
        std::printf("found by one only: at most %.6f inside the radius\n", t.largestMissDistance);
    std::filesystem::remove_all(data);
    // Succeeds only if the run ended well, both meshes found the same queries and no position
    // differed by more than 1 mm. Differing areas are printed but do not fail it.
    return status == EXIT_OK && t.onlyOurs + t.onlyDetour == 0 && t.over1mm == 0 ? 0 : 1;
}
