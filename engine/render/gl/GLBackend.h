// Engine-internal: the OpenGL backend. Draws every enabled camera in depth order, then the
// overlay canvases, into the window's framebuffer.
//
// Per camera: clear (by its clear flags, inside its viewport), opaque draws front to back in
// state order, the skybox, transparent draws back to front, billboards (BillboardQueue), and the
// canvases that name that camera (CanvasDrawQueue, by sortOrder). Overlay canvases come last.
//
// It joins the frame as a Render-phase hook of order 1000, after every Render-phase producer
// (the UI's canvas lists, the particles' billboards) has filled its queue. It only reads
// components and queues; it never changes game state.
//
// Coordinates: camera space is the engine's left-handed one (x right, y up, z forward) and the
// projection maps it straight into GL's clip space, which is left-handed too; the one conversion
// is that the engine's front faces are clockwise on screen, so the backend sets glFrontFace(GL_CW).
#pragma once

#include "engine/render/RenderStats.h"

#include <string>

class DrawList;
struct CameraView;

namespace gl_backend {
// Opaque runs of one mesh in one material (and the same lights) drawn as one instanced draw;
// off: a draw each (tests compare the two).
inline bool instancing = true;
// Loads the GL functions and builds the shaders on the current context (once); false with the
// reason when that fails.
bool EnsureReady(std::string& error);
// Draws a whole frame; does nothing while no window is open.
void RenderFrame();
// Submits one camera's already built list: opaque, the sky (when asked), transparent. The
// benchmark's entry point; the context must be ready.
void SubmitCamera(const CameraView& view, const DrawList& list, RenderStats& stats, bool drawSky);
// Frees every GPU object (the context is about to go away).
void Shutdown();
// GPU objects alive: meshes, textures (tests check that destroyed assets free theirs).
int LiveMeshCount();
int LiveTextureCount();
// Waits until the GPU has finished what was submitted (benchmarks keep it out of their timing).
void WaitForGpu();
// Frees the GPU objects of assets that no longer exist (done every couple of seconds anyway).
void CollectGarbage();
} // namespace gl_backend
