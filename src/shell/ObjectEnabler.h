#pragma once
// A trigger volume that shows the render meshes of the chunks inside it and hides those of the
// chunks that leave it. Objects without the "Chunk" tag are left alone.

#include "platform/core/Component.h"

namespace Cubrix {

class ObjectEnabler : public Component {
public:
    static constexpr const char* ChunkTag = "Chunk";

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static void ShowMesh(Collider& other, bool show);
};

}  // namespace Cubrix
