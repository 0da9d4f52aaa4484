#pragma once
// Draws the mesh filter's mesh of its object, one material per submesh.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

namespace Cubrix {

class MeshRenderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;

    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }

    // Enabled renderers of active objects, for the renderer to walk.
    static const std::vector<MeshRenderer*>& all() { return s_all; }

    void OnEnable() override { s_all.push_back(this); }
    void OnDisable() override { std::erase(s_all, this); }

private:
    friend class RenderQueue;
    // The render queue's memory of this renderer between frames: the filter it found and the model
    // matrix of the pose it last saw. A copy starts without it.
    struct DrawCache {
        Ref<MeshFilter> filter;
        uint64_t poseStamp = UINT64_MAX;
        glm::mat4 model{1.0f};

        DrawCache() = default;
        DrawCache(const DrawCache&) {}
        DrawCache& operator=(const DrawCache&) { return *this; }
    };
    DrawCache m_drawCache;

    static inline std::vector<MeshRenderer*> s_all;
};

}  // namespace Cubrix
