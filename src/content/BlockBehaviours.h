#pragma once
// Gives each block template the behaviour its row names, set from the row's settings. Kinds whose
// own behaviour does not exist yet act as plain blocks: placeable, removable, with their rules.

#include <vector>

#include "content/BlockTable.h"
#include "platform/core/Object.h"

namespace Cubrix {

class GameObject;

class BlockBehaviours {
public:
    // `templates` are in row order, as BlockSet::BuildTemplates makes them.
    static void Attach(const std::vector<Ref<GameObject>>& templates, const BlockTable& table);
};

}  // namespace Cubrix
