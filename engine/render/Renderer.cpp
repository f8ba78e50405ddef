/*
 * Draws a RenderList as seen through a RenderView, with instanced GL draws. Each render call culls
 * and sorts the meshes, uploads their instance data once, then draws opaque meshes, sky, blob
 * shadows, blended meshes, lines and particles in that order, because each later pass relies on
 * the depth or colour left by the earlier ones. Impl owns the GL objects and the scratch arrays,
 * which are reused between calls. A call's counts stay in stats until the next render or endFrame
 * adds them to the frame's total. The GL context must be current throughout, including
 * destruction.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/CameraMatrices.h"
#include "engine/render/GlProgram.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RendererShaders.h"

namespace Engine {
namespace {

// Floats per mesh instance: three rows of the world matrix, colour, params, finish.
constexpr int INSTANCE_FLOATS = 21;
// World position and radius fill the first attribute, strength is the second; drawShadows sets its
// pointers to match.
constexpr int SHADOW_FLOATS = 5;
// Three attributes of four floats: position and size, colour, then rotation, shape, additive and
// an unused 0.
constexpr int PARTICLE_FLOATS = 12;
// Thinnest solid core of a line, in pixels; a soft half pixel lies on each side.
constexpr float MIN_LINE_PIXELS = 1.0f;
// A line thinner than one pixel fades a little instead of looking as heavy as a thicker one.
constexpr float MIN_THIN_LINE_ALPHA = 0.6f;
// Round shapes smaller than this on screen (diameter, pixels) use the simple mesh.
constexpr float DETAILED_MESH_PIXELS = 48.0f;
// Mesh detail levels: detailed, simple.
constexpr int DETAIL_LEVELS = 2;
// Bits of the batch part of a sort key, low to high: mirrored, detail level, mesh kind (3),
// finish (3; plain ones last), blended.
constexpr int FINISH_BATCH_SHIFT = 5;
constexpr int BLENDED_BATCH_BIT = 8;

// Uploaded as it lies in memory. Impl::build ties the fields to attributes 0 to 2 by offset, so a
// change of a field's type needs a change there.
struct LineVertex {
    glm::vec3 position;
    glm::vec2 across;  // signed pixels from the centre line, half core width in pixels
    glm::u8vec4 colour;
};

// One detail level of one mesh kind. It stays all zero for the simple level of shapes that are not
// round, which sortMeshes does not select.
struct MeshBuffers {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // Distance of the farthest vertex from the mesh's own origin, before any instance scale.
    float boundingRadius = 0.0f;
};

// An instance to draw, in draw order.
struct SortEntry {
    // The batch sits in the upper 32 bits and the depth in the lower 32, so one integer comparison
    // groups instances by GL state first and orders them by depth within a group.
    uint64_t key;
    uint32_t index;
};

// A buffer refilled every frame; it grows and never shrinks.
struct StreamBuffer {
    GLuint buffer = 0;
    GLsizeiptr capacity = 0;

    // Leaves the buffer bound to `target`, which the attribute pointers set after an upload depend
    // on. For an index buffer the binding belongs to the bound vertex array, so the right one has
    // to be bound before the call.
    void upload(GLenum target, const void* data, GLsizeiptr bytes) {
        glBindBuffer(target, buffer);
        // At least doubling keeps regrowth rare: from 1000 bytes, a request for 1001 gives 2000
        // and one for 5000 gives 5000.
        if (bytes > capacity) capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
        // Orphan last frame's storage so that the driver does not wait for it.
        glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
        if (bytes > 0) glBufferSubData(target, 0, bytes, data);
    }
};

// Depth as an unsigned key that sorts like the float.
uint32_t sortableDepth(float depth) {
    uint32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof bits);  // std::bit_cast is missing from the browser build's libc++
    // The bits of positive floats already rise with the value, so they only move above the
    // negatives. Negative ones rise with the magnitude, so all their bits are flipped: -2 becomes
    // 0x3FFFFFFF, -1 becomes 0x407FFFFF and 1 becomes 0xBF800000.
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

glm::u8vec4 toBytes(const glm::vec4& colour) {
    // The conversion to bytes truncates, so the added half rounds to the nearest: 0.5 gives 128,
    // and 1.0 gives 255.5, which ends as 255. Clamping first keeps the result within a byte.
    const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

void setUniform(GLint location, const glm::vec3& v) {
    glUniform3fv(location, 1, glm::value_ptr(v));
}

}  // namespace

struct Renderer::Impl {
    GlProgram meshProgram, skyProgram, shadowProgram, lineProgram;
    // By ParticleShape.
    std::array<GlProgram, PARTICLE_SHAPE_COUNT> particlePrograms;
    // Particles of shape s take the places from particleStarts[s] up to, but not including,
    // particleStarts[s + 1]; the extra last element holds the total.
    std::array<int, PARTICLE_SHAPE_COUNT + 1> particleStarts{};
    // By MeshFinish; the plain finish draws with meshProgram.
    std::array<GlProgram, MESH_FINISH_COUNT> surfacePrograms;
    // Indexed by mesh kind, then detail level: 0 is detailed, 1 simple.
    std::array<std::array<MeshBuffers, DETAIL_LEVELS>, MESH_KIND_COUNT> meshes{};
    // The sky draws without vertex attributes, but a core desktop context still wants a vertex
    // array bound, hence emptyVao.
    GLuint emptyVao = 0, shadowVao = 0, particleVao = 0, lineVao = 0;
    StreamBuffer instanceBuffer, shadowBuffer, particleBuffer, lineVertexBuffer, lineIndexBuffer;

    // Per-frame scratch, kept between frames.
    std::vector<SortEntry> entries;
    // Follows the order of `entries`, so a position in `entries` is also the instance's position
    // in the buffer.
    std::vector<float> instanceData;
    std::vector<float> shadowData;
    std::vector<float> particleData;
    std::vector<LineVertex> lineVertices;
    std::vector<uint32_t> lineIndices;

    // Counts of the latest render call only; render resets them at its start.
    RenderStats stats;
    // Every pass of the frame so far, and of the last frame ended.
    RenderStats frameSoFar, lastFrame;
    // Set while `stats` holds a pass that frameSoFar lacks. It keeps a pass from being added twice
    // when endFrame and then the next render both call countPass.
    bool passUncounted = false;
    // Kept for readPixels, which has no view of its own to take a size from. Drawing into a render
    // texture changes it too.
    glm::ivec2 lastTargetSize{0};

    void countPass() {
        if (!passUncounted) return;
        frameSoFar.drawCalls += stats.drawCalls;
        frameSoFar.meshInstancesDrawn += stats.meshInstancesDrawn;
        frameSoFar.meshInstancesCulled += stats.meshInstancesCulled;
        frameSoFar.triangles += stats.triangles;
        frameSoFar.lineSegments += stats.lineSegments;
        frameSoFar.particles += stats.particles;
        frameSoFar.shadows += stats.shadows;
        passUncounted = false;
    }

    // Ends of the last two frames (see Renderer::endFrame).
    std::array<GLsync, 2> frameFences{};

    // Also runs after a build that stopped halfway: names not yet generated are 0, which GL's
    // delete calls ignore.
    ~Impl() {
        for (auto& levels : meshes) {
            for (auto& m : levels) {
                glDeleteVertexArrays(1, &m.vao);
                glDeleteBuffers(1, &m.vertexBuffer);
                glDeleteBuffers(1, &m.indexBuffer);
            }
        }
        const GLuint vaos[] = {emptyVao, shadowVao, particleVao, lineVao};
        glDeleteVertexArrays(4, vaos);
        const GLuint buffers[] = {instanceBuffer.buffer, shadowBuffer.buffer, particleBuffer.buffer,
                                  lineVertexBuffer.buffer, lineIndexBuffer.buffer};
        glDeleteBuffers(5, buffers);
        for (GLsync fence : frameFences) {
            if (fence) glDeleteSync(fence);
        }
    }

    // One of a family of programs: `fragment` with `macro` defined to `value`.
    static bool buildVariant(GlProgram& program, const char* name, const char* macro, int value,
                             const char* vertex, const char* fragment, std::string& error) {
        // GLSL wants #version ahead of everything else, so the header is put together here and
        // `fragment` must not bring a #version line itself. For finish 2 the third line reads
        // "#define FINISH 2".
        const std::string source = std::string("#version 300 es\nprecision highp float;\n#define ") + macro +
                                   " " + std::to_string(value) + "\n" + fragment;
        return program.build(std::string(name) + " " + std::to_string(value), vertex, source.c_str(), error);
    }

    // Programs come first, then buffers and vertex arrays; the first failure ends the build with
    // its text in `error`, and the destructor frees what was made.
    bool build(std::string& error) {
        // Starts at 1, so surfacePrograms[0] stays unbuilt; drawMeshes takes meshProgram for plain
        // instances instead.
        for (int finish = 1; finish < MESH_FINISH_COUNT; ++finish)
            if (!buildVariant(surfacePrograms[static_cast<size_t>(finish)], "surface", "FINISH", finish,
                              RendererShaders::SURFACE_VERTEX, RendererShaders::SURFACE_FRAGMENT, error))
                return false;
        if (!meshProgram.build("mesh", RendererShaders::MESH_VERTEX, RendererShaders::MESH_FRAGMENT, error) ||
            !skyProgram.build("sky", RendererShaders::SKY_VERTEX, RendererShaders::SKY_FRAGMENT, error) ||
            !shadowProgram.build("shadow", RendererShaders::SHADOW_VERTEX, RendererShaders::SHADOW_FRAGMENT,
                                 error) ||
            !lineProgram.build("line", RendererShaders::LINE_VERTEX, RendererShaders::LINE_FRAGMENT, error)) {
            return false;
        }
        for (int shape = 0; shape < PARTICLE_SHAPE_COUNT; ++shape)
            if (!buildVariant(particlePrograms[static_cast<size_t>(shape)], "particle", "SHAPE", shape,
                              RendererShaders::PARTICLE_VERTEX, RendererShaders::PARTICLE_FRAGMENT, error))
                return false;
        glGenBuffers(1, &instanceBuffer.buffer);
        glGenBuffers(1, &shadowBuffer.buffer);
        glGenBuffers(1, &particleBuffer.buffer);
        glGenBuffers(1, &lineVertexBuffer.buffer);
        glGenBuffers(1, &lineIndexBuffer.buffer);
        for (int kind = 0; kind < MESH_KIND_COUNT; ++kind) {
            const auto k = static_cast<MeshKind>(kind);
            buildMesh(meshes[kind][0], k, PrimitiveMeshes::DETAILED_SEGMENTS);
            // Shapes without a simple version draw the detailed one.
            if (PrimitiveMeshes::isRound(k)) buildMesh(meshes[kind][1], k, PrimitiveMeshes::SIMPLE_SEGMENTS);
        }

        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &shadowVao);
        glBindVertexArray(shadowVao);
        // A divisor of 1 advances the attributes once per shadow, not per vertex. The pointers are
        // set in drawShadows, when the filled buffer is bound.
        for (GLuint a = 0; a < 2; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }

        glGenVertexArrays(1, &particleVao);
        glBindVertexArray(particleVao);
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }

        glGenVertexArrays(1, &lineVao);
        glBindVertexArray(lineVao);
        // Line pointers can be recorded once, because each upload refills the same buffer from
        // offset 0. The vertex array remembers the index buffer binding as well.
        glBindBuffer(GL_ARRAY_BUFFER, lineVertexBuffer.buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineIndexBuffer.buffer);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                              reinterpret_cast<const void*>(offsetof(LineVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                              reinterpret_cast<const void*>(offsetof(LineVertex, across)));
        // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LineVertex),
                              reinterpret_cast<const void*>(offsetof(LineVertex, colour)));
        glBindVertexArray(0);

        // GL holds an error until it is asked for, so one query covers all the object creation
        // above.
        const GLenum glError = glGetError();
        if (glError != GL_NO_ERROR) {
            error = "GL error " + std::to_string(glError) + " while creating the renderer's buffers";
            return false;
        }
        return true;
    }

    // Fills one detail level. The radius is measured from the mesh's origin, since sortMeshes
    // centres the bounding sphere on the instance's translation. Indices are 16 bits wide, as the
    // GL_UNSIGNED_SHORT in drawMeshes expects.
    static void buildMesh(MeshBuffers& m, MeshKind kind, int segments) {
        const MeshData data = PrimitiveMeshes::build(kind, segments);
        for (const auto& v : data.vertices)
            m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // Attributes 2 to 7 carry the 21 instance floats as five groups of four and a single one.
        // Their pointers are left to drawMeshes, because they move with each run of instances.
        for (GLuint a = 2; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }

    // Per-view values shared by the passes.
    struct Frame {
        glm::mat4 viewProjection;
        glm::vec3 cameraPosition, forward, right, up;
        // Each plane has its inward normal in xyz and its offset in w, so a point inside the view
        // gives dot(xyz, point) + w >= 0.
        std::array<glm::vec4, 6> planes;
        float tanHalfFov, viewportHeight, aspect;
        bool orthographic;
        float orthographicSize;
    };

    // Both sizes must be above zero, as the aspect ratio divides by the height; render returns
    // before this call when they are not.
    static Frame makeFrame(const RenderView& view, int viewportWidth, int viewportHeight) {
        Frame f;
        const RenderCamera& camera = view.camera;
        f.aspect = static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight);
        f.viewProjection = CameraMatrices::viewProjection(camera, f.aspect);
        // The axes below serve as unit vectors for depths and line offsets, so a quaternion that
        // has drifted from unit length must not stretch them.
        const glm::quat rotation = glm::normalize(camera.rotation);
        f.cameraPosition = camera.worldPosition;
        f.forward = rotation * glm::vec3(0, 0, 1);
        f.right = rotation * glm::vec3(1, 0, 0);
        f.up = rotation * glm::vec3(0, 1, 0);
        // Clamped because the tangent grows without bound as the field of view nears 180 degrees,
        // and is zero at 0. A field of 60 degrees gives tan(30) = 0.577.
        f.tanHalfFov = std::tan(glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f)) * 0.5f);
        f.viewportHeight = static_cast<float>(viewportHeight);
        f.orthographic = camera.orthographic;
        f.orthographicSize = camera.orthographicSize;
        // Clip planes from the rows of the matrix (x, y, z between -w and w).
        const glm::mat4 m = glm::transpose(f.viewProjection);
        // After the transpose, m[i] is row i of the matrix. A point is inside the left edge when w
        // + x >= 0, which is row 3 plus row 0; the other five follow in the same way.
        f.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        // Dividing by the normal's length turns the plane value into a distance in world units,
        // which `outside` compares with a radius.
        for (auto& p : f.planes) p /= glm::length(glm::vec3(p));
        return f;
    }

    // Tells whether a sphere lies wholly behind one of the planes. At a signed distance of -3,
    // radius 2 is outside and radius 4 is not. A sphere near a corner can be beyond the view and
    // still be kept, which costs a draw but loses nothing visible.
    static bool outside(const Frame& f, const glm::vec3& centre, float radius) {
        for (const auto& p : f.planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
        }
        return false;
    }

    void setFog(const GlProgram& program, const RenderEnvironment& env) const {
        setUniform(program.uniform("uFogColour"), env.fogColour);
        const float span = env.fogEnd - env.fogStart;
        // Sends the inverse of the span: fog from 40 to 140 gives 0.01. A span of zero or less
        // gives 0, which avoids the division and stands for no fog.
        glUniform2f(program.uniform("uFog"), env.fogStart, span > 0.0f ? 1.0f / span : 0.0f);
    }

    // The program must be in use before its uniforms are set, since glUniform calls write to the
    // current program. Callers add their own uniforms after this.
    void setCommon(const GlProgram& program, const Frame& f, const RenderEnvironment& env) const {
        program.use();
        glUniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
        setUniform(program.uniform("uCameraPos"), f.cameraPosition);
        setFog(program, env);
    }

    void render(const RenderView& view, const RenderList& list) {
        // Adds the previous pass to the frame before its counts are reset; endFrame does the same
        // for the frame's last pass.
        countPass();
        stats = {};
        passUncounted = true;
        lastTargetSize = view.targetSize;
        glm::ivec4 vp = view.viewport;
        if (vp.z <= 0 || vp.w <= 0) vp = {0, 0, view.targetSize.x, view.targetSize.y};
        if (vp.z <= 0 || vp.w <= 0) return;
        // Viewports are given from the top left; GL counts from the bottom.
        const GLint glY = view.targetSize.y - (vp.y + vp.w);
        const Frame f = makeFrame(view, vp.z, vp.w);
        const RenderEnvironment& env = view.environment;
        // With a target 720 pixels high, a viewport at y 20 and 200 high gets glY = 720 - 220 =
        // 500.
        glViewport(vp.x, glY, vp.z, vp.w);
        // glClear ignores the viewport but obeys the scissor box, so this confines the depth clear
        // to the part being drawn.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, glY, vp.z, vp.w);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Depth writes must be on before the clear, which would otherwise leave the old depth in
        // place.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        glDisable(GL_BLEND);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // The sky is drawn at the far plane, where it equals the cleared depth of 1; a strict
        // GL_LESS would reject it.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);

        // On a software rasteriser every full-screen pass costs milliseconds.
        // The sky fills what the opaque meshes leave, so the colour is not
        // cleared; and only opaque meshes write depth, so without them (a
        // camera over the scene with only particles, say) everything would
        // pass a cleared depth test: neither the clear nor the test is done.
        const size_t firstTransparent = sortMeshes(f, list);
        if (firstTransparent > 0) {
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        drawMeshes(f, env, list, 0, firstTransparent);
        // After the opaque meshes, so that covered sky pixels fail the depth test, and before the
        // shadows and blended passes, which need the finished colour beneath them.
        if (view.drawSky) drawSky(f, env);
        drawShadows(f, env, list);
        glEnable(GL_BLEND);
        // Blended things are still tested against opaque depth, but must not hide each other by
        // writing their own.
        glDepthMask(GL_FALSE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawMeshes(f, env, list, firstTransparent, entries.size());
        glDisable(GL_CULL_FACE);
        // The source colour is now added unscaled, so lines and particles must supply colour
        // already multiplied by alpha. A source with alpha 0 then leaves the background whole and
        // just adds light.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        drawLines(f, env, list);
        drawParticles(f, env, list);

        // Leave the state others expect.
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    // Culls and orders the instances; returns where the blended ones start.
    size_t sortMeshes(const Frame& f, const RenderList& list) {
        entries.clear();
        for (uint32_t i = 0; i < list.meshes.size(); ++i) {
            const MeshInstance& instance = list.meshes[i];
            const auto kind = static_cast<size_t>(instance.mesh);
            assert(kind < MESH_KIND_COUNT && "mesh instance with an unknown mesh kind");
            const glm::mat4& m = instance.worldMatrix;
            const glm::vec3 centre(m[3]);
            // The longest of the three axes sets the scale, so the sphere still encloses an
            // unevenly scaled mesh: scales of 1, 3 and 2 give 3.
            const float scale = std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                                    glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                                    glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
            const float radius = meshes[kind][0].boundingRadius * scale;
            if (outside(f, centre, radius)) {
                ++stats.meshInstancesCulled;
                continue;
            }
            // An alpha within a thousandth of 1 counts as opaque and so keeps its depth writes and
            // its front to back order.
            const bool blended = instance.colour.a < 0.999f;
            // The determinant is negative when an odd number of axes is flipped: scale (-1, 1, 1)
            // is mirrored, (-1, -1, 1) is just a rotation. Mirroring reverses the winding, so such
            // instances need their own batch.
            const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
            // Measured along the view direction, not as a straight distance. It can be negative
            // for a large mesh whose centre is behind the camera, which is why sortableDepth
            // handles both signs.
            const float depth = glm::dot(centre - f.cameraPosition, f.forward);
            // Compares the diameter with 48 pixels in world units at that depth. With a field of
            // 60 degrees and 720 pixels of height, 48 pixels span about 3.85 units at depth 50 and
            // 1.54 at depth 20, so a sphere of radius 1 is simple at 50 and detailed at 20.
            // Requiring depth > radius keeps shapes close to the camera detailed.
            const bool simple = PrimitiveMeshes::isRound(instance.mesh) && depth > radius &&
                                2.0f * radius < DETAILED_MESH_PIXELS * worldPerPixel(f, centre);
            // Opaque front to back (fewer shaded pixels), blended back to front.
            // Finished meshes first: the path's tiles cover most of what lies
            // below and beyond them, which then fails the depth test unshaded.
            const uint64_t finishOrder =
                instance.finish == MeshFinish::Plain ? 7u : uint64_t(instance.finish);
            // Kind and finish have three bits each, so kinds must stay below 8, and finishes below
            // 7, which stands for plain. An opaque, plain, detailed, unmirrored instance of kind 2
            // gives (7 << 5) | (2 << 2) = 232; the blended bit makes it 488.
            const uint64_t batch = (uint64_t(blended) << BLENDED_BATCH_BIT) |
                                   (finishOrder << FINISH_BATCH_SHIFT) | (uint64_t(kind) << 2) |
                                   (uint64_t(simple) << 1) | uint64_t(mirrored);
            const uint32_t depthKey = sortableDepth(depth);
            // Flipping the depth bits reverses the order for blended instances. Depth decides
            // within a batch only, because the batch holds the higher bits.
            entries.push_back({(batch << 32) | (blended ? ~depthKey : depthKey), i});
        }
        std::sort(entries.begin(), entries.end(),
                  [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; });

        instanceData.resize(entries.size() * INSTANCE_FLOATS);
        // The size doubles as "no blended instance found yet", and is the right answer when there
        // is none.
        size_t firstTransparent = entries.size();
        for (size_t e = 0; e < entries.size(); ++e) {
            const MeshInstance& instance = list.meshes[entries[e].index];
            // Shifting by 40 leaves just the blended bit. It is the highest bit in use, so the
            // sort has put all blended entries behind the opaque ones.
            if (firstTransparent == entries.size() && (entries[e].key >> (32 + BLENDED_BATCH_BIT)) != 0) {
                firstTransparent = e;
            }
            float* out = &instanceData[e * INSTANCE_FLOATS];
            const glm::mat4& m = instance.worldMatrix;
            for (int row = 0; row < 3; ++row) {
                // glm indexes by column first. Writing rows lets the matrix's constant bottom row
                // be left out, so 12 floats are sent instead of 16.
                for (int col = 0; col < 4; ++col) *out++ = m[col][row];
            }
            for (int c = 0; c < 4; ++c) *out++ = instance.colour[c];
            *out++ = (instance.flags & MESH_UNLIT) ? 1.0f : 0.0f;
            *out++ = instance.emission;
            *out++ = (instance.flags & MESH_SHINY) ? 1.0f : 0.0f;
            *out++ = (instance.flags & MESH_NO_FOG) ? 1.0f : 0.0f;
            *out++ = static_cast<float>(instance.finish);
        }
        instanceBuffer.upload(GL_ARRAY_BUFFER, instanceData.data(),
                              static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)));
        stats.meshInstancesDrawn = static_cast<uint32_t>(entries.size());
        return firstTransparent;
    }

    void useMeshProgram(const GlProgram& program, const Frame& f, const RenderEnvironment& env) const {
        setCommon(program, f, env);
        // sunDirection is the way the light travels, so it is negated to point at the sun. It must
        // not have zero length, which cannot be normalised.
        setUniform(program.uniform("uToSun"), -glm::normalize(env.sunDirection));
        setUniform(program.uniform("uSunColour"), env.sunColour);
        setUniform(program.uniform("uAmbientSky"), env.ambientSkyColour);
        setUniform(program.uniform("uAmbientGround"), env.ambientGroundColour);
        glUniform1f(program.uniform("uRim"), env.rimStrength);
    }

    // Draws entries begin to end - 1, with one instanced draw per run of equal batches; sorting
    // has put those next to each other. render calls it once for the opaque part and once for the
    // blended part, after setting depth and blend state for each.
    void drawMeshes(const Frame& f, const RenderEnvironment& env, const RenderList& list, size_t begin,
                    size_t end) {
        if (begin >= end) return;
        constexpr GLsizei STRIDE = INSTANCE_FLOATS * sizeof(float);
        const GlProgram* inUse = nullptr;
        size_t run = begin;
        while (run < end) {
            const uint64_t batch = entries[run].key >> 32;
            const auto finish = static_cast<size_t>((batch >> FINISH_BATCH_SHIFT) & 7u);
            // Plain instances carry 7 here, which lies past the surface programs and so selects
            // meshProgram.
            const GlProgram& program = finish < MESH_FINISH_COUNT ? surfacePrograms[finish] : meshProgram;
            if (inUse != &program) {
                useMeshProgram(program, f, env);
                inUse = &program;
            }
            // Batches 40, 40, 232 make two draws, of two instances and of one.
            size_t runEnd = run + 1;
            while (runEnd < end && (entries[runEnd].key >> 32) == batch) ++runEnd;
            // All instances of a run share kind and detail level, so the first one can choose the
            // mesh for them.
            const MeshInstance& first = list.meshes[entries[run].index];
            const auto& levels = meshes[static_cast<size_t>(first.mesh)];
            const MeshBuffers& mesh = (batch & 2u) ? levels[1] : levels[0];
            // The view mirrors z, so outward faces wind clockwise on screen;
            // a mirroring world matrix turns that back.
            glFrontFace((batch & 1u) ? GL_CCW : GL_CW);
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.buffer);
            for (GLuint a = 0; a < 6; ++a) {
                // The draw call takes no first instance, so the run's start goes into the pointers
                // instead: run 10, a = 2 gives (10 * 21 + 2 * 4) * 4 = 872 bytes.
                const size_t offset = (run * INSTANCE_FLOATS + a * 4) * sizeof(float);
                glVertexAttribPointer(2 + a, a < 5 ? 4 : 1, GL_FLOAT, GL_FALSE, STRIDE,
                                      reinterpret_cast<const void*>(offset));
            }
            const auto count = static_cast<GLsizei>(runEnd - run);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
            ++stats.drawCalls;
            stats.triangles += static_cast<uint32_t>(mesh.indexCount / 3) * static_cast<uint32_t>(count);
            run = runEnd;
        }
        glFrontFace(GL_CCW);
    }

    // At the far plane behind everything drawn so far.
    void drawSky(const Frame& f, const RenderEnvironment& env) {
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        skyProgram.use();
        // Parallel orthographic rays would all meet the sky in one direction and show a single
        // colour, so the gradient is spread as if the field of view were 60 degrees.
        const float tanHalf = f.orthographic ? std::tan(glm::radians(30.0f)) : f.tanHalfFov;
        setUniform(skyProgram.uniform("uRayForward"), f.forward);
        // Scaled so that forward plus this vector points at the middle of the view's right edge;
        // the up vector does the same for the top edge.
        setUniform(skyProgram.uniform("uRayRight"), f.right * (tanHalf * f.aspect));
        setUniform(skyProgram.uniform("uRayUp"), f.up * tanHalf);
        setUniform(skyProgram.uniform("uZenith"), env.skyZenithColour);
        setUniform(skyProgram.uniform("uHorizon"), env.skyHorizonColour);
        setUniform(skyProgram.uniform("uGround"), env.skyGroundColour);
        glUniform2i(skyProgram.uniform("uGrid"), RendererShaders::SKY_COLUMNS, RendererShaders::SKY_ROWS);
        glBindVertexArray(emptyVao);
        // Six vertices, two triangles, for each grid cell. No buffer is read, so positions have to
        // come from the vertex index.
        glDrawArrays(GL_TRIANGLES, 0, RendererShaders::SKY_COLUMNS * RendererShaders::SKY_ROWS * 6);
        ++stats.drawCalls;
        // Undoes the two changes made above, because the blended meshes later in render still need
        // culling.
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }

    void drawShadows(const Frame& f, const RenderEnvironment& env, const RenderList& list) {
        if (list.shadows.empty()) return;
        shadowData.clear();
        for (const BlobShadow& s : list.shadows) {
            shadowData.insert(shadowData.end(),
                              {s.worldPosition.x, s.worldPosition.y, s.worldPosition.z,
                               std::max(s.radius, 0.0f), std::clamp(s.strength, 0.0f, 1.0f)});
        }
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Darkens what is under it: destination * (1 - alpha).
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadows slightly towards the camera in depth, so that they win the depth test
        // against the surface they lie on instead of flickering with it.
        glPolygonOffset(-1.0f, -2.0f);
        setCommon(shadowProgram, f, env);
        glBindVertexArray(shadowVao);
        shadowBuffer.upload(GL_ARRAY_BUFFER, shadowData.data(),
                            static_cast<GLsizeiptr>(shadowData.size() * sizeof(float)));
        constexpr GLsizei STRIDE = SHADOW_FLOATS * sizeof(float);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
        // Strength follows the four floats of position and radius, at byte 16 of each 20.
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<const void*>(4 * sizeof(float)));
        // One strip per shadow; the buffer holds no corners, just one record per instance.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, RendererShaders::OCTAGON_VERTICES,
                              static_cast<GLsizei>(list.shadows.size()));
        ++stats.drawCalls;
        stats.shadows = static_cast<uint32_t>(list.shadows.size());
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }

    // World units per pixel at a point, along the screen.
    float worldPerPixel(const Frame& f, const glm::vec3& point) const {
        if (f.orthographic) return 2.0f * f.orthographicSize / f.viewportHeight;
        // The floor keeps points at or behind the camera from giving a zero or negative size,
        // which drawLines divides by. In the orthographic case above, depth plays no part: a size
        // of 5 over 720 pixels is 10 / 720 units per pixel.
        const float depth = std::max(glm::dot(point - f.cameraPosition, f.forward), 1e-3f);
        return 2.0f * depth * f.tanHalfFov / f.viewportHeight;
    }

    // Turns each strip into a ribbon facing the camera, with two vertices per point pushed out to
    // either side, and draws all strips with a single indexed call. Widths are clamped in pixels,
    // so a distant line stays visible.
    void drawLines(const Frame& f, const RenderEnvironment& env, const RenderList& list) {
        if (list.lines.empty()) return;
        lineVertices.clear();
        lineIndices.clear();
        for (const LineStrip& line : list.lines) {
            assert(line.firstPoint + line.pointCount <= list.linePoints.size() &&
                   "line strip past its points");
            if (line.pointCount < 2) continue;
            const glm::vec3* points = &list.linePoints[line.firstPoint];
            const auto base = static_cast<uint32_t>(lineVertices.size());
            // Used when the strip's first point is seen end-on and there is no earlier side to
            // keep.
            glm::vec3 lastSide = f.right;
            const float last = static_cast<float>(line.pointCount - 1);
            for (uint32_t i = 0; i < line.pointCount; ++i) {
                const float along = static_cast<float>(i) / last;
                const glm::vec3& p = points[i];
                // Runs from the previous point to the next, which turns the ribbon evenly at a
                // bend: point 1 uses points[2] - points[0]. The first and last points use their
                // single neighbour.
                const glm::vec3 tangent =
                    points[std::min(i + 1, line.pointCount - 1)] - points[i > 0 ? i - 1 : 0];
                // The side must be at right angles to the view ray. Orthographic rays are all
                // parallel to `forward`; perspective ones fan out from the camera.
                const glm::vec3 toPoint = f.orthographic ? f.forward : p - f.cameraPosition;
                glm::vec3 side = glm::cross(tangent, toPoint);
                const float sideLength = glm::length(side);
                // A segment seen end-on keeps the side of its neighbour.
                side = sideLength > 1e-7f ? side / sideLength : lastSide;
                lastSide = side;

                const float perPixel = worldPerPixel(f, p);
                // Blended by point index, not by length: a width going from 0.2 to 0 over five
                // points is 0.15 at the second, however the points are spaced.
                const float width = line.width + (line.endWidth - line.width) * along;
                const float widthPixels = std::max(width, 0.0f) / perPixel;
                const float corePixels = std::max(widthPixels, MIN_LINE_PIXELS);
                // A pixel more than the core on each side leaves room for the soft edge: a 3 pixel
                // core is drawn 2.5 pixels out from the centre.
                const float halfDrawn = corePixels * 0.5f + 1.0f;
                glm::vec4 colour = line.colour;
                colour.a += (line.endAlpha - line.colour.a) * along;
                colour.a *= std::clamp(widthPixels / corePixels, MIN_THIN_LINE_ALPHA, 1.0f);
                const glm::u8vec4 bytes = toBytes(colour);
                const glm::vec3 offset = side * (halfDrawn * perPixel);
                // The opposite signs make `across` run through 0 at the centre line when
                // interpolated over the ribbon.
                lineVertices.push_back({p - offset, {-halfDrawn, corePixels * 0.5f}, bytes});
                lineVertices.push_back({p + offset, {halfDrawn, corePixels * 0.5f}, bytes});
            }
            for (uint32_t i = 0; i + 1 < line.pointCount; ++i) {
                // Point i owns vertices base + 2i and base + 2i + 1. The first segment of a strip
                // with base 0 gives 0, 1, 2 and 1, 3, 2; the next starts at 2.
                const uint32_t v = base + i * 2;
                lineIndices.insert(lineIndices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
            }
            stats.lineSegments += line.pointCount - 1;
        }
        // Reached when no strip had two points.
        if (lineIndices.empty()) return;
        setCommon(lineProgram, f, env);
        // Must precede the uploads: binding the index buffer changes whichever vertex array is
        // bound at that moment.
        glBindVertexArray(lineVao);
        lineVertexBuffer.upload(GL_ARRAY_BUFFER, lineVertices.data(),
                                static_cast<GLsizeiptr>(lineVertices.size() * sizeof(LineVertex)));
        lineIndexBuffer.upload(GL_ELEMENT_ARRAY_BUFFER, lineIndices.data(),
                               static_cast<GLsizeiptr>(lineIndices.size() * sizeof(uint32_t)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(lineIndices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }

    // One instanced draw per shape in use, each shape's particles in the
    // list's order.
    void drawParticles(const Frame& f, const RenderEnvironment& env, const RenderList& list) {
        if (list.particles.empty()) return;
        particleStarts.fill(0);
        // Counts go one place above their shape, so that the running sum in the next line turns
        // them into starts. Counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
        // The shape is used as an index unchecked, so it must be a valid one.
        for (const Particle& p : list.particles) ++particleStarts[static_cast<size_t>(p.shape) + 1];
        for (size_t s = 1; s < particleStarts.size(); ++s) particleStarts[s] += particleStarts[s - 1];
        particleData.resize(list.particles.size() * PARTICLE_FLOATS);
        // The next free place for each shape. Filling them in list order keeps that order within a
        // shape.
        std::array<int, PARTICLE_SHAPE_COUNT> at{};
        for (size_t s = 0; s < at.size(); ++s) at[s] = particleStarts[s];
        for (const Particle& p : list.particles) {
            float* out =
                &particleData[static_cast<size_t>(at[static_cast<size_t>(p.shape)]++) * PARTICLE_FLOATS];
            const float values[PARTICLE_FLOATS] = {p.worldPosition.x,
                                                   p.worldPosition.y,
                                                   p.worldPosition.z,
                                                   p.size,
                                                   p.colour.r,
                                                   p.colour.g,
                                                   p.colour.b,
                                                   p.colour.a,
                                                   glm::radians(p.rotationDegrees),
                                                   static_cast<float>(p.shape),
                                                   std::clamp(p.additive, 0.0f, 1.0f),
                                                   0.0f};
            std::copy(std::begin(values), std::end(values), out);
        }
        glBindVertexArray(particleVao);
        // One upload serves all shapes; each draw below starts reading at its own offset.
        particleBuffer.upload(GL_ARRAY_BUFFER, particleData.data(),
                              static_cast<GLsizeiptr>(particleData.size() * sizeof(float)));
        constexpr GLsizei STRIDE = PARTICLE_FLOATS * sizeof(float);
        for (size_t shape = 0; shape < particlePrograms.size(); ++shape) {
            const int first = particleStarts[shape], count = particleStarts[shape + 1] - first;
            if (count == 0) continue;
            const GlProgram& program = particlePrograms[shape];
            setCommon(program, f, env);
            setUniform(program.uniform("uCameraRight"), f.right);
            setUniform(program.uniform("uCameraUp"), f.up);
            // In bytes: a shape whose first particle is number 2 starts at 2 * 48 = 96.
            const auto base = static_cast<uintptr_t>(first) * STRIDE;
            for (GLuint a = 0; a < 3; ++a) {
                glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, STRIDE,
                                      reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
            }
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, RendererShaders::OCTAGON_VERTICES,
                                  static_cast<GLsizei>(count));
            ++stats.drawCalls;
        }
        stats.particles = static_cast<uint32_t>(list.particles.size());
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

// Returns null when building fails, with the reason in the log and, if `error` is given, there
// too.
std::unique_ptr<Renderer> Renderer::create(std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::string message;
    if (!impl->build(message)) {
        Log::error("renderer: " + message);
        if (error) *error = message;
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::render(const RenderView& view, const RenderList& list) {
    impl_->render(view, list);
}

// Draws a small built-in scene that puts one more part of the renderer to work. Callers count
// `piece` up from 0 until it returns false. It goes through the ordinary render, so it replaces
// stats and lastTargetSize and adds to the frame's counts.
bool Renderer::prepare(int piece, glm::ivec2 targetSize) {
    RenderView view;
    view.targetSize = targetSize;
    // A single pixel at the top left, so the shaders run with hardly any filling.
    view.viewport = {0, 0, 1, 1};
    view.drawSky = false;
    RenderList list;
    MeshInstance box;
    box.mesh = MeshKind::Box;
    // The default camera sits at the origin and looks along +z, so an item at z 3 survives the
    // culling.
    box.worldMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 3.0f));
    MeshInstance glass = box;
    // Below the 0.999 limit in sortMeshes, so this box takes the blended pass.
    glass.colour.a = 0.5f;
    const glm::vec3 line[] = {{-1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 2.0f}};
    Particle square{{0.0f, 0.0f, 2.0f}, 1.0f};
    square.shape = ParticleShape::Square;
    Particle coin = square;
    coin.shape = ParticleShape::Coin;
    // As a level's cameras draw: the scene (depth tested), then one over it
    // with only particles (untested).
    switch (piece) {
        case 0:
            list.addMesh(box);
            break;
        case 1:
            list.addMesh(box);
            view.drawSky = true;
            break;
        case 2:
            list.addMesh(box);
            list.addShadow({{0.0f, 0.0f, 2.0f}, 1.0f, 0.5f});
            break;
        case 3:
            list.addMesh(box);
            list.addMesh(glass);
            break;
        case 4:
            list.addMesh(box);
            list.addLine(line, 0.1f, glm::vec4(1.0f));
            break;
        case 5:
            list.addMesh(box);
            list.addParticle({{0.0f, 0.0f, 2.0f}, 1.0f});
            list.addParticle(square);
            list.addParticle(coin);
            break;
        case 6:
            list.addParticle({{0.0f, 0.0f, 2.0f}, 1.0f});
            break;
        default:
            // Then each finish's program.
            if (piece >= 6 + MESH_FINISH_COUNT) return false;
            // Piece 7 is finish 1, as case 6 above takes the number that would be finish 0. With
            // four finishes, pieces 7 to 9 draw finishes 1 to 3 and piece 10 returns false.
            box.finish = static_cast<MeshFinish>(piece - 6);
            list.addMesh(box);
            break;
    }
    impl_->render(view, list);
    return true;
}

// Reads from whichever framebuffer is bound, at the size of the last render's target, and returns
// rows from the top down.
bool Renderer::readPixels(PixelImage& image) const {
    const glm::ivec2 size = impl_->lastTargetSize;
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    // Before any render the size is 0x0, which counts as success with an empty picture.
    if (size.x <= 0 || size.y <= 0) return true;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        Log::error("renderer: reading " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                   " pixels failed with GL error " + std::to_string(glError));
        return false;
    }
    // GL's first row is the bottom one.
    const size_t rowBytes = static_cast<size_t>(size.x) * 4;
    // Swaps rows from the outside in, up to half the height: of five rows, 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * rowBytes));
    }
    // Alpha holds whatever blending left in the target, so it is set to opaque for the picture.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return true;
}

void Renderer::finish() const {
    glFinish();
}

// Closes the frame's counts and keeps the CPU from running far ahead of the GPU. Ending frame N
// waits for the fence of frame N - 2, moves that of N - 1 down and sets a new one for N.
void Renderer::endFrame() {
    impl_->countPass();
    impl_->lastFrame = impl_->frameSoFar;
    impl_->frameSoFar = {};
    auto& fences = impl_->frameFences;
    // Null for the first two frames, which have nothing to wait for.
    if (fences[0]) {
        // A timeout is no error: the frame simply starts later.
        glClientWaitSync(fences[0], GL_SYNC_FLUSH_COMMANDS_BIT,
                         PlatformServices::current().longestFenceWait());
        glDeleteSync(fences[0]);
    }
    fences[0] = fences[1];
    fences[1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the fence to the GPU now; otherwise it could sit in the command queue unsignalled.
    glFlush();
}

// Counts of the latest render call, whereas lastFrameStats sums all passes of the last ended
// frame.
const RenderStats& Renderer::stats() const {
    return impl_->stats;
}

void Renderer::releaseShaderCompiler() {
    glReleaseShaderCompiler();
}

const RenderStats& Renderer::lastFrameStats() const {
    return impl_->lastFrame;
}

}  // namespace Engine
