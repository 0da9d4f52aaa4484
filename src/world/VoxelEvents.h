#pragma once
// The behaviour of one kind of block: a component on the block template, called when a block of that
// kind is placed, destroyed, replaced, restored from storage, looked at or touched. Defaults do nothing.

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "world/Index.h"
#include "world/VoxelEnums.h"
#include "world/VoxelInfo.h"

namespace Cubrix {

class Chunk;
class GameObject;

class VoxelEvents : public Component {
public:
    virtual void OnButtonClick(ButtonTypes /*buttonType*/, VoxelInfo& /*voxelInfo*/) {}
    virtual void OnMouseDown(int /*mouseButton*/, VoxelInfo& /*voxelInfo*/) {}
    virtual void OnMouseUp(int /*mouseButton*/, VoxelInfo& /*voxelInfo*/) {}
    virtual void OnMouseHold(int /*mouseButton*/, VoxelInfo& /*voxelInfo*/) {}
    virtual void OnLook(VoxelInfo& /*voxelInfo*/) {}
    virtual void OnLook(VoxelInfo& /*voxelInfo*/, GameObject* /*selector*/) {}
    virtual void OnBlockPlace(VoxelInfo& /*voxelInfo*/) {}
    virtual void OnBlockDestroy(VoxelInfo& /*voxelInfo*/) {}
    virtual void OnBlockChange(VoxelInfo& /*voxelInfo*/, bool /*changed*/) {}
    virtual void OnBlockEnter(GameObject& /*enteringObject*/, VoxelInfo& /*voxelInfo*/) {}
    virtual void OnBlockStay(GameObject& /*stayingObject*/, VoxelInfo& /*voxelInfo*/) {}
    virtual void OnBlockSetSimple(Chunk& /*chunk*/, const Index& /*voxelIndex*/, uint16_t /*dir*/) {}
    virtual int GetSideIndex(VoxelInfo& /*voxelInfo*/) { return -1; }
    virtual uint16_t GetDirection(VoxelInfo& /*voxelInfo*/) { return 0; }
    virtual bool CanPlace(VoxelInfo& /*voxelInfo*/) { return true; }
    // What the engine's water update queue asks of a block kind: its water kind (none for blocks
    // that are not water), and one update of the voxel by the flow rules.
    virtual std::optional<WaterType> WaterKind() const { return std::nullopt; }
    virtual void RunWaterUpdate(Chunk& /*chunk*/, const Index& /*voxelIndex*/) {}
};

}  // namespace Cubrix
