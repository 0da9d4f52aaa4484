#pragma once
// Holds the mesh that the renderer on the same object draws.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace Cubrix {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace Cubrix
