#pragma once
// Draws the mesh filter's mesh of its object, one material per submesh.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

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
    static inline std::vector<MeshRenderer*> s_all;
};

}  // namespace Cubrix
