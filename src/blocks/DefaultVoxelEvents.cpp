/*
 * Carries a block through its life: the button actions check the rules and call the Voxel
 * operations, while the OnBlock handlers take care of what goes with the block, such as its
 * spawned object, a plant on top, sound and nearby water. Behaviours sit on shared block
 * templates, so the voxel concerned arrives with each call. When placing, the rules come from the
 * held block's behaviour rather than from the block looked at. Spawned objects are registered with
 * their chunk by voxel index, which is how they are found again for removal.
 */
#include "blocks/DefaultVoxelEvents.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "blocks/VoxelDoorEvents.h"
#include "blocks/VoxelEventsLinks.h"
#include "blocks/VoxelWaterEvents.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {

namespace {

// Null when the id has no template or the template lacks this behaviour, so callers need just one
// test.
template <class Behaviour>
Behaviour* BehaviourOf(uint16_t voxelId) {
    GameObject* blockTemplate = Engine::GetVoxelTemplate(voxelId);
    return blockTemplate ? blockTemplate->GetComponent<Behaviour>() : nullptr;
}

bool SpawnsCreature(uint16_t voxelId) {
    GameObject* blockTemplate = Engine::GetVoxelTemplate(voxelId);
    return blockTemplate && VoxelEventsLinks::spawnsCreature && VoxelEventsLinks::spawnsCreature(*blockTemplate);
}

// Halves go to even, as the direction rule expects.
int32_t RoundToEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

// Water is recognised by the behaviour on its template, not by particular ids.
bool DefaultVoxelEvents::IsWater(uint16_t voxelId) { return BehaviourOf<VoxelWaterEvents>(voxelId) != nullptr; }

bool DefaultVoxelEvents::IsPlant(uint16_t voxelId) {
    Voxel* definition = Engine::GetVoxelType(voxelId);
    return definition && definition->VPlant;
}

bool DefaultVoxelEvents::TargetIsOnTop(const VoxelInfo& voxelInfo) {
    return voxelInfo.adjacentIndex && *voxelInfo.adjacentIndex == voxelInfo.index.GetAdjacentIndex(Direction::up);
}

// Only the four horizontal neighbours count, so a target above or below gives false, as does a
// missing target.
bool DefaultVoxelEvents::TargetIsOnSide(const VoxelInfo& voxelInfo) {
    if (!voxelInfo.adjacentIndex) return false;
    for (Direction side : {Direction::back, Direction::forward, Direction::left, Direction::right})
        if (*voxelInfo.adjacentIndex == voxelInfo.index.GetAdjacentIndex(side)) return true;
    return false;
}

void DefaultVoxelEvents::OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) {
    if (buttonType == ButtonTypes::add) AddBlock(voxelInfo);
    else if (buttonType == ButtonTypes::delete_) DeleteBlock(voxelInfo);
}

// Every refusal is silent: nothing is placed and nothing is shown.
void DefaultVoxelEvents::AddBlock(VoxelInfo& voxelInfo) {
    // The target is the voxel in front of the face that was hit; without one there is nowhere to
    // build.
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk || !voxelInfo.adjacentIndex) return;
    const Index front = *voxelInfo.adjacentIndex;
    const glm::vec3 position = chunk->VoxelIndexToPosition(voxelInfo.index);
    const glm::vec3 frontPosition = chunk->VoxelIndexToPosition(front);
    voxelInfo.bPlaySound = true;

    const float limit = static_cast<float>(Engine::lengthLimit());
    // Height is tested on the looked-at block, the horizontal limits on the target voxel. A
    // position exactly on a limit still passes.
    if (position.y > static_cast<float>(Engine::highLimit)) return;
    if (frontPosition.x < -limit || frontPosition.x > limit || frontPosition.z < -limit || frontPosition.z > limit)
        return;
    // The voxel directly above a door block stays free.
    if (BehaviourOf<VoxelDoorEvents>(chunk->GetVoxel(chunk->GetAdjacentIndex(front, Direction::down)).data)) return;

    const uint16_t heldBlock = HeldBlock();
    // From here on the held block decides: its minimum distance, CanPlace, ground or water rule
    // and direction are used, so a derived kind can bring its own.
    DefaultVoxelEvents* held = BehaviourOf<DefaultVoxelEvents>(heldBlock);
    if (!held) return;
    // Measured from the camera to the looked-at block, not to the target; without a camera the
    // test is skipped.
    if (Transform* camera = VoxelEventsLinks::playerCamera ? VoxelEventsLinks::playerCamera() : nullptr)
        if (glm::distance(camera->position(), position) < held->spawnDistanceNearLimit) return;
    if (!held->CanPlace(voxelInfo)) return;
    const bool frontIsWater = IsWater(voxelInfo.GetAdjacentVoxel().data);
    if (held->m_spawnType == SpawnType::Ground && frontIsWater) return;
    const uint16_t dir = held->GetDirection(voxelInfo);

    const bool heldSpawnsCreature = SpawnsCreature(heldBlock);
    // Normally the block goes into the voxel in front. Looking at a plant, an ordinary block takes
    // the plant's own voxel instead, and another plant is refused. Creature spawners use the front
    // voxel in both cases.
    if (heldSpawnsCreature || !IsPlant(voxelInfo.GetVoxel().data)) {
        // The front voxel may lie in a neighbour: the replacement and its spawned object belong there.
        VoxelInfo placed = chunk->GetVoxelInfo(front);
        placed.bPlaySound = true;
        if (heldSpawnsCreature || !frontIsWater) Voxel::PlaceBlock(placed, heldBlock, dir);
        else Voxel::ChangeBlock(placed, heldBlock, dir);  // the water there gets its change events
    } else {
        if (IsPlant(heldBlock)) return;
        Voxel::ChangeBlock(voxelInfo, heldBlock, dir);  // replaces the plant in place
    }
    // Reached on both paths, but not after a refusal, so only real placements are counted.
    if (VoxelEventsLinks::countPlacedBlock) VoxelEventsLinks::countPlacedBlock();
}

void DefaultVoxelEvents::DeleteBlock(VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    const glm::vec3 position = chunk->VoxelIndexToPosition(voxelInfo.index);
    // Blocks below the low limit cannot be removed; one exactly on it can.
    if (position.y < static_cast<float>(Engine::lowLimit)) return;
    PlayBreakEffect(position);
    Voxel::DestroyBlock(voxelInfo);
}

// The burst takes the broken block's texture: the chunk material of its submesh, cut to its UVs.
void DefaultVoxelEvents::PlayBreakEffect(glm::vec3 position) {
    GameObject* effectTemplate = VoxelEventsLinks::breakEffectTemplate ? VoxelEventsLinks::breakEffectTemplate() : nullptr;
    if (!effectTemplate) return;
    GameObject& effect = Instantiate(*effectTemplate, position, effectTemplate->transform().rotation());
    ParticleBurst* burst = effect.GetComponent<ParticleBurst>();
    if (!burst) return;
    // Only the burst component is removed; the rest of the effect object stays.
    if (particleBlockId == 0) {
        Destroy(burst);
        return;
    }
    Voxel* look = Engine::GetVoxelType(static_cast<uint16_t>(particleBlockId));
    if (!look) return;
    GameObject* chunkTemplate = Engine::ChunkManagerInstance ? Engine::ChunkManagerInstance->ChunkObject.get() : nullptr;
    MeshRenderer* renderer = chunkTemplate ? chunkTemplate->GetComponent<MeshRenderer>() : nullptr;
    // A negative index would become a huge one here and fail the bounds test below, leaving the
    // burst its own texture.
    const auto submesh = static_cast<size_t>(look->VSubmeshIndex);
    if (renderer && submesh < renderer->materials.size() && renderer->materials[submesh])
        burst->texture = renderer->materials[submesh]->texture;
    if (!look->UV().empty()) {
        // Finds the smallest rectangle around all UVs, stored as corner and size: corners (0.25,
        // 0.5) and (0.5, 0.75) give {0.25, 0.5, 0.25, 0.25}.
        glm::vec2 low = look->UV().front(), high = look->UV().front();
        for (const glm::vec2& uv : look->UV()) {
            low = glm::min(low, uv);
            high = glm::max(high, uv);
        }
        burst->uvRect = {low.x, low.y, high.x - low.x, high.y - low.y};
    }
}

// Turns the player's view into a direction number. The strongest axis of the forward vector is
// rounded to one step and subtracted, giving the neighbour on the player's side. Facing +z leads
// to z - 1 and returns 1, facing -z returns 0, +x returns 2 and -x returns 3. A mostly vertical
// view, or no player, gives 0.
uint16_t DefaultVoxelEvents::GetDirection(VoxelInfo& voxelInfo) {
    GameObject* player = VoxelEventsLinks::playerObject ? VoxelEventsLinks::playerObject() : nullptr;
    if (!player) return 0;
    const glm::vec3 f = player->transform().forward();
    // The strongest part of a unit vector is at least about 0.577, so it rounds to 1 or -1 and
    // never to 0. On a tie x wins over y, and y over z.
    const glm::vec3 a = glm::abs(f);
    Index toward = voxelInfo.index;
    if (a.x >= a.y && a.x >= a.z) toward.x -= RoundToEven(f.x);
    else if (a.y >= a.z) toward.y -= RoundToEven(f.y);
    else toward.z -= RoundToEven(f.z);

    const Index& at = voxelInfo.index;
    if (toward == Index(at.x, at.y, at.z - 1)) return 1;
    if (toward == Index(at.x, at.y, at.z + 1)) return 0;
    if (toward == Index(at.x - 1, at.y, at.z)) return 2;
    if (toward == Index(at.x + 1, at.y, at.z)) return 3;
    return 0;
}

void DefaultVoxelEvents::SpawnItem(Chunk& chunk, const Index& voxelIndex, uint16_t dir) {
    GameObject* item = SpawnableItem.get();
    if (!item) return;
    const Transform& shape = item->transform();
    // The template's local position serves as an offset from the voxel, and its rotation as the
    // base to which the angle for dir is added.
    GameObject& spawned =
        Instantiate(*item, chunk.VoxelIndexToPosition(voxelIndex) + shape.localPosition(), shape.rotation());
    spawned.transform().SetLocalEulerAngles(spawned.transform().localEulerAngles() + Engine::GetRotatioAngle(dir));
    // Without this entry DestroySpawnedItem could not find the object when the block goes.
    chunk.SetSpawnedObject(AdditionalInformation{Ref<GameObject>(spawned), voxelIndex});
}

void DefaultVoxelEvents::PlayAddBlockSound(const VoxelInfo& voxelInfo) {
    // The flag is set by AddBlock, so blocks put down by a player's action are heard while other
    // changes can stay silent.
    if (!voxelInfo.bPlaySound) return;
    GameObject* sound = VoxelEventsLinks::addBlockSoundTemplate ? VoxelEventsLinks::addBlockSoundTemplate() : nullptr;
    if (sound) Instantiate(*sound, Engine::VoxelInfoToPosition(voxelInfo), glm::quat(1, 0, 0, 0));
}

void DefaultVoxelEvents::DestroySpawnedItem(const VoxelInfo& voxelInfo) {
    if (Chunk* chunk = voxelInfo.chunk.get())
        if (GameObject* spawned = chunk->GetSpawnedObject(voxelInfo.index)) Destroy(spawned);
}

void DefaultVoxelEvents::RemovePlantOnTop(const VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    const Index above(voxelInfo.index.x, voxelInfo.index.y + 1, voxelInfo.index.z);
    const uint16_t id = chunk->GetVoxel(above).data;
    // Empty voxels (id 0) and placeholders are ruled out before the plant lookup; a plant found
    // here loses its support and is cleared to 0.
    if (id != 0 && id != CustomVoxelData::PlaceholderId && IsPlant(id)) chunk->SetVoxel(above, 0, 0, true);
}

void DefaultVoxelEvents::OnBlockPlace(VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    // Neighbouring water is queued on placing, changing and destroying alike, since each of them
    // can open or close its way.
    Engine::AddAdjacentWatersToUpdate(*chunk, voxelInfo.index);
    SpawnItem(*chunk, voxelInfo.index, voxelInfo.GetVoxel().dir);
    PlayAddBlockSound(voxelInfo);
}

void DefaultVoxelEvents::OnBlockChange(VoxelInfo& voxelInfo, bool changed) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    Engine::AddAdjacentWatersToUpdate(*chunk, voxelInfo.index);
    // True does the work of a placement for the new block; false does the clean-up for the block
    // being replaced, like OnBlockDestroy but without treasure.
    if (changed) {
        SpawnItem(*chunk, voxelInfo.index, voxelInfo.GetVoxel().dir);
        PlayAddBlockSound(voxelInfo);
    } else {
        RemovePlantOnTop(voxelInfo);
        DestroySpawnedItem(voxelInfo);
    }
}

void DefaultVoxelEvents::OnBlockDestroy(VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    Engine::AddAdjacentWatersToUpdate(*chunk, voxelInfo.index);
    RemovePlantOnTop(voxelInfo);
    DestroySpawnedItem(voxelInfo);
    if (VoxelEventsLinks::spawnTreasure) VoxelEventsLinks::spawnTreasure(chunk->VoxelIndexToPosition(voxelInfo.index));
}

// The quiet way to set a block: it only creates the decoration, with no sound and no water update,
// and takes the direction from the caller instead of reading the voxel.
void DefaultVoxelEvents::OnBlockSetSimple(Chunk& chunk, const Index& voxelIndex, uint16_t dir) {
    SpawnItem(chunk, voxelIndex, dir);
}

void DefaultVoxelEvents::OnLook(VoxelInfo& voxelInfo, GameObject* selector) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!selector || !chunk) return;
    selector->transform().SetPosition(chunk->VoxelIndexToPosition(voxelInfo.index));
    selector->SetActive(true);
    // The frame takes the chunk's rotation so that it lines up with the grid.
    selector->transform().SetRotation(chunk->transform().rotation());
}

void DefaultVoxelEvents::OnBlockEnter(GameObject& enteringObject, VoxelInfo& /*voxelInfo*/) {
    // Entering pushes the player with 10, and each further frame in the same voxel with 5 through
    // OnBlockStay.
    if (VoxelEventsLinks::IsPlayer(enteringObject) && VoxelEventsLinks::playerJumpOver)
        VoxelEventsLinks::playerJumpOver(10.0f);
}

void DefaultVoxelEvents::OnBlockStay(GameObject& stayingObject, VoxelInfo& /*voxelInfo*/) {
    if (VoxelEventsLinks::IsPlayer(stayingObject)) {
        if (VoxelEventsLinks::playerJumpOver) VoxelEventsLinks::playerJumpOver(5.0f);
    } else if (VoxelEventsLinks::birdJumpOver) {
        VoxelEventsLinks::birdJumpOver(stayingObject, 1.0f);
    }
}

}  // namespace Cubrix
