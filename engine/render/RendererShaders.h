#pragma once

// GLSL ES 3.00 sources of the renderer. Kept cheap: a software rasteriser
// shades two million pixels a frame at phone resolution. Fragment shaders
// ask for highp: llvmpipe (Mesa 22) runs a mediump one about four times
// slower than the same shader at highp; these are a few instructions each,
// so highp costs a phone's GPU little.
namespace Engine::RendererShaders {

// Fog: linear from uFog.x with slope uFog.y (0 turns it off).
#define SKYLING_FOG_GLSL         \
    "uniform vec3 uFogColour;\n" \
    "uniform vec2 uFog;\n"       \
    "float fogAmount(float dist) { return clamp((dist - uFog.x) * uFog.y, 0.0, 1.0); }\n"

// Lit per vertex: a software rasteriser pays for every instruction of a
// fragment shader two million times a frame, and these shapes are smooth or
// flat enough for it. aParams: x unlit, y emission, z shiny, w no fog; aFinish
// picks the surface program's pattern. With SURFACE defined the vertex shader
// leaves fog and the pattern to the fragment shader.
#define SKYLING_MESH_VERTEX_GLSL \
    "layout(location = 0) in vec3 aPosition;\n"                                                        \
    "layout(location = 1) in vec3 aNormal;\n"                                                          \
    "layout(location = 2) in vec4 aRow0;\n"                                                            \
    "layout(location = 3) in vec4 aRow1;\n"                                                            \
    "layout(location = 4) in vec4 aRow2;\n"                                                            \
    "layout(location = 5) in vec4 aColour;\n"                                                          \
    "layout(location = 6) in vec4 aParams;\n"                                                          \
    "layout(location = 7) in float aFinish;\n"                                                         \
    "uniform mat4 uViewProj;\n"                                                                        \
    "uniform vec3 uCameraPos;\n"                                                                       \
    "uniform vec3 uToSun;\n"                                                                           \
    "uniform vec3 uSunColour;\n"                                                                       \
    "uniform vec3 uAmbientSky;\n"                                                                      \
    "uniform vec3 uAmbientGround;\n"                                                                   \
    "uniform float uRim;\n"                                                                            \
    "out vec4 vColour;\n"                                                                              \
    "#ifdef SURFACE\n"                                                                                 \
    "out vec4 vSurface;\n" /* face coordinates, pattern strength, fog */                              \
    "flat out vec2 vHalf;\n"                                                                           \
    "out vec3 vNormal;\n"                                                                              \
    "out vec3 vToEye;\n"                                                                               \
    "#endif\n"                                                                                         \
    "void main() {\n"                                                                                  \
    "    vec4 p = vec4(aPosition, 1.0);\n"                                                             \
    "    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));\n"                            \
    /* Normals by the inverse transpose of rotation * scale, which is the matrix */                    \
    /* itself with each column divided by its squared length. */                                      \
    "    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);\n"                                                 \
    "    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);\n"                                                 \
    "    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);\n"                                                 \
    "    vec3 n = normalize(c0 * (aNormal.x / dot(c0, c0)) + c1 * (aNormal.y / dot(c1, c1)) +\n"       \
    "                       c2 * (aNormal.z / dot(c2, c2)));\n"                                        \
    "    vec3 toEye = uCameraPos - world;\n"                                                           \
    "    float dist = length(toEye);\n"                                                                \
    "    vec3 v = toEye / max(dist, 1e-5);\n"                                                          \
    /* Wrapped a little, so that the side away from the sun keeps its shape. */                        \
    "    float sun = max(dot(n, uToSun) * 0.85 + 0.15, 0.0);\n"                                        \
    "    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                          \
    "    float rim = 1.0 - max(dot(n, v), 0.0);\n"                                                     \
    "    vec3 lit = aColour.rgb * (ambient + uSunColour * sun) + uAmbientSky * (uRim * rim * rim * rim);\n" \
    "    if (aParams.z > 0.0) {\n"                                                                     \
    "        float s = max(dot(n, normalize(uToSun + v)), 0.0);\n"                                     \
    "        s *= s; s *= s; s *= s; s *= s;\n" /* ^16: broad enough to read between vertices */       \
    "        lit += uSunColour * (0.5 * s * aParams.z);\n"                                             \
    "    }\n"                                                                                          \
    "    vec3 colour = mix(lit, aColour.rgb, aParams.x) + aColour.rgb * aParams.y;\n"                  \
    "    float fog = fogAmount(dist) * (1.0 - aParams.w);\n"                                           \
    "#ifdef SURFACE\n"                                                                                 \
    /* Face coordinates in world units from the centre: across, then along or up. */                  \
    "    vec3 scale = vec3(length(c0), length(c1), length(c2));\n"                                     \
    "    vec3 local = aPosition * scale;\n"                                                            \
    "    bool top = aNormal.y > 0.5;\n"                                                                \
    "    vec2 uv = top ? local.xz : (abs(aNormal.x) > 0.5 ? local.zy : local.xy);\n"                   \
    /* Half the top face, for the trim along its edges (flat: nothing to interpolate). */             \
    "    vHalf = 0.5 * scale.xz;\n"                                                                    \
    "    int finish = int(aFinish + 0.5);\n"                                                           \
    /* Sides darken toward the bottom, lit per vertex; the pattern fades out with */                  \
    /* distance, before its lines get thinner than a pixel. */                                        \
    "    float fromBottom = aPosition.y + 0.5;\n"                                                      \
    "    float shade = top || finish >= 3 ? 1.0 : mix(0.62, 0.96, fromBottom);\n"                      \
    "    float pattern = (top || finish == 3 ? 1.0 : 0.0) * clamp(1.6 - dist / 45.0, 0.0, 1.0);\n"     \
    "    vSurface = vec4(uv, pattern, fog);\n"                                                         \
    "    vNormal = n;\n"                                                                               \
    "    vToEye = toEye;\n"                                                                            \
    "    vColour = vec4(colour * shade, aColour.a);\n"                                                 \
    "#else\n"                                                                                          \
    "    vColour = vec4(mix(colour, uFogColour, fog), aColour.a);\n"                                   \
    "#endif\n"                                                                                         \
    "    gl_Position = uViewProj * vec4(world, 1.0);\n"                                                \
    "}\n"

inline constexpr const char* MESH_VERTEX = "#version 300 es\n" SKYLING_FOG_GLSL SKYLING_MESH_VERTEX_GLSL;

inline constexpr const char* MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

// Finished surfaces (MeshFinish): the vertex shader's light times a pattern
// worked out per pixel, then fog. The path's faces cover half the screen, so
// the patterns are a handful of instructions each; what varies smoothly
// (the sides' gradient, the fade with distance) is done per vertex.
inline constexpr const char* SURFACE_VERTEX =
    "#version 300 es\n#define SURFACE\n" SKYLING_FOG_GLSL SKYLING_MESH_VERTEX_GLSL;

// One program per finish (FINISH is defined to the MeshFinish before this
// source): a software rasteriser runs every branch of a shader for every
// pixel, so a pattern must not pay for the others.
inline constexpr const char* SURFACE_FRAGMENT = SKYLING_FOG_GLSL R"(
uniform vec3 uToSun;
uniform vec3 uSunColour;
in vec4 vColour;
in vec4 vSurface;
flat in vec2 vHalf;
in vec3 vNormal;
in vec3 vToEye;
out vec4 fragColour;
void main() {
    vec3 colour = vColour.rgb;
    vec2 vUv = vSurface.xy;
    float vPattern = vSurface.z;
#if FINISH == 1
        // Square tiles of 1.5 with joints, inside a trim along the edges.
        vec2 f = abs(fract(vUv * 0.6667) - 0.5);
        float joint = step(0.482, max(f.x, f.y));
        vec2 edge = vHalf - abs(vUv);
        float trim = step(min(edge.x, edge.y), 0.28);
        colour *= 1.0 - vPattern * (0.1 * joint + 0.2 * trim);
#elif FINISH == 2
        // Boards of 0.5 across the length, each its own shade, with seams.
        float board = vUv.y * 2.0;
        float tone = fract(floor(board) * 0.618034);
        colour *= 1.0 - vPattern * (0.12 * tone + 0.3 * step(0.9, fract(board)));
#elif FINISH == 3
        // Courses of 0.4 of bricks 0.8 long, every other course half a brick on.
        float course = vUv.y * 2.5;
        float along = vUv.x * 1.25 + 0.5 * mod(floor(course), 2.0);
        float mortar = max(step(0.88, fract(course)), step(0.94, fract(along)));
        colour *= 1.0 + vPattern * (0.25 * mortar - 0.08 * fract(floor(along) * 0.618034));
#elif FINISH == 4
        // A sharp highlight of the sun and a soft sheen.
        float s = max(dot(normalize(vNormal), normalize(uToSun + normalize(vToEye))), 0.0);
        float s2 = s * s;
        float s8 = s2 * s2;
        s8 *= s8;
        float s32 = s8 * s8;
        s32 *= s32;
        colour += uSunColour * (1.6 * s32 + 0.22 * s8) + vec3(0.1) * s2;
#endif
    fragColour = vec4(mix(colour, uFogColour, vSurface.w), vColour.a);
}
)";

// The sky replaces clearing the colour: a grid over the whole viewport,
// coloured per vertex from the view ray through it, so that the fragment
// shader only copies a colour. SKY_COLUMNS x SKY_ROWS cells, two triangles each.
inline constexpr int SKY_COLUMNS = 4;
inline constexpr int SKY_ROWS = 24;
inline constexpr const char* SKY_VERTEX = R"(#version 300 es
uniform vec3 uRayForward;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform ivec2 uGrid;
out vec3 vColour;
const ivec2 CORNERS[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(0, 1), ivec2(1, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % uGrid.x, cell / uGrid.x) + CORNERS[gl_VertexID % 6];
    vec2 ndc = vec2(at) / vec2(uGrid) * 2.0 - 1.0;
    float y = normalize(uRayForward + uRayRight * ndc.x + uRayUp * ndc.y).y;
    vColour = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uGround, sqrt(-y));
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour, 1.0);
}
)";

// Soft discs (blob shadows, round particles) are drawn as the octagon around
// the unit circle, a triangle strip of OCTAGON_VERTICES: the square's corners
// are all clear, and leaving them out spares a sixth of the pixels.
inline constexpr int OCTAGON_VERTICES = 8;
#define SKYLING_OCTAGON_GLSL                                                                      \
    "const float T = 0.41421356;\n" /* tan(22.5 degrees) */                                       \
    "const vec2 OCTAGON[8] = vec2[8](vec2(1.0, T), vec2(T, 1.0), vec2(1.0, -T), vec2(-T, 1.0),\n" \
    "                                vec2(T, -1.0), vec2(-1.0, T), vec2(-T, -1.0), vec2(-1.0, -T));\n"

inline constexpr const char* SHADOW_VERTEX = "#version 300 es\n" SKYLING_FOG_GLSL SKYLING_OCTAGON_GLSL R"(
layout(location = 0) in vec4 aCentreRadius;
layout(location = 1) in float aStrength;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vLocal;
out float vStrength;
void main() {
    vec2 corner = OCTAGON[gl_VertexID];
    // Lifted a little off the ground it lies on.
    vec3 world = aCentreRadius.xyz + vec3(corner.x * aCentreRadius.w, 0.015, corner.y * aCentreRadius.w);
    vLocal = corner;
    vStrength = aStrength * (1.0 - fogAmount(distance(world, uCameraPos)));
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* SHADOW_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in float vStrength;
out vec4 fragColour;
void main() {
    float r = length(vLocal);
    fragColour = vec4(0.0, 0.0, 0.0, vStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

// Lines and particles write premultiplied colour: alpha 0 with colour adds light.
inline constexpr const char* LINE_VERTEX = "#version 300 es\n" SKYLING_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aAcross;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out float vPixelsFromCentre;
out float vCoreHalfPixels;
out vec4 vColour;
void main() {
    vPixelsFromCentre = aAcross.x;
    vCoreHalfPixels = aAcross.y;
    vColour = vec4(mix(aColour.rgb, uFogColour, fogAmount(distance(aPosition, uCameraPos))), aColour.a);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* LINE_FRAGMENT = R"(#version 300 es
precision highp float;
in float vPixelsFromCentre;
in float vCoreHalfPixels;
in vec4 vColour;
out vec4 fragColour;
void main() {
    // Solid core, half a pixel of soft edge on each side.
    float a = vColour.a * clamp(vCoreHalfPixels + 0.5 - abs(vPixelsFromCentre), 0.0, 1.0);
    fragColour = vec4(vColour.rgb * a, a);
}
)";

inline constexpr const char* PARTICLE_VERTEX = "#version 300 es\n" SKYLING_FOG_GLSL SKYLING_OCTAGON_GLSL R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec4 aExtra;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
flat out vec4 vColour;
flat out vec2 vShapeAdditive;
void main() {
    // A square particle takes the octagon's points out to the square's corners.
    vec2 corner = abs(aExtra.y - 1.0) < 0.5 ? sign(OCTAGON[gl_VertexID]) : OCTAGON[gl_VertexID];
    float c = cos(aExtra.x);
    float s = sin(aExtra.x);
    vec2 turned = vec2(corner.x * c + corner.y * s, -corner.x * s + corner.y * c);
    vec3 world = aCentreSize.xyz + (uCameraRight * turned.x + uCameraUp * turned.y) * (0.5 * aCentreSize.w);
    vLocal = corner;
    vColour = vec4(mix(aColour.rgb, uFogColour, fogAmount(distance(aCentreSize.xyz, uCameraPos))), aColour.a);
    vShapeAdditive = aExtra.yz;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// One program per ParticleShape (SHAPE is defined to it before this source):
// the soft spots and squares of the 3-D scene need not pay for the coin.
inline constexpr const char* PARTICLE_FRAGMENT = R"(
in vec2 vLocal;
flat in vec4 vColour;
flat in vec2 vShapeAdditive;
out vec4 fragColour;
void main() {
    vec3 rgb = vColour.rgb;
#if SHAPE == 1
    float shape = 1.0;
#elif SHAPE == 2
    // Coin: a hard edge, a darker rim, a raised ring and a light top left.
    // Linear ramps, about a pixel wide at a coin's size on the screen.
    float r = length(vLocal);
    float shape = clamp((1.0 - r) / (fwidth(r) + 0.02), 0.0, 1.0);
    float rim = clamp((r - 0.80) * 25.0, 0.0, 1.0);
    float ring = clamp((r - 0.56) * 25.0, 0.0, 1.0) * clamp((0.70 - r) * 25.0, 0.0, 1.0);
    rgb *= 1.0 - 0.38 * max(rim, ring);
    vec2 h = vLocal - vec2(-0.3, 0.32);
    rgb += vec3(0.22) * clamp(1.0 - 4.0 * dot(h, h), 0.0, 1.0) * (1.0 - rim);
#else
    float shape = 1.0 - smoothstep(0.35, 1.0, length(vLocal));
#endif
    float a = vColour.a * shape;
    fragColour = vec4(rgb * a, a * (1.0 - vShapeAdditive.y));
}
)";

#undef SKYLING_OCTAGON_GLSL
#undef SKYLING_MESH_VERTEX_GLSL
#undef SKYLING_FOG_GLSL

}  // namespace Engine::RendererShaders
