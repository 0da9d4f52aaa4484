#pragma once
// A small game scene for block behaviour tests: the world test scene with a block set that has
// behaviours (ordinary, plant, door, ground-only, fence, toggle, one without behaviour and the
// four water kind lists), a player with a camera wired through the behaviour links, and helpers to
// build floors and to run the water queue until it is quiet.

#include <optional>
#include <string>
#include <vector>

#include "blocks/DefaultVoxelEvents.h"
#include "blocks/VoxelDoorEvents.h"
#include "blocks/VoxelEventsLinks.h"
#include "blocks/VoxelToggleEvents.h"
#include "blocks/VoxelWaterEvents.h"
#include "platform/core/Transform.h"
#include "player/Inventory.h"
#include "world/WorldTestScene.h"

namespace Cubrix::BlockTests {

using Testing::SceneOptions;
using Testing::WorldSetup;
using Testing::WorldTestScene;

enum Block : uint16_t {
    Air = 0, Stone = 1, Plant = 2, Door = 3, Sand = 4, Fence = 5, Lamp = 6, Bare = 7,
    SourceTop = 8, SourceBottom = 14, Middle = 20, End = 28, BlockCount = 32
};

constexpr uint16_t SourceTopShape(int shape) { return static_cast<uint16_t>(SourceTop + shape); }
constexpr uint16_t SourceBottomShape(int shape) { return static_cast<uint16_t>(SourceBottom + shape); }
constexpr uint16_t MiddleShape(int shape) { return static_cast<uint16_t>(Middle + shape); }
constexpr uint16_t EndShape(int shape) { return static_cast<uint16_t>(End + shape); }
constexpr bool IsSourceId(uint16_t id) { return id >= SourceTop && id < Middle; }

// Side 8; placement limits: |x|, |z| <= 2 (world size 8), heights 1 (low) to 5 (high).
inline SceneOptions BlockOptions() {
    SceneOptions options;
    options.blockCount = BlockCount;
    options.sideLength = 8;
    options.setup = [](WorldSetup& setup) {
        setup.engine.settings.defaultWorldSize = 32;
        setup.engine.settings.lowLimit = 1;
        setup.engine.settings.highLimit = 5;
        // Empty space neither bounds water nor stops a flow, as in the shipped block set.
        setup.Block(Air).VTransparency = Transparency::semiTransparent;
        setup.Block(Air).VColliderType = ColliderType::none;
        setup.Block(Plant).VPlant = true;
        setup.Block(Plant).VTransparency = Transparency::transparent;
        setup.Block(Plant).VColliderType = ColliderType::none;
        setup.Block(Fence).VTransparency = Transparency::semiTransparent;
        setup.Block(Fence).VColliderType = ColliderType::mesh;
        for (uint16_t id : {Stone, Plant, Sand, Fence}) setup.blocks[id]->AddComponent<DefaultVoxelEvents>();
        setup.blocks[Door]->AddComponent<VoxelDoorEvents>();
        setup.blocks[Sand]->GetComponent<DefaultVoxelEvents>()->m_spawnType = SpawnType::Ground;
        VoxelToggleEvents& lamp = setup.blocks[Lamp]->AddComponent<VoxelToggleEvents>();
        lamp.ToggleBlockIndex = Stone;
        lamp.m_toggleOn = true;
        auto addWater = [&](uint16_t first, int count, VoxelWaterEvents::Type type, std::vector<uint16_t>& list) {
            for (int i = 0; i < count; ++i) {
                const auto id = static_cast<uint16_t>(first + i);
                setup.Block(id).VTransparency = Transparency::semiTransparent;
                setup.Block(id).VColliderType = ColliderType::none;
                setup.blocks[id]->AddComponent<VoxelWaterEvents>().m_type = type;
                list.push_back(id);
            }
        };
        addWater(SourceTop, 6, VoxelWaterEvents::Type::Source, setup.engine.m_sourceTopWaters);
        addWater(SourceBottom, 6, VoxelWaterEvents::Type::Source, setup.engine.m_sourceBottomWaters);
        addWater(Middle, 8, VoxelWaterEvents::Type::Middle, setup.engine.m_middleWaters);
        addWater(End, 4, VoxelWaterEvents::Type::End, setup.engine.m_endWaters);
    };
    return options;
}

class BlockTestScene {
public:
    // Frames longer than the water delay, so every frame with a due batch runs it.
    static constexpr float FrameTime = 0.03f;

    explicit BlockTestScene(SceneOptions options = BlockOptions()) : scene(std::move(options)) {
        player.AddComponent<Inventory>();
        camera.transform().SetParent(&player.transform(), false);
        VoxelEventsLinks::playerObject = [p = Ref<GameObject>(player)] { return p.get(); };
        VoxelEventsLinks::playerCamera = [c = Ref<GameObject>(camera)]() -> Transform* {
            return c ? &c->transform() : nullptr;
        };
        Inventory::SetHeldBlock(Stone);
    }

    Chunk& MakeChunk(Index at) {
        Chunk& chunk = scene.MakeChunk(at);
        chunks.push_back(&chunk);
        return chunk;
    }

    // Stone at y = 0 over every chunk made so far (chunk-local coordinates of each).
    void Floor() {
        for (Chunk* chunk : chunks)
            for (int x = 0; x < chunk->SideLength; ++x)
                for (int z = 0; z < chunk->SideLength; ++z) chunk->SetVoxelSimple(x, 0, z, Stone, 0);
    }

    GameObject* Template(uint16_t id) { return scene.blocks[id]; }
    template <class Behaviour>
    Behaviour& BehaviourOf(uint16_t id) {
        return *scene.blocks[id]->GetComponent<Behaviour>();
    }

    // Places like the player does, with the placing events.
    void Place(Chunk& chunk, Index at, uint16_t id, uint16_t dir = 0) {
        VoxelInfo info(at, &chunk);
        Voxel::PlaceBlock(info, id, dir);
    }

    // Steps until the water queue has stayed empty for a few frames (requests arrive a frame late).
    // The number of frames run, or nullopt when it never settled.
    std::optional<int> SettleWater(int maxFrames = 400) {
        int quiet = 0;
        for (int frame = 1; frame <= maxFrames; ++frame) {
            scene.runner.Step(FrameTime);
            quiet = scene.engine->updateWaterVoxels.empty() ? quiet + 1 : 0;
            if (quiet == 4) return frame;
        }
        return std::nullopt;
    }

    // The water blocks of one chunk, as "x,y,z:id/dir" texts, for readable failures.
    static std::vector<std::string> Waters(Chunk& chunk) {
        std::vector<std::string> found;
        for (int i = 0; i < chunk.GetDataLength(); ++i) {
            const CustomVoxelData& v = chunk.GetVoxelSimple(i);
            if (v.data >= SourceTop && v.data < BlockCount)
                found.push_back(chunk.GetVoxelIndex(i).ToString() + ":" + std::to_string(v.data) + "/" +
                                std::to_string(v.dir));
        }
        return found;
    }

    WorldTestScene scene;
    GameObject& player = GameObject::Create("Player");
    GameObject& camera = GameObject::Create("PlayerCamera");
    std::vector<Chunk*> chunks;
};

}  // namespace Cubrix::BlockTests
