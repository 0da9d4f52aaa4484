#pragma once
// The subsystem that draws each frame. One interface, two backends: RendererGL draws with OpenGL ES
// 3.0 into the window; RendererHeadless keeps everything in memory and draws nothing. Both work out
// the same draw list (RenderQueue) and report the same statistics.

#include <functional>
#include <memory>

#include "platform/core/Subsystem.h"
#include "platform/render/RenderQueue.h"

namespace Cubrix {

class Texture;

class Renderer : public Subsystem {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer created last that still exists, or null.
    static Renderer* Current();

    bool frustumCulling = true;

    // Draw calls and triangles of the last rendered frame.
    const RenderStats& stats() const { return m_stats; }
    const RenderQueue& lastQueue() const { return m_queue; }

    void Render() override;

    // The last frame's pixels, rows bottom to top; null when nothing has been drawn.
    virtual std::shared_ptr<Texture> ReadFrame() = 0;

    // The GPU context was lost and a new one is current (a phone does this to an app that returns
    // from the background). Every GPU object is made again from what the meshes and textures hold;
    // meshes that dropped their data after the upload are asked for again. Without a GPU there is
    // nothing to do.
    virtual void ContextRecreated() {}
    // Called by ContextRecreated: the owners of meshes that dropped their data after the upload
    // (the chunks) build them again. Set by the chunks' mesh creator.
    static inline std::function<void()> rebuildDroppedMeshes;

protected:
    virtual void DrawFrame(const RenderQueue& queue) = 0;

private:
    RenderQueue m_queue;
    RenderStats m_stats;
    Renderer* m_previous = nullptr;
};

}  // namespace Cubrix
