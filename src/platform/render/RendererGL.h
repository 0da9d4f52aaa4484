#pragma once
// The OpenGL ES 3.0 renderer. It needs a current GL context (the desktop window makes one) and
// draws each frame into its own framebuffer, which it then copies to the screen, so the last frame
// can always be read back.

#include <memory>

#include "platform/render/Renderer.h"

namespace Cubrix {

class RendererGL : public Renderer {
public:
    RendererGL();
    ~RendererGL() override;

    std::shared_ptr<Texture> ReadFrame() override;
    void ContextRecreated() override;
    // GPU copies of meshes and textures currently held.
    size_t cachedMeshCount() const;
    size_t cachedTextureCount() const;

protected:
    void DrawFrame(const RenderQueue& queue) override;

private:
    struct Backend;
    std::unique_ptr<Backend> m_backend;
};

}  // namespace Cubrix
