#pragma once
// Asks the chunk manager for the chunks around its object whenever the object enters another chunk.

#include <optional>

#include "platform/core/Component.h"
#include "world/Index.h"

namespace Cubrix {

class ChunkLoader : public Component {
public:
    std::optional<Index> LastPos;  // absent until the first initialised frame
    Index currentPos;

    void Update() override;
};

}  // namespace Cubrix
