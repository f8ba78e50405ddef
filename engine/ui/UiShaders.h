#pragma once

// GLSL ES 3.00 sources of the UI pass: one instanced quad (or part of one)
// per item, in programs chosen so that a pixel reads a texture, works out a
// distance or tests the clip only where it must (a software rasteriser pays
// for every instruction at every pixel). Shapes are a rounded box's
// distance in pixels (a rectangle is a box of radius 0, a circle one of half
// the short side); icons are a distance and text a coverage read from a page
// of the atlas, which holds the icons too.
#include <string>

namespace Engine::UiShaders {

inline constexpr const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreAxisX;
layout(location = 2) in vec4 aAxisYUvMin;
layout(location = 3) in vec4 aUvMaxShape;
layout(location = 4) in vec4 aColour;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aKind;
layout(location = 7) in vec4 aPiece;  // the part of the quad drawn: min and max corner, -1..1
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
out vec2 vScreen;
flat out vec2 vHalf;
flat out vec4 vShape;
flat out vec4 vColour;
flat out vec4 vClip;
void main() {
    vec2 corner = mix(aPiece.xy, aPiece.zw, aCorner * 0.5 + 0.5);
    vec2 p = aCentreAxisX.xy + aCentreAxisX.zw * corner.x + aAxisYUvMin.xy * corner.y;
    vHalf = vec2(length(aCentreAxisX.zw), length(aAxisYUvMin.xy));
    vLocal = corner * vHalf;
    vUv = mix(aAxisYUvMin.zw, aUvMaxShape.xy, corner * 0.5 + 0.5);
    vScreen = p;
    vShape = vec4(aUvMaxShape.zw, aKind.xy);
    vColour = aColour;
    vClip = aClip;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The clip rectangle, tested per pixel only for turned items that cross it:
// upright ones are cut to it on the CPU.
inline constexpr const char* CLIP_GLSL = R"(
#ifdef CLIPPED
in vec2 vScreen;
flat in vec4 vClip;
float clipped() {
    vec2 inside = step(vClip.xy, vScreen) * step(vScreen, vClip.zw);
    return inside.x * inside.y;
}
#else
float clipped() { return 1.0; }
#endif
)";

// Rounded rectangles, circles and outlines: no texture read.
inline constexpr const char* SHAPE_BODY = R"(
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vShape;   // corner radius, outline width
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    vec2 q = abs(vLocal) - vHalf + vShape.x;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
    float w = vShape.y * 0.5;
    d = mix(d, abs(d + w) - w, step(0.001, w));
    fragColour = vec4(vColour.rgb, vColour.a * clamp(0.5 - d, 0.0, 1.0) * clipped());
}
)";

// Text coverage and icon distances, from one page of the atlas.
inline constexpr const char* GLYPH_BODY = R"(
uniform sampler2D uPage;
in vec2 vUv;
flat in vec4 vShape;   // -, -, 1 for an icon (0 for text), icon distance scale
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    float t = texture(uPage, vUv).r;
    float icon = clamp(0.5 - (0.5 - t) * vShape.w, 0.0, 1.0);
    fragColour = vec4(vColour.rgb, vColour.a * mix(t, icon, vShape.z) * clipped());
}
)";

// Pictures drawn by a camera (premultiplied by their transparent clear); a
// silhouette keeps only the coverage, in the item's colour.
inline constexpr const char* PICTURE_BODY = R"(
uniform sampler2D uPage;
in vec2 vUv;
flat in vec4 vShape;   // -, -, 1 for a silhouette, -
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    vec4 t = texture(uPage, vUv);
    vec3 straight = t.rgb / max(t.a, 1e-4);
    vec3 rgb = mix(straight * vColour.rgb, vColour.rgb, vShape.z);
    fragColour = vec4(rgb, vColour.a * t.a * clipped());
}
)";

// A fragment shader from one of the bodies above, with or without the clip test.
inline std::string fragment(const char* body, bool clipped) {
    return std::string("#version 300 es\nprecision highp float;\n") + (clipped ? "#define CLIPPED\n" : "") +
           CLIP_GLSL + body;
}

// Upright rectangles (backdrops, bars, the inside of a rounded rectangle):
// the colour alone, the cheapest pixel there is. Every UI shader is highp,
// which llvmpipe runs several times faster than mediump.
inline constexpr const char* FLAT_FRAGMENT = R"(#version 300 es
precision highp float;
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

}  // namespace Engine::UiShaders
