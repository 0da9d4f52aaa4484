#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace Cubrix {

void MeshRenderer::OnEnable() {
    m_listing.isStatic = isStatic;
    if (isStatic) {
        s_staticGrid.Add(*this);
    } else {
        m_listing.moving = true;
        s_moving.push_back(this);
    }
}

void MeshRenderer::OnDisable() {
    if (m_listing.isStatic) s_staticGrid.Remove(*this);
    if (std::exchange(m_listing.moving, false)) std::erase(s_moving, this);
    m_listing.isStatic = false;
}

void MeshRenderer::BoundsChanged() {
    if (m_listing.isStatic) s_staticGrid.Refile(*this);
}

MeshFilter* MeshRenderer::Filter() {
    // Filters only join after the ones already there, so a live cached one is still the first.
    Ref<MeshFilter>& filter = m_drawCache.filter;
    if (!filter || filter->destroyPending()) filter = GetComponent<MeshFilter>();
    return filter.get();
}

}  // namespace Cubrix
