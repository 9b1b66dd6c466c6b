// What the UI hands the renderer each frame: screen-space triangles per canvas, in draw order.
// The UI builds these (headless too); the GL backend only draws them.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class Texture2D;
class Camera;
class GameObject;

struct CanvasVertex {
    Vector2 position; // screen pixels, origin bottom-left, y up
    Vector2 uv;
    Color32 color;
};

struct CanvasDrawCommand {
    std::shared_ptr<Texture2D> texture; // null draws untextured (white)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;         // scissor to clipRect (scroll views' masks)
    Rect clipRect;             // screen pixels
    bool alphaTexture = false; // the texture's alpha is coverage (glyphs), colour comes from vertices
};

struct CanvasDrawList {
    int sortOrder = 0;
    Camera* camera = nullptr; // screen-camera canvases draw after that camera; null: overlay, drawn last
    // The UI sets this instead of `camera`: the object carrying the camera of a screen-camera canvas
    // (the UI can't name the camera class). Null with a null camera: an overlay.
    GameObject* cameraObject = nullptr;
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<CanvasDrawCommand> commands;
};

// The lists of the current frame, filled by the UI's render hook and drawn by the backend.
class CanvasDrawQueue {
public:
    static std::vector<CanvasDrawList>& Lists();
    static void Clear();
};
