#pragma once
// The 2D overlay drawn after the 3D scene. The UI fills it every frame; the renderer draws the
// batches in call order and clears them after each rendered frame.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

class Texture;

struct Vertex2D {
    glm::vec2 position;  // pixels, origin bottom-left
    glm::vec2 uv;
    glm::vec4 color;
};

struct Batch2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Texture> texture;  // null: plain white
    glm::vec4 clipRect;                // x, y, w, h in pixels; w < 0: no clipping
};

class Draw2D {
public:
    // Triangles whose indices refer to `vertices`. Consecutive calls with the same texture and
    // clip rectangle share one batch.
    static void AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<uint32_t>& indices,
                             std::shared_ptr<Texture> texture = nullptr, glm::vec4 clipRect = {0, 0, -1, -1});

    // This frame's batches while it is being built.
    static const std::vector<Batch2D>& pending() { return s_pending; }
    // The batches of the last rendered frame (what the headless renderer keeps for tests).
    static const std::vector<Batch2D>& lastFrame() { return s_lastFrame; }
    // The renderer calls this once a frame is drawn.
    static void FinishFrame();
    static void Clear();

private:
    static inline std::vector<Batch2D> s_pending;
    static inline std::vector<Batch2D> s_lastFrame;
};

}  // namespace Cubrix
