/*
 * Checks for a mesh renderer on waking and changes the layer when none exists.
 */
#include "world/ChunkExtension.h"

#include "platform/render/MeshRenderer.h"
#include "world/Engine.h"

namespace Cubrix {

void ChunkExtension::Awake() {
    if (!gameObject().GetComponent<MeshRenderer>()) gameObject().SetLayer(Engine::NoCollideLayer);
}

}  // namespace Cubrix
