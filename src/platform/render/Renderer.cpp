/*
 * Runs a frame in a fixed order, with Draw2D::FinishFrame last because the GL backend still reads
 * the pending 2D batches inside DrawFrame, and links renderers through m_previous.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Draw2D.h"

namespace Cubrix {

namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer() : m_previous(g_current) { g_current = this; }

Renderer::~Renderer() {
    if (g_current == this) g_current = m_previous;
}

Renderer* Renderer::Current() { return g_current; }

void Renderer::Render() {
    m_queue.Build(frustumCulling);
    m_stats = m_queue.CountStats();
    DrawFrame(m_queue);
    Draw2D::FinishFrame();
}

}  // namespace Cubrix
