#pragma once
// Draws every canvas over the 3D view each frame, in hierarchy order.

#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/ui/UIMesh.h"

namespace Cubrix {

class Texture;

struct UIDrawCommand {
    UIMesh mesh;                          // screen pixels
    std::shared_ptr<Texture> texture;     // null: white
    glm::vec4 clipRect{0.0f, 0.0f, -1.0f, -1.0f};  // x, y, width, height in pixels; width < 0: none
};

class UIRenderer : public Subsystem {
public:
    // The triangles of every visible graphic, bottom first.
    static std::vector<UIDrawCommand> BuildDrawCommands();
    void Render() override;
};

}  // namespace Cubrix
