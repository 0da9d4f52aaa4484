/*
 * Builds the tree of hand models from the block table, reusing the mesh of each block template
 * instead of making a new one. Rows are skipped when they have no behaviour, no template or no
 * mesh, so a lookup by id may find no model.
 */
#include "content/HeldItemModels.h"

#include <algorithm>
#include <string>

#include "content/BlockTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/Voxel.h"

namespace Cubrix {
namespace {

GameObject& Group(GameObject& parent, const char* name) {
    GameObject& group = GameObject::Create(name);
    group.transform().SetParent(&parent.transform(), false);
    return group;
}

// A block taller or wider than one voxel (a door, a bed) would fill the view from the hand: it is
// shrunk to the voxel's size, standing on the same floor.
void FitInOneVoxel(Transform& model, const Mesh& mesh) {
    const Bounds& bounds = mesh.bounds();
    const glm::vec3 size = bounds.max - bounds.min;
    const float largest = std::max({size.x, size.y, size.z});
    // Small models keep their own size; the return also keeps a mesh of zero size out of the
    // division below.
    if (largest <= 1.0f) return;
    const float scale = 1.0f / largest;
    const glm::vec3 center = bounds.center();
    model.SetLocalScale(glm::vec3(scale));
    // Scaling moves a point p to p * scale, and adding p * (1 - scale) brings it back, so the
    // middle of the floor stays put. For a mesh from y -0.5 to 1.5 the scale is 0.5 and the y
    // offset -0.25, giving -0.5 to 0.5.
    model.SetLocalPosition(glm::vec3(center.x, bounds.min.y, center.z) * (1.0f - scale));
}

}  // namespace

GameObject& HeldItemModels::CreateBlockInventory(const BlockTable& table, const std::vector<Ref<GameObject>>& blocks,
                                                 const std::vector<std::shared_ptr<Material>>& materials) {
    GameObject& inventory = GameObject::Create("BlockInventory");
    GameObject& blockGroup = Group(inventory, "Blocks");
    GameObject& characterGroup = Group(inventory, "Characters");
    for (const BlockRow& row : table.rows) {
        // The id is used as an index, so its range is checked before the template is read.
        if (row.behaviour == BehaviourKind::None || row.id >= blocks.size() || !blocks[row.id]) continue;
        const Voxel* voxel = blocks[row.id]->GetComponent<Voxel>();
        if (!voxel || !voxel->VMesh) continue;
        const bool creature = row.behaviour == BehaviourKind::Character;
        GameObject& model = GameObject::Create((creature ? "Char_" : "Block_") + std::to_string(row.id));
        model.transform().SetParent(&(creature ? characterGroup : blockGroup).transform(), false);
        model.AddComponent<MeshFilter>().mesh = voxel->VMesh;
        if (!creature) FitInOneVoxel(model.transform(), *voxel->VMesh);
        const auto submesh = static_cast<size_t>(voxel->VSubmeshIndex);
        // A submesh index with no chunk material gives a null entry, so the list still has one
        // element.
        model.AddComponent<MeshRenderer>().materials = {submesh < materials.size() ? materials[submesh] : nullptr};
        model.SetActive(false);
    }
    return inventory;
}

}  // namespace Cubrix
