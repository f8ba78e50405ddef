#pragma once

// GLSL ES 3.00 sources of the UI pass: one instanced quad per item. Shapes
// are a rounded box's distance in pixels (a rectangle is a box of radius 0,
// a circle one of half the short side), icons a distance read from the icon
// atlas, text a coverage read from a text page.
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

inline constexpr const char* FRAGMENT = R"(#version 300 es
precision highp float;
uniform sampler2D uText;
uniform sampler2D uIcons;
in vec2 vLocal;
in vec2 vUv;
in vec2 vScreen;
flat in vec2 vHalf;
flat in vec4 vShape;   // corner radius, outline width, kind, icon distance scale
flat in vec4 vColour;
flat in vec4 vClip;
out vec4 fragColour;
void main() {
    float a;
    if (vShape.z < 0.5) {
        vec2 q = abs(vLocal) - vHalf + vShape.x;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
        if (vShape.y > 0.0) d = abs(d + vShape.y * 0.5) - vShape.y * 0.5;
        a = clamp(0.5 - d, 0.0, 1.0);
    } else if (vShape.z < 1.5) {
        a = texture(uIcons, vUv).r;
        a = clamp(0.5 - (0.5 - a) * vShape.w, 0.0, 1.0);
    } else {
        a = texture(uText, vUv).r;
    }
    vec2 inside = step(vClip.xy, vScreen) * step(vScreen, vClip.zw);
    fragColour = vec4(vColour.rgb, vColour.a * a * inside.x * inside.y);
}
)";

}  // namespace Engine::UiShaders
