/*
 * Lays coins in chunks and takes them away again. Registry callbacks put new chunks in a queue,
 * and Update empties it as their voxels become ready, recording under each chunk's index text
 * which chunk has its coins. Spots depend only on the seed and the cell, so a chunk that returns
 * gets the same ones, less those in the collected list. That list is loaded on waking and saved
 * when the world save calls its link.
 */
#include "environment/CoinPlacement.h"

#include "environment/CoinController.h"
#include "platform/core/GameObject.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/IntMath.h"
#include "world/Voxel.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

namespace {

// Scrambles the bits so that neighbouring cells get unrelated spots. A change to any constant
// moves the coins of existing worlds away from the positions already stored as collected.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

int32_t FloorDivide(int32_t value, int32_t divisor) {
    const int32_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Ground a coin can stand on: a whole block, not water, a plant or glass.
bool IsGround(uint16_t id) {
    // Ids without a block definition count as neither ground nor open, so no coin is placed on or
    // in them.
    if (id == 0 || id >= Engine::Blocks.size() || !Engine::Blocks[id]) return false;
    const Voxel& block = *Engine::Blocks[id];
    return block.VTransparency == Transparency::solid && !block.VPlant && block.VColliderType == ColliderType::cube;
}

// Room for a coin: nothing, or a plant it stands in.
bool IsOpen(uint16_t id) {
    if (id == 0) return true;
    return id < Engine::Blocks.size() && Engine::Blocks[id] && Engine::Blocks[id]->VPlant;
}

}  // namespace

void CoinPlacement::Awake() {
    m_collected.Load(Global::WorldPath());
    // The Ref capture makes a call after this component is gone do nothing.
    WorldSaveLinks::saveCollectedCoins = [self = Ref<CoinPlacement>(this)] {
        if (self) self->SaveCollected();
    };
    ChunkManager::chunkRegistered = [self = Ref<CoinPlacement>(this)](Chunk& chunk) {
        if (self) self->ChunkArrived(chunk);
    };
    ChunkManager::chunkUnregistered = [self = Ref<CoinPlacement>(this)](Chunk& chunk) {
        if (self) self->ChunkLeft(chunk);
    };
    // Chunks registered before the callbacks were set are picked up from the registry, under its
    // lock. One queued twice does no harm, as Update skips a chunk that already has its coins.
    std::lock_guard lock(ChunkManager::ChunksLock);
    for (const auto& [key, chunk] : ChunkManager::Chunks)
        if (chunk) m_arrived.push_back(chunk);
}

void CoinPlacement::OnDestroy() {
    WorldSaveLinks::saveCollectedCoins = nullptr;
    ChunkManager::chunkRegistered = nullptr;
    ChunkManager::chunkUnregistered = nullptr;
}

void CoinPlacement::SaveCollected() const { m_collected.Save(Global::WorldPath()); }

void CoinPlacement::ChunkArrived(Chunk& chunk) {
    // A chunk made again under an index takes the place of the one there before, coins and all.
    RemoveCoins(chunk.ChunkIndex.ToString());
    m_arrived.emplace_back(&chunk);
}

void CoinPlacement::ChunkLeft(Chunk& chunk) {
    const std::string key = chunk.ChunkIndex.ToString();
    const auto seeded = m_seeded.find(key);
    // When a chunk has been replaced, the entry under this index may already belong to its
    // successor, whose coins must stay.
    if (seeded != m_seeded.end() && seeded->second.chunk.get() == &chunk) RemoveCoins(key);
    std::erase_if(m_arrived, [&](const Ref<Chunk>& waiting) { return waiting.get() == &chunk; });
}

void CoinPlacement::RemoveCoins(const std::string& key) {
    const auto seeded = m_seeded.find(key);
    if (seeded == m_seeded.end()) return;
    for (const Ref<GameObject>& coin : seeded->second.coins)
        if (GameObject* object = coin.get()) Destroy(object);
    m_seeded.erase(seeded);
}

void CoinPlacement::Update() {
    // The queue is kept while the template is missing or the cell size is unusable as a divisor.
    if (m_arrived.empty() || !m_coinTemplate || m_cellSize <= 0) return;
    // A chunk's voxels are read or generated as it wakes; one still without them waits here.
    std::vector<Ref<Chunk>> waiting;
    for (Ref<Chunk>& arrived : m_arrived) {
        Chunk* chunk = arrived.get();
        if (!chunk) continue;
        if (!chunk->VoxelsDone) {
            waiting.push_back(std::move(arrived));
            continue;
        }
        Seeded& seeded = m_seeded[chunk->ChunkIndex.ToString()];
        // The lookup above creates an empty entry for a new index, whose chunk cannot match yet; a
        // match means the coins are laid.
        if (seeded.chunk.get() == chunk) continue;
        seeded.chunk = chunk;
        PlaceCoins(seeded);
    }
    m_arrived = std::move(waiting);
}

std::vector<GameObject*> CoinPlacement::PlacedCoins() const {
    std::vector<GameObject*> coins;
    for (const auto& [key, seeded] : m_seeded)
        for (const Ref<GameObject>& coin : seeded.coins)
            if (GameObject* object = coin.get(); object && object->isLive()) coins.push_back(object);
    return coins;
}

void CoinPlacement::SpotInCell(int32_t seed, int32_t cellX, int32_t cellZ, int cellSize, int32_t& x, int32_t& z) {
    // Going through uint32_t stops sign extension: otherwise a cellZ of -1 would set the upper
    // half too and wipe out cellX.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(cellX)) << 32) | static_cast<uint32_t>(cellZ);
    const uint64_t hash = Mix(key ^ Mix(static_cast<uint64_t>(static_cast<uint32_t>(seed))));
    // The remainder is never negative, so negative cells work as well: cell -1 of size 8 covers -8
    // to -1. The low half of the hash is not reused for z, which takes the high half.
    x = cellX * cellSize + static_cast<int32_t>(hash % static_cast<uint64_t>(cellSize));
    z = cellZ * cellSize + static_cast<int32_t>((hash >> 32) % static_cast<uint64_t>(cellSize));
}

void CoinPlacement::PlaceCoins(Seeded& seeded) {
    Chunk& chunk = *seeded.chunk;
    // A world read from its files may not have asked for its seed yet.
    while (Engine::WorldSeed == 0) Engine::GetSeed();
    const int32_t side = chunk.SideLength;
    const int32_t originX = chunk.ChunkIndex.x * side;
    const int32_t originZ = chunk.ChunkIndex.z * side;
    // Starts at the cell containing the chunk's edge, even below zero: origin -20 with cell size 8
    // gives cell -3, which begins at -24, where truncation would start at -16.
    for (int32_t cellX = FloorDivide(originX, m_cellSize); cellX * m_cellSize < originX + side; ++cellX)
        for (int32_t cellZ = FloorDivide(originZ, m_cellSize); cellZ * m_cellSize < originZ + side; ++cellZ) {
            int32_t x = 0;
            int32_t z = 0;
            SpotInCell(Engine::WorldSeed, cellX, cellZ, m_cellSize, x, z);
            // A cell may straddle a chunk border; only the chunk whose columns contain the spot
            // lays the coin, so side by side chunks do not both place it.
            if (x < originX || x >= originX + side || z < originZ || z >= originZ + side) continue;
            if (m_collected.Contains(x, chunk.ChunkIndex.y, z, side)) continue;
            PlaceCoin(seeded, x - originX, z - originZ);
        }
}

void CoinPlacement::PlaceCoin(Seeded& seeded, int32_t localX, int32_t localZ) {
    Chunk& chunk = *seeded.chunk;
    // Starts one below the top so that y + 1 stays inside the chunk: side 16 scans from 14 down to
    // 0. The first match is the highest floor, and a column without one gets no coin.
    for (int32_t y = chunk.SideLength - 2; y >= 0; --y) {
        if (!IsOpen(chunk.GetVoxelSimple(localX, y + 1, localZ).data)) continue;
        if (!IsGround(chunk.GetVoxelSimple(localX, y, localZ).data)) continue;
        const glm::vec3 spot = chunk.VoxelIndexToPosition(localX, y + 1, localZ);
        // Placed as it is made: a coin's renderer is filed where it wakes.
        GameObject& coin = Instantiate(*m_coinTemplate, spot - glm::vec3(0.0f, 0.5f, 0.0f),
                                       m_coinTemplate->transform().rotation());
        seeded.coins.emplace_back(&coin);
        // The index comes from the spot before the half-unit drop, so it names the voxel the coin
        // stands in, which Contains later compares by column and row.
        if (CoinController* controller = coin.GetComponent<CoinController>())
            controller->m_onCollected = [self = Ref<CoinPlacement>(this),
                                         at = Index(RoundToInt(spot.x), RoundToInt(spot.y), RoundToInt(spot.z))] {
                if (self) self->m_collected.Add(at);
            };
        return;
    }
}

}  // namespace Cubrix
