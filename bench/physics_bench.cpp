// Collision costs on one 16x16x16 terrain chunk whose collider has a cube (12 triangles) for every
// surface block, as the chunk mesher emits it: kept in Bullet's triangle tree or on the cell grid.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {

using namespace Cubrix;

constexpr int kSide = 16;

struct ChunkMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
};

int Height(int x, int z) {
    return 7 + static_cast<int>(std::lround(3.0 * std::sin(x * 0.5) + 2.0 * std::cos(z * 0.4)));
}

bool Solid(int x, int y, int z) {
    if (x < 0 || z < 0 || x >= kSide || z >= kSide || y < 0) return true;  // neighbours count as full
    return y < Height(x, z);
}

// The unit cube every surface block gets, its low corner at the block's position.
const ChunkMesh& Cube() {
    static const ChunkMesh cube = [] {
        ChunkMesh built;
        for (int i = 0; i < 8; ++i) built.vertices.push_back(glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
        built.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                           2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        return built;
    }();
    return cube;
}

void AddCube(ChunkMesh& mesh, glm::vec3 low) {
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (glm::vec3 corner : Cube().vertices) mesh.vertices.push_back(low + corner);
    for (uint32_t corner : Cube().triangles) mesh.triangles.push_back(base + corner);
}

const ChunkMesh& TerrainChunk() {
    static const ChunkMesh mesh = [] {
        ChunkMesh built;
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y)
                for (int z = 0; z < kSide; ++z) {
                    if (!Solid(x, y, z)) continue;
                    bool surface = !Solid(x + 1, y, z) || !Solid(x - 1, y, z) || !Solid(x, y + 1, z) ||
                                   !Solid(x, y - 1, z) || !Solid(x, y, z + 1) || !Solid(x, y, z - 1);
                    if (surface) AddCube(built, glm::vec3(x, y, z));
                }
        return built;
    }();
    return mesh;
}

void BM_BuildChunkCollisionShape(benchmark::State& state) {
    const ChunkMesh& mesh = TerrainChunk();
    for (auto _ : state) benchmark::DoNotOptimize(BuildCollisionMesh(mesh.vertices, mesh.triangles));
    state.counters["triangles"] = static_cast<double>(mesh.triangles.size() / 3);
}
BENCHMARK(BM_BuildChunkCollisionShape)->Unit(benchmark::kMicrosecond);

// The same triangles kept on the cell grid, as chunks are now.
void BM_BuildChunkCellShape(benchmark::State& state) {
    const ChunkMesh& mesh = TerrainChunk();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildCellCollisionMesh(mesh.vertices, mesh.triangles, Cube().vertices, Cube().triangles));
    state.counters["triangles"] = static_cast<double>(mesh.triangles.size() / 3);
}
BENCHMARK(BM_BuildChunkCellShape)->Unit(benchmark::kMicrosecond);

enum class Kept { Tree, Cells };

void AddChunkCollider(Kept kept = Kept::Tree) {
    const ChunkMesh& mesh = TerrainChunk();
    MeshCollider& collider = GameObject::Create("Chunk").AddComponent<MeshCollider>();
    if (kept == Kept::Tree) {
        collider.SetMesh(mesh.vertices, mesh.triangles);
    } else {
        collider.SetMesh(BuildCellCollisionMesh(mesh.vertices, mesh.triangles, Cube().vertices, Cube().triangles));
    }
}

void RaycastAcrossChunk(benchmark::State& state, Kept kept) {
    HeadlessRunner runner;
    AddChunkCollider(kept);
    // Looking down across the chunk from above one edge, as the player's camera does.
    std::vector<glm::vec3> origins;
    for (int i = 0; i < 64; ++i) origins.push_back({0.25f + (i % 8) * 0.2f, 16.5f, 0.25f + (i / 8) * 1.9f});
    size_t next = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast(origins[next], {1.0f, -0.6f, 0.1f}, hit, 40.0f);
        next = (next + 1) % origins.size();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_RaycastAcrossChunk(benchmark::State& state) { RaycastAcrossChunk(state, Kept::Tree); }
BENCHMARK(BM_RaycastAcrossChunk);
void BM_RaycastAcrossChunkCells(benchmark::State& state) { RaycastAcrossChunk(state, Kept::Cells); }
BENCHMARK(BM_RaycastAcrossChunkCells);

// A walk to and fro with gravity over whatever collider is already in place.
void WalkMover(benchmark::State& state) {
    GameObject& player = GameObject::Create("Player");
    player.transform().SetPosition({2.5f, 16.0f, 8.5f});
    CharacterController& mover = player.AddComponent<CharacterController>();
    mover.height = 1.8f;
    mover.radius = 0.3f;
    mover.stepOffset = 0.5f;
    mover.center = {0, 0.9f, 0};
    float fall = 0.0f;
    glm::vec3 walk{0.08f, 0.0f, 0.03f};
    for (auto _ : state) {
        fall = mover.isGrounded() ? -0.02f : std::max(fall - 0.0033f, -0.5f);
        mover.Move(walk + glm::vec3(0, fall, 0));
        glm::vec3 at = player.transform().position();
        if (at.x > kSide - 1.0f || at.x < 1.0f || at.z > kSide - 1.0f || at.z < 1.0f) walk = -walk;
    }
}

void BM_MoverMoveOnChunk(benchmark::State& state) {
    HeadlessRunner runner;
    AddChunkCollider();
    WalkMover(state);
}
BENCHMARK(BM_MoverMoveOnChunk);

void BM_MoverMoveOnChunkCells(benchmark::State& state) {
    HeadlessRunner runner;
    AddChunkCollider(Kept::Cells);
    WalkMover(state);
}
BENCHMARK(BM_MoverMoveOnChunkCells);

// The same walk over two large triangles: the cost of a step with little mesh around it.
void BM_MoverMoveOnFlatMesh(benchmark::State& state) {
    HeadlessRunner runner;
    std::vector<glm::vec3> corners{{0, 8, 0}, {kSide, 8, 0}, {0, 8, kSide}, {kSide, 8, kSide}};
    GameObject::Create("Floor").AddComponent<MeshCollider>().SetMesh(corners, {0, 2, 1, 1, 2, 3});
    WalkMover(state);
}
BENCHMARK(BM_MoverMoveOnFlatMesh);

// What every query pays first: checking a thousand resting colliders for movement.
void BM_SyncThousandStillColliders(benchmark::State& state) {
    HeadlessRunner runner;
    for (int i = 0; i < 1000; ++i) {
        GameObject& object = GameObject::Create("Block");
        object.transform().SetPosition({float(i % 32) * 2, 0, float(i / 32) * 2});
        object.AddComponent<BoxCollider>();
    }
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast({-5, 50, -5}, {0, 1, 0}, hit, 1.0f));
}
BENCHMARK(BM_SyncThousandStillColliders);

}  // namespace
