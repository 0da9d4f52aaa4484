#pragma once
// Lays coin pickups on the ground of each chunk as it appears: one spot per square of
// m_cellSize x m_cellSize columns, chosen from the world seed, on the highest floor of that column
// inside the chunk (so a cave under the hills can hold one too). A collected coin is remembered in
// the world folder and never placed again. A chunk's coins go when the chunk goes; they are not its
// children, since a chunk clears its children whenever it is meshed again.

#include <string>
#include <unordered_map>
#include <vector>

#include "environment/CoinCollection.h"
#include "platform/core/Component.h"

namespace Cubrix {

class Chunk;
class GameObject;

class CoinPlacement : public Component {
public:
    Ref<GameObject> m_coinTemplate;
    int m_cellSize = 8;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SaveCollected() const;
    const CoinCollection& Collected() const { return m_collected; }
    // The coins lying in the world now.
    std::vector<GameObject*> PlacedCoins() const;
    // Where the coin of a column square lies, for any chunk: the same for a given seed.
    static void SpotInCell(int32_t seed, int32_t cellX, int32_t cellZ, int cellSize, int32_t& x, int32_t& z);

private:
    struct Seeded {
        Ref<Chunk> chunk;
        std::vector<Ref<GameObject>> coins;
    };

    // The registry tells of chunks that come and go, so a frame only looks at the new ones.
    void ChunkArrived(Chunk& chunk);
    void ChunkLeft(Chunk& chunk);
    void RemoveCoins(const std::string& key);
    void PlaceCoins(Seeded& seeded);
    void PlaceCoin(Seeded& seeded, int32_t localX, int32_t localZ);

    CoinCollection m_collected;
    std::vector<Ref<Chunk>> m_arrived;                 // registered, coins not laid yet
    std::unordered_map<std::string, Seeded> m_seeded;  // chunk index text -> the chunk that has its coins
};

}  // namespace Cubrix
