// A player flying away and back: the chunks left behind take their objects, colliders and meshes
// with them, and the memory they free goes back to the system.
#include <gtest/gtest.h>

#include <ostream>

#include "MeshingTestScene.h"
#include "platform/app/Allocator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"

namespace Cubrix::Testing {
namespace {

struct Counts {
    size_t chunks = 0;
    size_t objects = 0;
    size_t colliders = 0;
    size_t meshedChunks = 0;
    bool operator==(const Counts&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Counts& c) {
        return out << c.chunks << " chunks, " << c.objects << " objects, " << c.colliders << " colliders, "
                   << c.meshedChunks << " meshed";
    }
};

class ChunkStreaming : public ::testing::Test {
protected:
    ChunkStreaming()
        : scene(MeshingOptions(4, [](WorldSetup& setup) {
              setup.engine.settings.chunkSpawnDistance = 3;
              setup.engine.settings.heightRange = 0.5f;
          })) {
        AddMeshing(scene);
    }

    // The spawn area around `origin`, every chunk given a stone and a plant (a mesh, a solid
    // collider and a no-collide object each), meshed, and the chunks outside it gone.
    Counts Visit(Index origin) {
        ChunkManager::SpawnChunks(origin);
        EXPECT_TRUE(scene.runner.RunUntil([&] { return scene.manager->Done; }, 10000));
        for (auto& [key, chunk] : ChunkManager::Chunks) {
            if (chunk->FlaggedToRemove) continue;
            chunk->SetVoxelSimple(1, 1, 1, Stone, 0);
            chunk->SetVoxelSimple(2, 2, 2, Plant, 0);
            chunk->Empty = false;
            chunk->RebuildMesh();
        }
        EXPECT_TRUE(scene.runner.RunUntil(
            [] {
                for (const auto& [key, chunk] : ChunkManager::Chunks)
                    if (chunk->FlaggedToRemove || chunk->MeshCreator->enabled()) return false;
                return true;
            },
            10000));
        Counts counts{ChunkManager::Chunks.size(), Runtime::Current().ObjectCount(), PhysicsWorld::Get().colliderCount()};
        for (const auto& [key, chunk] : ChunkManager::Chunks)
            if (const MeshFilter* filter = chunk->GetComponent<MeshFilter>(); filter->mesh && filter->mesh->vertexCount() > 0)
                ++counts.meshedChunks;
        return counts;
    }

    WorldTestScene scene;
};

TEST_F(ChunkStreaming, ComingBackFindsTheCountsOfTheFirstVisitAndTheFreedMemoryReturned) {
    const Counts first = Visit({0, 0, 0});
    ASSERT_GT(first.meshedChunks, 50u);
    const int returnsBefore = Allocator::ReturnsSoFar().count;
    int unloads = 0;
    for (int flight = 0; flight < 5; ++flight) {
        const Counts away = Visit({40, 0, 0});
        EXPECT_EQ(away, first) << "away, flight " << flight;
        const Counts back = Visit({0, 0, 0});
        EXPECT_EQ(back, first) << "back, flight " << flight;
        unloads += 2 * static_cast<int>(first.chunks);
    }
    ASSERT_GE(unloads, 2 * ChunkManager::UnloadsPerMemoryReturn);
    EXPECT_GE(Allocator::ReturnsSoFar().count - returnsBefore, unloads / ChunkManager::UnloadsPerMemoryReturn - 1);
}

}  // namespace
}  // namespace Cubrix::Testing
