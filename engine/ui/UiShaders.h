#pragma once

// GLSL ES 3.00 sources of the UI pass: one instanced quad per item, two
// programs so that a pixel reads a texture only where it must (a software
// rasteriser pays for every read at every pixel). Shapes are a rounded box's
// distance in pixels (a rectangle is a box of radius 0, a circle one of half
// the short side); icons are a distance and text a coverage read from a page
// of the atlas, which holds the icons too.
namespace Engine::UiShaders {

inline constexpr const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreAxisX;
layout(location = 2) in vec4 aAxisYUvMin;
layout(location = 3) in vec4 aUvMaxShape;
layout(location = 4) in vec4 aColour;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aKind;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
out vec2 vScreen;
flat out vec2 vHalf;
flat out vec4 vShape;
flat out vec4 vColour;
flat out vec4 vClip;
void main() {
    vec2 p = aCentreAxisX.xy + aCentreAxisX.zw * aCorner.x + aAxisYUvMin.xy * aCorner.y;
    vHalf = vec2(length(aCentreAxisX.zw), length(aAxisYUvMin.xy));
    vLocal = aCorner * vHalf;
    vUv = mix(aAxisYUvMin.zw, aUvMaxShape.xy, aCorner * 0.5 + 0.5);
    vScreen = p;
    vShape = vec4(aUvMaxShape.zw, aKind.xy);
    vColour = aColour;
    vClip = aClip;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rectangles, rounded rectangles, circles and outlines: no texture read.
inline constexpr const char* SHAPE_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
in vec2 vScreen;
flat in vec2 vHalf;
flat in vec4 vShape;   // corner radius, outline width
flat in vec4 vColour;
flat in vec4 vClip;
out vec4 fragColour;
void main() {
    vec2 q = abs(vLocal) - vHalf + vShape.x;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
    float w = vShape.y * 0.5;
    d = mix(d, abs(d + w) - w, step(0.001, w));
    vec2 inside = step(vClip.xy, vScreen) * step(vScreen, vClip.zw);
    fragColour = vec4(vColour.rgb, vColour.a * clamp(0.5 - d, 0.0, 1.0) * inside.x * inside.y);
}
)";

// Plain rectangles (backdrops, bars): colour alone.
inline constexpr const char* FLAT_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 vScreen;
flat in vec4 vColour;
flat in vec4 vClip;
out vec4 fragColour;
void main() {
    vec2 inside = step(vClip.xy, vScreen) * step(vScreen, vClip.zw);
    fragColour = vec4(vColour.rgb, vColour.a * inside.x * inside.y);
}
)";

// Text coverage and icon distances, from one page of the atlas.
inline constexpr const char* GLYPH_FRAGMENT = R"(#version 300 es
precision highp float;
uniform sampler2D uPage;
in vec2 vLocal;
in vec2 vUv;
in vec2 vScreen;
flat in vec2 vHalf;
flat in vec4 vShape;   // -, -, 1 for an icon (0 for text), icon distance scale
flat in vec4 vColour;
flat in vec4 vClip;
out vec4 fragColour;
void main() {
    float t = texture(uPage, vUv).r;
    float icon = clamp(0.5 - (0.5 - t) * vShape.w, 0.0, 1.0);
    vec2 inside = step(vClip.xy, vScreen) * step(vScreen, vClip.zw);
    fragColour = vec4(vColour.rgb, vColour.a * mix(t, icon, vShape.z) * inside.x * inside.y);
}
)";

}  // namespace Engine::UiShaders
