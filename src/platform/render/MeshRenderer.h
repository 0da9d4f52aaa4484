#pragma once
// Draws the mesh filter's mesh of its object, one material per submesh.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/StaticRendererGrid.h"

namespace Cubrix {

class MeshRenderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    // Set before it is enabled on a renderer whose object stays where it is and whose mesh changes
    // only through an owner that calls BoundsChanged() afterwards (a chunk's): the render queue
    // then looks at it only while its cell of the static grid is in view.
    bool isStatic = false;

    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }

    // Enabled renderers of active objects that are not static, for the renderer to walk.
    static const std::vector<MeshRenderer*>& moving() { return s_moving; }
    // Enabled static renderers of active objects that have a mesh to draw.
    static const StaticRendererGrid& staticGrid() { return s_staticGrid; }

    // A static renderer's mesh was changed or replaced: it is filed again by its new bounds.
    void BoundsChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderQueue;
    friend class StaticRendererGrid;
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
    // Where an enabled renderer is listed; a copy starts unlisted.
    struct Listing {
        bool moving = false;
        bool isStatic = false;
        std::optional<uint64_t> gridCell;  // filed in the static grid

        Listing() = default;
        Listing(const Listing&) {}
        Listing& operator=(const Listing&) { return *this; }
    };

    // The filter, found again once the one found before has gone.
    MeshFilter* Filter();

    DrawCache m_drawCache;
    Listing m_listing;

    static inline std::vector<MeshRenderer*> s_moving;
    static inline StaticRendererGrid s_staticGrid;
};

}  // namespace Cubrix
