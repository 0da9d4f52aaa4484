#pragma once
// World test scene with meshing on: the chunk template carries a mesh creator, a mesh collider and
// a no-collide collider template; block 1 is a solid cube, 2 a plant (no collider), 3 a block whose
// own mesh is its collider, 4 a second-material cube. Every block mesh is one quad.

#include <functional>
#include <memory>
#include <vector>

#include "content/BlockShapes.h"
#include "meshing/ChunkMeshCreator.h"
#include "meshing/MeshBuildJob.h"
#include "platform/physics/MeshCollider.h"
#include "world/ChunkExtension.h"
#include "world/WorldTestScene.h"

namespace Cubrix::Testing {

inline std::shared_ptr<Mesh> QuadMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.25f}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return mesh;
}

enum TestBlock : uint16_t { Air = 0, Stone = 1, Plant = 2, Fence = 3, Glass = 4 };

inline SceneOptions MeshingOptions(int sideLength = 4, std::function<void(WorldSetup&)> extra = {}) {
    SceneOptions options;
    options.blockCount = 5;
    options.sideLength = sideLength;
    options.materials = 2;
    options.setup = [extra](WorldSetup& setup) {
        setup.engine.settings.generateMeshes = true;
        setup.Block(Air).VTransparency = Transparency::transparent;
        setup.Block(Air).VColliderType = ColliderType::none;
        for (uint16_t id : {Stone, Plant, Fence, Glass}) setup.Block(id).VMesh = QuadMesh();
        setup.Block(Plant).VTransparency = Transparency::transparent;
        setup.Block(Plant).VColliderType = ColliderType::none;
        setup.Block(Plant).VPlant = true;
        setup.Block(Fence).VTransparency = Transparency::semiTransparent;
        setup.Block(Fence).VColliderType = ColliderType::mesh;
        setup.Block(Glass).VTransparency = Transparency::transparent;
        setup.Block(Glass).VSubmeshIndex = 1;
        if (extra) extra(setup);
    };
    return options;
}

// Adds the mesh creator and colliders to the test scene's chunk template.
inline void AddMeshing(WorldTestScene& scene) { WorldAssembly::AddMeshing(*scene.chunkTemplate); }

// Holds mesh builds until the test runs them, in any order.
class HeldWork {
public:
    HeldWork() {
        MeshBuildJob::WorkQueue = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    ~HeldWork() { MeshBuildJob::WorkQueue = nullptr; }
    void Run(size_t i) { jobs.at(i)(); }
    void RunAll() {
        for (auto& job : jobs) job();
        jobs.clear();
    }
    std::vector<std::function<void()>> jobs;
};

}  // namespace Cubrix::Testing
