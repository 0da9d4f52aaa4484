#pragma once
// Screen-space triangles drawn over the 3D view.

#include <glm/glm.hpp>

namespace Cubrix {

struct Vertex2D {
    glm::vec2 position;  // pixels, origin bottom-left
    glm::vec2 uv;
    glm::vec4 color;
};

}  // namespace Cubrix
