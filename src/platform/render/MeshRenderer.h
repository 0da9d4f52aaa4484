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
    bool castShadows = false;
};

}  // namespace Cubrix
