#pragma once
// The renderer without a GPU: it works out each frame's draw list and statistics and draws nothing.
// A capture gives a picture of the screen's size in the camera's background colour.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace Cubrix {

class RendererHeadless : public Renderer {
public:
    std::shared_ptr<Texture> ReadFrame() override;
    int framesRendered() const { return m_frames; }

protected:
    void DrawFrame(const RenderQueue& queue) override;

private:
    int m_frames = 0;
    glm::vec4 m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Cubrix
