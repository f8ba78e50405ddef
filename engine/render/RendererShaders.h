#pragma once

// GLSL ES 3.00 sources of the renderer. Kept cheap: a software rasteriser
// shades two million pixels a frame at phone resolution.
namespace Engine::RendererShaders {

// Fog: linear from uFog.x with slope uFog.y (0 turns it off).
#define SKYLING_FOG_GLSL                                                        \
    "uniform vec3 uFogColour;\n"                                                \
    "uniform vec2 uFog;\n"                                                      \
    "float fogAmount(float dist) { return clamp((dist - uFog.x) * uFog.y, 0.0, 1.0); }\n"

inline constexpr const char* MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColour;
layout(location = 6) in vec4 aParams;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
flat out vec4 vColour;
flat out vec4 vParams;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    // Normals by the inverse transpose of rotation * scale, which is the
    // matrix itself with each column divided by its squared length.
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    vNormal = c0 * (aNormal.x / dot(c0, c0)) + c1 * (aNormal.y / dot(c1, c1)) + c2 * (aNormal.z / dot(c2, c2));
    vWorldPos = world;
    vColour = aColour;
    vParams = aParams;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// vParams: x unlit, y emission, z shiny, w no fog.
inline constexpr const char* MESH_FRAGMENT = "#version 300 es\n"
                                             "precision highp float;\n" SKYLING_FOG_GLSL R"(
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uRim;
in vec3 vWorldPos;
in vec3 vNormal;
flat in vec4 vColour;
flat in vec4 vParams;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPos - vWorldPos;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-5);
    float facing = max(dot(n, v), 0.0);
    // Half-Lambert-ish wrap keeps the shadow side from going flat.
    float sun = max(dot(n, uToSun) * 0.85 + 0.15, 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rimTerm = 1.0 - facing;
    vec3 lit = vColour.rgb * (ambient + uSunColour * sun) + uAmbientSky * (uRim * rimTerm * rimTerm * rimTerm);
    if (vParams.z > 0.0) {
        vec3 h = normalize(uToSun + v);
        float s = max(dot(n, h), 0.0);
        s *= s; s *= s; s *= s; s *= s; s *= s;  // ^32
        lit += uSunColour * (0.55 * s * vParams.z);
    }
    vec3 colour = mix(lit, vColour.rgb, vParams.x) + vColour.rgb * vParams.y;
    float fog = fogAmount(dist) * (1.0 - vParams.w);
    fragColour = vec4(mix(colour, uFogColour, fog), vColour.a);
}
)";

// A triangle over the whole viewport at the far plane; the ray through each
// pixel picks the gradient colour.
inline constexpr const char* SKY_VERTEX = R"(#version 300 es
uniform vec3 uRayForward;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uRayForward + uRayRight * corner.x + uRayUp * corner.y;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(#version 300 es
precision highp float;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
in vec3 vRay;
out vec4 fragColour;
void main() {
    float y = normalize(vRay).y;
    vec3 colour = y >= 0.0 ? mix(uHorizon, uZenith, sqrt(y)) : mix(uHorizon, uGround, sqrt(-y));
    fragColour = vec4(colour, 1.0);
}
)";

inline constexpr const char* SHADOW_VERTEX = R"(#version 300 es
layout(location = 0) in vec4 aCentreRadius;
layout(location = 1) in float aStrength;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vStrength;
out float vDist;
uniform vec3 uCameraPos;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) - 1.0;
    // Lifted a little off the ground it lies on.
    vec3 world = aCentreRadius.xyz + vec3(corner.x * aCentreRadius.w, 0.015, corner.y * aCentreRadius.w);
    vLocal = corner;
    vStrength = aStrength;
    vDist = distance(world, uCameraPos);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* SHADOW_FRAGMENT = "#version 300 es\n"
                                               "precision highp float;\n" SKYLING_FOG_GLSL R"(
in vec2 vLocal;
in float vStrength;
in float vDist;
out vec4 fragColour;
void main() {
    float r = length(vLocal);
    float a = vStrength * (1.0 - smoothstep(0.25, 1.0, r)) * (1.0 - fogAmount(vDist));
    fragColour = vec4(0.0, 0.0, 0.0, a);
}
)";

// Premultiplied output: alpha 0 with colour adds light.
inline constexpr const char* LINE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aAcross;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out float vPixelsFromCentre;
out float vCoreHalfPixels;
out vec4 vColour;
out float vDist;
void main() {
    vPixelsFromCentre = aAcross.x;
    vCoreHalfPixels = aAcross.y;
    vColour = aColour;
    vDist = distance(aPosition, uCameraPos);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* LINE_FRAGMENT = "#version 300 es\n"
                                             "precision highp float;\n" SKYLING_FOG_GLSL R"(
in float vPixelsFromCentre;
in float vCoreHalfPixels;
in vec4 vColour;
in float vDist;
out vec4 fragColour;
void main() {
    // Solid core, half a pixel of soft edge on each side.
    float coverage = clamp(vCoreHalfPixels + 0.5 - abs(vPixelsFromCentre), 0.0, 1.0);
    vec3 colour = mix(vColour.rgb, uFogColour, fogAmount(vDist));
    float a = vColour.a * coverage;
    fragColour = vec4(colour * a, a);
}
)";

inline constexpr const char* PARTICLE_VERTEX = R"(#version 300 es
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
out float vDist;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) - 1.0;
    float c = cos(aExtra.x);
    float s = sin(aExtra.x);
    vec2 turned = vec2(corner.x * c + corner.y * s, -corner.x * s + corner.y * c);
    vec3 world = aCentreSize.xyz + (uCameraRight * turned.x + uCameraUp * turned.y) * (0.5 * aCentreSize.w);
    vLocal = corner;
    vColour = aColour;
    vShapeAdditive = aExtra.yz;
    vDist = distance(world, uCameraPos);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* PARTICLE_FRAGMENT = "#version 300 es\n"
                                                 "precision highp float;\n" SKYLING_FOG_GLSL R"(
in vec2 vLocal;
flat in vec4 vColour;
flat in vec2 vShapeAdditive;
in float vDist;
out vec4 fragColour;
void main() {
    float shape = vShapeAdditive.x > 0.5 ? 1.0 : 1.0 - smoothstep(0.35, 1.0, length(vLocal));
    float a = vColour.a * shape;
    vec3 colour = mix(vColour.rgb, uFogColour, fogAmount(vDist));
    fragColour = vec4(colour * a, a * (1.0 - vShapeAdditive.y));
}
)";

#undef SKYLING_FOG_GLSL

}  // namespace Engine::RendererShaders
