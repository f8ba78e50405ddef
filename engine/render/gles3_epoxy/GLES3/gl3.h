#pragma once
// Stands in for the system <GLES3/gl3.h> when Dear ImGui's OpenGL ES 3
// backend is compiled, so that its GL calls go through libepoxy like the rest
// of the engine (nothing links libGLESv2 directly).
#include <epoxy/gl.h>

// epoxy declares desktop GL too; the backend would then call glPolygonMode,
// which an ES context does not have.
#undef GL_POLYGON_MODE
