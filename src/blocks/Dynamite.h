#pragma once
// A burning stick of dynamite: after its fuse it shows the blast and removes the 3 x 3 x 3 blocks
// around its voxel. Dynamite caught in the blast is lit with a fuse of one physics step, so
// explosions chain; each burning object explodes once.

#include <optional>

#include "platform/core/Component.h"
#include "world/VoxelInfo.h"

namespace Cubrix {

class Dynamite : public Component {
public:
    // Blasts leave this block alone.
    static constexpr uint16_t UnbreakableBlock = 140;

    Ref<GameObject> ps_Explosion;  // the blast effect template
    float explosionTime = 3.0f;
    std::optional<VoxelInfo> voxelInfo;

    void Start() override;
    void Explosion();

private:
    void Blast(Chunk& chunk, const Index& centre);
    bool m_exploded = false;
};

}  // namespace Cubrix
