#pragma once
// The behaviour of ordinary blocks and the base of every other kind: carries out the HUD's add and
// delete buttons on the looked-at block, spawns and removes a block's decoration object, wakes
// neighbouring water and pushes the player (or a bird) out of a block it stands in.

#include <cstdint>

#include <glm/vec3.hpp>

#include "world/VoxelEvents.h"
#include "platform/core/GameObject.h"

namespace Cubrix {

class DefaultVoxelEvents : public VoxelEvents {
public:
    // The block the add action places; only the player's inventory changes it.
    static uint16_t HeldBlock() { return m_heldBlock; }

    Ref<GameObject> SpawnableItem;  // template created with every block of this kind; may be empty
    int particleBlockId = 0;        // block whose look the break particles take; 0: no particles
    float spawnDistanceNearLimit = 1.2f;
    SpawnType m_spawnType = SpawnType::GroundAndWater;

    using VoxelEvents::OnLook;
    void OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) override;
    void OnLook(VoxelInfo& voxelInfo, GameObject* selector) override;
    void OnBlockPlace(VoxelInfo& voxelInfo) override;
    void OnBlockDestroy(VoxelInfo& voxelInfo) override;
    void OnBlockChange(VoxelInfo& voxelInfo, bool changed) override;
    void OnBlockEnter(GameObject& enteringObject, VoxelInfo& voxelInfo) override;
    void OnBlockStay(GameObject& stayingObject, VoxelInfo& voxelInfo) override;
    void OnBlockSetSimple(Chunk& chunk, const Index& voxelIndex, uint16_t dir) override;
    uint16_t GetDirection(VoxelInfo& voxelInfo) override;

    // Template lookups shared by the senders and the water rules.
    static bool IsWater(uint16_t voxelId);
    static bool IsPlant(uint16_t voxelId);

    // Where the target voxel (adjacentIndex) lies from the looked-at one (index).
    static bool TargetIsOnTop(const VoxelInfo& voxelInfo);
    static bool TargetIsOnSide(const VoxelInfo& voxelInfo);

protected:
    void AddBlock(VoxelInfo& voxelInfo);
    void DeleteBlock(VoxelInfo& voxelInfo);
    void SpawnItem(Chunk& chunk, const Index& voxelIndex, uint16_t dir);
    void PlayAddBlockSound(const VoxelInfo& voxelInfo);
    static void DestroySpawnedItem(const VoxelInfo& voxelInfo);
    static void RemovePlantOnTop(const VoxelInfo& voxelInfo);
    void PlayBreakEffect(glm::vec3 position);

private:
    friend class Inventory;
    static inline uint16_t m_heldBlock = 0;
};

}  // namespace Cubrix
