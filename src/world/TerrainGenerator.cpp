#include "world/TerrainGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// World position of a voxel centre as origin + x*stepX + y*stepY + z*stepZ: the chunk transform is
// affine, so three axis steps replace a transform per voxel.
struct VoxelPositions {
    glm::vec3 origin, stepX, stepY, stepZ;

    explicit VoxelPositions(const Chunk& chunk)
        : origin(chunk.VoxelIndexToPosition(0, 0, 0)),
          stepX(chunk.VoxelIndexToPosition(1, 0, 0) - origin),
          stepY(chunk.VoxelIndexToPosition(0, 1, 0) - origin),
          stepZ(chunk.VoxelIndexToPosition(0, 0, 1) - origin) {}

    glm::vec3 At(int x, int y, int z) const {
        return origin + static_cast<float>(x) * stepX + static_cast<float>(y) * stepY + static_cast<float>(z) * stepZ;
    }
};

bool OutsideWorld(const glm::vec3& p, float lengthLimit) {
    return p.x > lengthLimit || p.x < -lengthLimit || p.z > lengthLimit || p.z < -lengthLimit;
}

// The two noise heights of every voxel column of one chunk footprint, computed once and shared by
// the chunks above one another there (they are generated at different times of the spawn sequence).
struct ColumnHeights {
    // What the heights depend on: seed, amplitudes, side length and the footprint's x and z placement.
    struct Key {
        int32_t seed, sideLength;
        float majorHeight, minorHeight, originX, originZ, stepXx, stepXz, stepZx, stepZz;
        bool operator==(const Key& other) const { return std::memcmp(this, &other, sizeof(Key)) == 0; }
    };
    Key key;
    std::vector<float> major, minor;  // x * sideLength + z
    float highest = 0.0f;             // of major, over the whole footprint
};

// The footprints of recent chunks, enough for every column of a spawn area; the oldest goes first.
class ColumnCache {
public:
    static constexpr size_t Capacity = 512;

    template <class Compute>
    const ColumnHeights& Get(const ColumnHeights::Key& key, Compute compute) {
        // From the newest: a column's chunks come a few dozen chunks apart in the spawn sequence.
        for (auto columns = m_columns.rbegin(); columns != m_columns.rend(); ++columns)
            if ((*columns)->key == key) return **columns;
        if (m_columns.size() >= Capacity) m_columns.pop_front();
        auto columns = std::make_unique<ColumnHeights>();
        columns->key = key;
        compute(*columns);
        m_columns.push_back(std::move(columns));
        return *m_columns.back();
    }

private:
    std::deque<std::unique_ptr<ColumnHeights>> m_columns;
};

ColumnCache& Columns() {
    static ColumnCache cache;
    return cache;
}

// Whether no voxel of the columns is ground at height `bottom` or above. The ground test's sums only
// grow with the height (rounding keeps order), so failing it at the bottom fails it all the way up.
bool NoGroundFrom(float bottom, const ColumnHeights& columns, const std::vector<uint8_t>& outside) {
    if (columns.highest <= bottom) return true;
    for (size_t column = 0; column < columns.major.size(); ++column) {
        const float major = columns.major[column], minor = columns.minor[column];
        if (!outside[column] && major > bottom && major > minor + bottom) return false;
    }
    return true;
}

// A level chunk whose every voxel lies inside the world and under at least one more ground voxel is
// ground throughout, the deep kind below `lowLimit`: written layer by layer.
bool FillCovered(VoxelArray& voxels, int sideLength, int baseY, const ColumnHeights& columns,
                 const std::vector<uint8_t>& outside, const std::vector<float>& layerY, float lowLimit) {
    if (std::find(outside.begin(), outside.end(), uint8_t{1}) != outside.end()) return false;
    // Covered at the top layer means covered below it too.
    const float top = static_cast<float>(baseY + sideLength - 1);
    for (size_t column = 0; column < columns.major.size(); ++column) {
        const float major = columns.major[column], minor = columns.minor[column];
        if (!(major > top + 1 && major > minor + top + 1)) return false;
    }
    for (int z = 0; z < sideLength; ++z)
        for (int y = 0; y < sideLength; ++y) {
            const uint16_t id = layerY[static_cast<size_t>(y)] < lowLimit ? TerrainGenerator::DeepGroundBlock
                                                                          : TerrainGenerator::GroundBlock;
            auto row = voxels.begin() + static_cast<ptrdiff_t>((y + z * sideLength) * sideLength);
            std::fill(row, row + sideLength, CustomVoxelData{id, 0});
        }
    return true;
}

}  // namespace

void TerrainGenerator::InitializeGenerator() {
    while (Engine::WorldSeed == 0) Engine::GetSeed();
    seed = Engine::WorldSeed;
    chunk = gameObject().GetComponent<Chunk>();
    if (!chunk) return;
    m_filledWithAir = false;
    m_wroteGround = false;
    GenerateVoxelData();

    if (m_filledWithAir || m_wroteGround) {
        chunk->Empty = !m_wroteGround;
    } else {
        const VoxelArray& voxels = chunk->customVoxelData();
        chunk->Empty = std::none_of(voxels.begin(), voxels.end(),
                                    [](const CustomVoxelData& voxel) { return voxel.data != 0; });
    }
    chunk->ShareIfUniform();
    chunk->VoxelsDone = true;
}

void TerrainGenerator::GenerateVoxelData() {
    if (!chunk) chunk = gameObject().GetComponent<Chunk>();
    if (!chunk) return;
    const int sideLength = Engine::ChunkSideLength;
    if (sideLength != chunk->SideLength) {
        Log::Error("Zenthor: Chunk " + chunk->ChunkIndex.ToString() + " was made for another chunk side length.");
        return;
    }
    const int baseY = chunk->ChunkIndex.y * sideLength;
    const float lengthLimit = static_cast<float>(Engine::lengthLimit());
    if (Engine::TerrainType == 1) {
        GenerateFlat(sideLength, baseY, lengthLimit);
        return;
    }
    const Engine* engine = Engine::EngineInstance.get();
    if (!engine || engine->m_sourceBottomWaters.size() <= WaterLevelEntry ||
        engine->m_sourceTopWaters.size() <= WaterLevelEntry) {
        Log::Error("Zenthor: The engine's water block lists need at least six entries; terrain generation stopped "
                   "for chunk " + chunk->ChunkIndex.ToString() + ".");
        return;
    }
    GenerateNoise(sideLength, baseY, lengthLimit, engine->m_sourceBottomWaters[WaterLevelEntry],
                  engine->m_sourceTopWaters[WaterLevelEntry]);
}

void TerrainGenerator::GenerateFlat(int sideLength, int baseY, float lengthLimit) {
    Chunk& target = *chunk;
    const VoxelPositions positions(target);
    const int top = sideLength > 8 ? 8 : sideLength - 1;
    for (int x = 0; x < sideLength; ++x) {
        for (int y = 0; y < sideLength; ++y) {
            const int h = baseY + y;
            for (int z = 0; z < sideLength; ++z) {
                const glm::vec3 p = positions.At(x, y, z);
                if (OutsideWorld(p, lengthLimit) || h >= top) continue;
                uint16_t id = SurfaceBlock;
                if (p.y < static_cast<float>(Engine::lowLimit)) {
                    id = DeepGroundBlock;
                } else if (h < top - 1) {
                    id = GroundBlock;
                }
                target.SetVoxelSimple(x, y, z, id, 0);
                if (y + 1 < sideLength && Random::value() < 0.02f) target.SetVoxelSimple(x, y + 1, z, FlatPlant, 0);
            }
        }
    }
}

void TerrainGenerator::GenerateNoise(int sideLength, int baseY, float lengthLimit, uint16_t bottomWater,
                                     uint16_t topWater) {
    Chunk& target = *chunk;
    const VoxelPositions positions(target);
    // The plain voxel write, straight into the array: this loop visits every voxel of the chunk.
    VoxelArray& voxels = target.WritableVoxels();
    auto write = [&voxels, sideLength](int x, int y, int z, uint16_t id) {
        CustomVoxelData& voxel = voxels[static_cast<size_t>(x + (y + z * sideLength) * sideLength)];
        voxel.data = id;
        voxel.dir = 0;
    };
    const float s = static_cast<float>(seed);
    const float lowLimit = static_cast<float>(Engine::lowLimit);
    const float seaLevel = Engine::SeaLevel;

    // The noise reads only a voxel's world x and z. When moving along the chunk's y keeps those
    // (no tilted chunks), each column's two values are computed once for all chunks above one another.
    struct Heights {
        float major, minor;
    };
    auto heightsAt = [&](const glm::vec3& p) {
        return Heights{Mathf::PerlinNoise((p.x + s) * 0.01f, (p.z + s) * 0.01f) * m_majorHeight,
                       Mathf::PerlinNoise((p.x + s) * 0.085f, (p.z + s) * 0.085f) * m_minorHeight};
    };
    const bool columnsUpright = positions.stepY.x == 0.0f && positions.stepY.z == 0.0f;
    const ColumnHeights* columns = nullptr;
    if (columnsUpright) {
        const ColumnHeights::Key key{seed, sideLength, m_majorHeight, m_minorHeight, positions.origin.x,
                                     positions.origin.z, positions.stepX.x, positions.stepX.z, positions.stepZ.x,
                                     positions.stepZ.z};
        columns = &Columns().Get(key, [&](ColumnHeights& computed) {
            const size_t count = static_cast<size_t>(sideLength) * static_cast<size_t>(sideLength);
            computed.major.resize(count);
            computed.minor.resize(count);
            computed.highest = -INFINITY;
            for (int x = 0; x < sideLength; ++x) {
                for (int z = 0; z < sideLength; ++z) {
                    const Heights heights = heightsAt(positions.At(x, 0, z));
                    computed.major[static_cast<size_t>(x * sideLength + z)] = heights.major;
                    computed.minor[static_cast<size_t>(x * sideLength + z)] = heights.minor;
                    computed.highest = std::max(computed.highest, heights.major);
                }
            }
        });
    }
    // Level chunks (all the game makes): what depends on height is read per layer, what depends on x
    // and z per column; the values are the very ones the per-voxel positions give.
    const bool level = columns && positions.stepX.y == 0.0f && positions.stepZ.y == 0.0f;
    std::vector<uint8_t> outside;
    std::vector<float> layerY;
    if (level) {
        outside.resize(static_cast<size_t>(sideLength) * static_cast<size_t>(sideLength));
        for (int x = 0; x < sideLength; ++x)
            for (int z = 0; z < sideLength; ++z)
                outside[static_cast<size_t>(x * sideLength + z)] = OutsideWorld(positions.At(x, 0, z), lengthLimit);
        layerY.resize(static_cast<size_t>(sideLength));
        for (int y = 0; y < sideLength; ++y) layerY[static_cast<size_t>(y)] = positions.At(0, y, 0).y;
        const float lowest = *std::min_element(layerY.begin(), layerY.end());
        // Wholly above the ground and the sea: nothing but air.
        if (lowest > seaLevel && NoGroundFrom(static_cast<float>(baseY), *columns, outside)) {
            std::fill(voxels.begin(), voxels.end(), CustomVoxelData{});
            m_filledWithAir = true;
            return;
        }
        if (FillCovered(voxels, sideLength, baseY, *columns, outside, layerY, lowLimit)) {
            m_wroteGround = true;
            return;
        }
    }

    // One voxel, given the height of its centre and its column's noise heights.
    // Inlined into the loops below: it runs for every voxel of the chunk.
    auto visit = [&](int x, int y, int z, float py, Heights heights) __attribute__((always_inline)) {
        const float h = static_cast<float>(baseY + y);
        const bool deep = py < lowLimit;
        const bool atOrBelowSea = !deep && py <= seaLevel;
        const bool belowSea = !deep && py < seaLevel;

        // A covered voxel gets ground; otherwise a ground voxel gets its surface block.
        if (heights.major > h + 1 && heights.major > heights.minor + h + 1) {
            write(x, y, z, deep ? DeepGroundBlock : GroundBlock);
            m_wroteGround = true;
            return;
        }
        const bool ground = heights.major > h && heights.major > heights.minor + h;
        if (ground) {
            write(x, y, z, atOrBelowSea ? SeaFloorBlock : SurfaceBlock);
            m_wroteGround = true;
        }
        if (!ground && atOrBelowSea) write(x, y, z, belowSea ? bottomWater : topWater);
        if (!ground || deep || atOrBelowSea) return;
        GrowOnSurface(x, y, z, sideLength);
    };
    for (int x = 0; x < sideLength; ++x) {
        for (int y = 0; y < sideLength; ++y) {
            for (int z = 0; z < sideLength; ++z) {
                const size_t column = static_cast<size_t>(x * sideLength + z);
                if (level) {
                    if (!outside[column])
                        visit(x, y, z, layerY[static_cast<size_t>(y)], {columns->major[column], columns->minor[column]});
                    continue;
                }
                const glm::vec3 p = positions.At(x, y, z);
                if (OutsideWorld(p, lengthLimit)) continue;
                visit(x, y, z, p.y, columns ? Heights{columns->major[column], columns->minor[column]} : heightsAt(p));
            }
        }
    }
}

void TerrainGenerator::GrowOnSurface(int x, int y, int z, int sideLength) {
    Chunk& target = *chunk;
    if (TreeCanFit(x, y, z) && Random::value() < 0.01f) {
        AddTree(x, y + 1, z);
    } else if (y + 1 < sideLength) {
        const float r = Random::value();
        if (r < 0.04f) {
            target.SetVoxelSimple(x, y + 1, z, Grass, 0);
        } else if (r < 0.052f) {
            target.SetVoxelSimple(x, y + 1, z, Flower, 0);
        } else if (r > 0.795f && r < 0.8f) {
            target.SetVoxelSimple(x, y + 1, z, static_cast<uint16_t>(Random::Range(80, 83)), 0);
        }
    }
}

bool TerrainGenerator::TreeCanFit(int x, int y, int z) const {
    const int s = Engine::ChunkSideLength;
    return x > 0 && x < s - 1 && z > 0 && z < s - 1 && y + 5 < s;
}

bool TerrainGenerator::PlantCanFit(int y) const { return y + 1 < Engine::ChunkSideLength; }

void TerrainGenerator::AddTree(int x, int y, int z) {
    Chunk& target = *chunk;
    const uint16_t trunk = Random::Range(0, 10) < 3 ? TrunkA : TrunkB;
    for (int i = 0; i < 4; ++i) target.SetVoxelSimple(x, y + i, z, trunk, 0);
    for (int i = 2; i <= 3; ++i) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx != 0 || dz != 0) target.SetVoxelSimple(x + dx, y + i, z + dz, Leaves, 0);
            }
        }
    }
    target.SetVoxel(x, y + 4, z, Leaves, 0, false);
}

}  // namespace Cubrix
