#pragma once
// Gives each block template the behaviour its row names, set from the row's settings, and the
// object the row's "item" names (a banner board, a ladder trigger, burning dynamite, a creature)
// with the components that drive it.

#include <memory>
#include <vector>

#include "content/BlockTable.h"
#include "platform/core/Object.h"

namespace Cubrix {

class GameObject;
class Material;

class BlockBehaviours {
public:
    // Layers the voxel raycast looks through: ladder triggers, creatures.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int SpawnedComponentLayer = 8;

    // `templates` are in row order, as BlockSet::BuildTemplates makes them; spawned items and
    // creatures are drawn with `itemMaterial` (the block atlas).
    static void Attach(const std::vector<Ref<GameObject>>& templates, const BlockTable& table,
                       std::shared_ptr<Material> itemMaterial);
    // The template for a row's item name, ready to be spawned; null for a name no template has.
    static GameObject* CreateSpawnedItem(std::string_view name, std::shared_ptr<Material> itemMaterial);
};

}  // namespace Cubrix
