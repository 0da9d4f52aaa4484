/*
 * Passes trigger entry and exit to ShowMesh, which acts only on objects tagged as chunks.
 */
#include "shell/ObjectEnabler.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace Cubrix {

void ObjectEnabler::OnTriggerEnter(Collider& other) { ShowMesh(other, true); }

void ObjectEnabler::OnTriggerExit(Collider& other) { ShowMesh(other, false); }

void ObjectEnabler::ShowMesh(Collider& other, bool show) {
    GameObject& object = other.gameObject();
    if (!object.CompareTag(ChunkTag)) return;
    // Only the renderer is switched; the object stays active, so its collider can trigger again.
    if (MeshRenderer* renderer = object.GetComponent<MeshRenderer>()) renderer->SetEnabled(show);
}

}  // namespace Cubrix
