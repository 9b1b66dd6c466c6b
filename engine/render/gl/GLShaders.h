// Engine-internal: the backend's shader sources. Written to the subset GLSL 3.30 core and
// GLSL ES 3.00 share; Prologue() picks the version line (and precision for ES).
#pragma once

#include <string>

namespace gl_shaders {
std::string Prologue(bool es);
extern const char* kMeshVertex;
extern const char* kMeshFragment; // variants by #define LIT, ALPHA, PARTICLE, TERRAIN
extern const char* kSkyVertex;
extern const char* kSkyFragment;
extern const char* kCanvasVertex;
extern const char* kCanvasFragment;
} // namespace gl_shaders
