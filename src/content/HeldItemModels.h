#pragma once
// The models the first-person hand can hold: one inactive child per placeable block, named
// "Block_<id>" under "Blocks", or "Char_<id>" under "Characters" for creature blocks. The player
// shows one at a time at the arm's item slot.

#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace Cubrix {

class GameObject;
class Material;
struct BlockTable;

class HeldItemModels {
public:
    // `blocks` are the block templates in id order (their meshes are reused); `materials` are the
    // chunk materials in submesh order.
    static GameObject& CreateBlockInventory(const BlockTable& table, const std::vector<Ref<GameObject>>& blocks,
                                            const std::vector<std::shared_ptr<Material>>& materials);
};

}  // namespace Cubrix
