/*
 * Decides how water spreads, dries up and looks, one voxel per update. WaterNeedChange first
 * settles whether the voxel turns to air or into a source. If neither, one pass over the six sides
 * both puts water into open neighbours and collects the closed sides from which GetCurrentWater
 * picks the shape. A source feeds a Middle and a Middle feeds an End, so an open flow reaches two
 * voxels from its source. Changes wake other voxels through Engine's queue, so a flow settles over
 * several updates and not by recursion.
 */
#include "blocks/VoxelWaterEvents.h"

#include <array>

#include "blocks/VoxelEventsLinks.h"
#include "platform/core/Transform.h"
#include "world/Chunk.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {

namespace {

constexpr std::array<Direction, 6> UpdateOrder = {Direction::up,   Direction::down,    Direction::right,
                                                  Direction::left, Direction::forward, Direction::back};
constexpr std::array<Direction, 4> ParentSearchOrder = {Direction::right, Direction::left, Direction::forward,
                                                        Direction::back};

// The four horizontal sides of a flow direction (0 +z, 1 -z, 2 -x, 3 +x).
struct FlowSides {
    Direction front, parent, left, right;
};
constexpr std::array<FlowSides, 4> Sides = {{
    {Direction::forward, Direction::back, Direction::left, Direction::right},
    {Direction::back, Direction::forward, Direction::right, Direction::left},
    {Direction::left, Direction::right, Direction::back, Direction::forward},
    {Direction::right, Direction::left, Direction::forward, Direction::back},
}};

bool IsHorizontal(Direction direction) { return direction != Direction::up && direction != Direction::down; }
bool HasSides(uint16_t dir) { return dir <= 3; }
// Indexes Sides without a range check, so callers test HasSides first; the rules treat larger
// directions as having no fixed front or parent side.
const FlowSides& SidesOf(uint16_t dir) { return Sides[dir]; }

// The flow direction of water put next to a voxel on that side.
uint16_t FlowAway(Direction side) {
    switch (side) {
        case Direction::back: return 1;
        case Direction::left: return 2;
        case Direction::right: return 3;
        default: return 0;
    }
}

bool IsWater(uint16_t id) { return DefaultVoxelEvents::IsWater(id); }
bool IsPlant(uint16_t id) { return DefaultVoxelEvents::IsPlant(id); }

bool IsSemiTransparent(uint16_t id) {
    Voxel* definition = Engine::GetVoxelType(id);
    return definition && definition->VTransparency == Transparency::semiTransparent;
}

// A neighbour that keeps the water from showing that side.
bool BoundsWater(uint16_t id) { return !IsPlant(id) && (IsWater(id) || !IsSemiTransparent(id)); }

bool IsGround(uint16_t id) { return !IsWater(id) && id != 0 && !IsPlant(id); }

// A missing chunk's placeholder is never open.
bool IsOpen(uint16_t id) { return id != CustomVoxelData::PlaceholderId && (id == 0 || IsPlant(id)); }

// Entry i of a kind list; a list too short for the rules reads as air.
uint16_t Entry(const std::vector<uint16_t>& list, size_t i) { return i < list.size() ? list[i] : 0; }

Engine* EngineOrNull() { return Engine::EngineInstance.get(); }

struct Neighbour {
    Index index;
    uint16_t id;
    uint16_t dir;
};

Neighbour ReadNeighbour(Chunk& chunk, const Index& voxelIndex, Direction side) {
    const Index index = chunk.GetAdjacentIndex(voxelIndex, side);
    const CustomVoxelData& record = chunk.GetVoxel(index);
    return {index, record.data, record.dir};
}

// Bit per horizontal side, for the shape tables.
constexpr unsigned Bit(Direction d) { return 1u << static_cast<unsigned>(d); }

}  // namespace

VoxelWaterEvents* VoxelWaterEvents::WaterBehaviourOf(uint16_t voxelId) {
    GameObject* blockTemplate = Engine::GetVoxelTemplate(voxelId);
    return blockTemplate ? blockTemplate->GetComponent<VoxelWaterEvents>() : nullptr;
}

// The behaviour sits on the block template and serves each voxel of its kind, so clearing bNotDrop
// there would let later voxels spread sideways in mid-air.
void VoxelWaterEvents::RunWaterUpdate(Chunk& chunk, const Index& voxelIndex) {
    VoxelWaterEvents workingCopy(*this);
    workingCopy.UpdateWater(chunk, voxelIndex);
}

void VoxelWaterEvents::UpdateWater(Chunk& chunk, const Index& voxelIndex) {
    const CustomVoxelData& record = chunk.GetVoxel(voxelIndex);
    const WaterRecord before{record.data, record.dir};
    // True means the voxel has already been rewritten as air or as a source and its neighbours
    // queued, so this pass must not spread from it or pick a shape.
    if (WaterNeedChange(chunk, voxelIndex)) return;

    std::vector<Direction> emptySides;
    for (Direction side : UpdateOrder) {
        const Neighbour neighbour = ReadNeighbour(chunk, voxelIndex, side);
        // The empty-side test sees the neighbour as it was before water is put there.
        if (NeedEmptySide(neighbour.id, side, before.dir)) emptySides.push_back(side);
        if (NeedWaterSide(neighbour.id, side, before.dir)) PutAdjacentWater(chunk, neighbour.index, side);
    }
    const WaterRecord after = GetCurrentWater(m_type, emptySides, before.dir);
    // Neighbours wake only when the kind or direction differs, so this step queues nothing for a
    // voxel that has settled.
    if (after != before) Engine::AddAdjacentWatersToUpdate(chunk, voxelIndex);
    // Written also when unchanged: the write flags the chunk for a mesh rebuild.
    chunk.SetVoxel(voxelIndex, after.id, after.dir, true);
}

// Returns true when it has replaced the voxel. For a source it only looks below: ground there
// clears bNotDrop, which lets NeedWaterSide spread sideways in this update. A flow is tested for a
// parent before anything else, so one that lost its feed dries up even next to water that would
// otherwise convert it.
bool VoxelWaterEvents::WaterNeedChange(Chunk& chunk, const Index& voxelIndex) {
    if (m_type == Type::Source) {
        if (bNotDrop && IsGround(ReadNeighbour(chunk, voxelIndex, Direction::down).id)) bNotDrop = false;
        return false;
    }
    if (!HasParent(chunk, voxelIndex)) {
        // Waking the neighbours passes the drying on: when a source goes, the Middle beside it
        // turns to air, and the End that relied on this Middle finds no parent at its own update.
        chunk.SetVoxel(voxelIndex, 0, 0, true);
        Engine::AddAdjacentWatersToUpdate(chunk, voxelIndex);
        return true;
    }
    const uint16_t myDir = chunk.GetVoxel(voxelIndex).dir;
    bool converts = false;
    for (Direction side : UpdateOrder) {
        const Neighbour neighbour = ReadNeighbour(chunk, voxelIndex, side);
        if (side == Direction::down) {
            if (IsGround(neighbour.id)) bNotDrop = false;
            continue;
        }
        if (side == Direction::up) {
            converts = IsWater(neighbour.id);
        } else if (VoxelWaterEvents* water = WaterBehaviourOf(neighbour.id)) {
            // The parent does not convert the flow. Other water does if it runs another way or is
            // a source: a Middle running +x (3) from a source on its left becomes a source when a
            // second source stands on its right, but is left alone by a Middle beside it that also
            // runs 3.
            if (!IsParent(myDir, neighbour.dir, side, water->m_type))
                converts = neighbour.dir != myDir || water->m_type == Type::Source;
        } else {
            // The flow runs into an obstacle.
            converts = HasSides(myDir) && side == SidesOf(myDir).front && !IsPlant(neighbour.id) &&
                       !IsSemiTransparent(neighbour.id);
        }
        if (converts) break;
    }
    if (!converts) return false;

    Engine* engine = EngineOrNull();
    // The list's first kind is a starting value; the update requested next picks the final list
    // and shape from the sides.
    chunk.SetVoxel(voxelIndex, engine ? Entry(engine->m_sourceTopWaters, 0) : 0, 0, true);
    Engine::RequestWaterUpdate(chunk.GetVoxelInfo(voxelIndex));
    Engine::AddAdjacentWatersToUpdate(chunk, voxelIndex);
    return true;
}

bool VoxelWaterEvents::HasParent(Chunk& chunk, const Index& voxelIndex) {
    const uint16_t myDir = chunk.GetVoxel(voxelIndex).dir;
    for (Direction side : ParentSearchOrder) {
        const Neighbour neighbour = ReadNeighbour(chunk, voxelIndex, side);
        VoxelWaterEvents* water = WaterBehaviourOf(neighbour.id);
        if (water && IsParent(myDir, neighbour.dir, side, water->m_type)) return true;
    }
    return false;
}

// A Middle is fed by a source, an End by a Middle running the same way, and with a direction of 0
// to 3 the feeding water must lie on the parent side. A larger direction accepts a match on
// whichever side is asked about.
bool VoxelWaterEvents::IsParent(uint16_t dir, uint16_t adjDir, Direction adjDirection, Type adjWaterType) const {
    if (HasSides(dir) && adjDirection != SidesOf(dir).parent) return false;
    switch (m_type) {
        case Type::End: return adjWaterType == Type::Middle && adjDir == dir;
        case Type::Middle: return adjWaterType == Type::Source;
        default: return false;
    }
}

// Tells whether a side counts as closed when the shape is picked. Down is reported too but adds
// nothing to the shape; up is reported just for water above, which moves the voxel to the
// bottom-water list. A flow's parent side is reported whatever stands there, because
// GetCurrentWater returns air without it.
bool VoxelWaterEvents::NeedEmptySide(uint16_t adjVoxelId, Direction direction, uint16_t myDir) const {
    if (direction == Direction::down) return true;
    if (direction == Direction::up) return IsWater(adjVoxelId);
    switch (m_type) {
        case Type::Source: return BoundsWater(adjVoxelId);
        case Type::Middle:
            if (!HasSides(myDir)) return IsWater(adjVoxelId);
            return direction == SidesOf(myDir).parent || IsWater(adjVoxelId) || BoundsWater(adjVoxelId);
        case Type::End: {
            if (!HasSides(myDir)) return false;
            const FlowSides& sides = SidesOf(myDir);
            if (direction == sides.parent) return true;
            if (direction == sides.front) return false;
            return BoundsWater(adjVoxelId);
        }
    }
    return false;
}

// Falling into open space is allowed for every type, even End. Sideways spreading needs bNotDrop
// cleared by ground below, so water over air or over other water does not widen. A source then
// spreads to all four sides, a Middle just to its front.
bool VoxelWaterEvents::NeedWaterSide(uint16_t adjVoxelId, Direction dir, uint16_t myDir) const {
    if (!IsOpen(adjVoxelId) || dir == Direction::up) return false;
    if (dir == Direction::down) return true;
    if (m_type == Type::End || bNotDrop) return false;
    if (m_type == Type::Source) return true;
    return !HasSides(myDir) || dir == SidesOf(myDir).front;
}

// Each sideways step weakens the flow: a source puts a Middle, a Middle puts an End, and an End
// puts nothing. Water put below starts again as a source kind, so a fall that lands on ground can
// spread anew.
void VoxelWaterEvents::PutAdjacentWater(Chunk& chunk, const Index& adjIndex, Direction direction) {
    Engine* engine = EngineOrNull();
    if (!engine) return;
    WaterRecord record;
    if (direction == Direction::down) {
        record = {Entry(engine->m_sourceBottomWaters, 0), 0};
    } else if (m_type == Type::Source) {
        record = {Entry(engine->m_middleWaters, 0), FlowAway(direction)};
    } else if (m_type == Type::Middle) {
        record = {Entry(engine->m_endWaters, 0), FlowAway(direction)};
    } else {
        return;
    }
    // Replaces a plant there without its events.
    chunk.SetVoxel(adjIndex, record.id, record.dir, true);
    Engine::RequestWaterUpdate(chunk.GetVoxelInfo(adjIndex));
}

VoxelWaterEvents::WaterRecord VoxelWaterEvents::GetCurrentWater(Type waterType, const std::vector<Direction>& emptyDirs,
                                                                uint16_t myDir) const {
    Engine* engine = EngineOrNull();
    if (!engine) return {};
    const bool waterAbove = HasCurrentDirection(emptyDirs, Direction::up);
    if (waterAbove) waterType = Type::Source;
    unsigned h = 0;
    for (Direction side : emptyDirs)
        if (IsHorizontal(side)) h |= Bit(side);

    if (waterType == Type::Source) {
        const std::vector<uint16_t>& list = waterAbove ? engine->m_sourceBottomWaters : engine->m_sourceTopWaters;
        constexpr unsigned R = Bit(Direction::right), L = Bit(Direction::left), F = Bit(Direction::forward),
                           B = Bit(Direction::back);
        struct Shape {
            unsigned sides;
            size_t shape;
            uint16_t dir;
        };
        // Covers all 16 side masks: shapes 0 to 5 stand for no side, one, two adjoining, two
        // opposite, three and four, and the direction turns the shape. Right and back closed give
        // shape 2 with direction 0; left and forward give shape 2 with direction 1.
        static constexpr Shape Table[] = {
            {0, 0, 0},         {B, 1, 0},         {F, 1, 1},         {R, 1, 2},
            {L, 1, 3},         {R | B, 2, 0},     {L | F, 2, 1},     {R | F, 2, 2},
            {L | B, 2, 3},     {F | B, 3, 0},     {R | L, 3, 2},     {R | L | B, 4, 0},
            {R | L | F, 4, 1}, {R | F | B, 4, 2}, {L | F | B, 4, 3}, {R | L | F | B, 5, 0},
        };
        for (const Shape& shape : Table)
            if (shape.sides == h) return {Entry(list, shape.shape), shape.dir};
        return {};
    }
    if (!HasSides(myDir)) return {};
    const FlowSides& sides = SidesOf(myDir);
    if (!(h & Bit(sides.parent))) return {};
    const bool front = h & Bit(sides.front), left = h & Bit(sides.left), right = h & Bit(sides.right);
    if (waterType == Type::Middle) {
        // Sides are relative to the flow. For water running +x (3), left means forward, so a
        // closed forward side alone reads [0][1][0], shape 2.
        static constexpr size_t MiddleShape[2][2][2] = {{{0, 3}, {2, 4}}, {{1, 6}, {5, 7}}};  // [F][L][R]
        return {Entry(engine->m_middleWaters, MiddleShape[front][left][right]), myDir};
    }
    if (front) return {};
    static constexpr size_t EndShape[2][2] = {{0, 2}, {1, 3}};  // [L][R]
    return {Entry(engine->m_endWaters, EndShape[left][right]), myDir};
}

bool VoxelWaterEvents::HasCurrentDirection(const std::vector<Direction>& listDirs, Direction currentDir) {
    for (Direction d : listDirs)
        if (d == currentDir) return true;
    return false;
}

bool VoxelWaterEvents::IsUnderWater(Chunk& chunk, const Index& voxelIndex) {
    return IsWater(ReadNeighbour(chunk, voxelIndex, Direction::up).id);
}

// Unlike other blocks, placed water wakes only itself; the flow it starts wakes the rest.
void VoxelWaterEvents::OnBlockPlace(VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    Engine::RequestWaterUpdate(voxelInfo);
    SpawnItem(*chunk, voxelInfo.index, voxelInfo.GetVoxel().dir);
    PlayAddBlockSound(voxelInfo);
}

void VoxelWaterEvents::OnBlockChange(VoxelInfo& voxelInfo, bool changed) {
    if (changed) {
        OnBlockPlace(voxelInfo);
        return;
    }
    if (Chunk* chunk = voxelInfo.chunk.get()) Engine::AddAdjacentWatersToUpdate(*chunk, voxelInfo.index);
    DestroySpawnedItem(voxelInfo);
}

void VoxelWaterEvents::OnBlockDestroy(VoxelInfo& voxelInfo) {
    if (Chunk* chunk = voxelInfo.chunk.get()) Engine::AddAdjacentWatersToUpdate(*chunk, voxelInfo.index);
    DestroySpawnedItem(voxelInfo);
}

void VoxelWaterEvents::OnBlockEnter(GameObject& enteringObject, VoxelInfo& voxelInfo) {
    ReactToContact(enteringObject, voxelInfo);
}

// Same reaction as on entering, so the camera effect follows a player who rises or sinks inside
// the voxel.
void VoxelWaterEvents::OnBlockStay(GameObject& stayingObject, VoxelInfo& voxelInfo) {
    ReactToContact(stayingObject, voxelInfo);
}

void VoxelWaterEvents::ReactToContact(GameObject& object, VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    if (VoxelEventsLinks::IsPlayer(object)) {
        if (VoxelEventsLinks::playerSwim) VoxelEventsLinks::playerSwim(true);
        // Water above counts as submerged at whatever height; otherwise the player must be below
        // the voxel's position. At voxel height 10, a player at 9.8 gets the effect and one at
        // 10.2 has it switched off.
        const bool underWater = IsUnderWater(*chunk, voxelInfo.index) ||
                                object.transform().position().y < chunk->VoxelIndexToPosition(voxelInfo.index).y;
        if (VoxelEventsLinks::showCameraEffect) VoxelEventsLinks::showCameraEffect(underWater);
    }
    if (VoxelEventsLinks::landAnimalEnterWater) VoxelEventsLinks::landAnimalEnterWater(object);
}

}  // namespace Cubrix
