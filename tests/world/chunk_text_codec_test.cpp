/*
 * Pins down the text form that stores a chunk's voxels as runs of equal id and rotation. Encode
 * writes voxels as UTF-16 units, Decode turns units back into runs with flags and counts, and
 * Expand spreads those runs over single voxels for comparison. The marked form starts with 65000
 * and holds triples of count, id and rotation; the unmarked form holds pairs of count and id.
 */
#include <gtest/gtest.h>

#include <random>

#include "world/ChunkTextCodec.h"

using namespace Cubrix;

namespace {

struct Voxel2 {
    uint16_t data, dir;
};

std::u16string Encode(const std::vector<Voxel2>& voxels) {
    ChunkTextEncoder encoder(static_cast<int>(voxels.size()));
    for (const auto& voxel : voxels) encoder.Add(voxel.data, voxel.dir);
    return encoder.Finish();
}

std::vector<Voxel2> Expand(const ChunkTextCodec::Decoded& decoded, int voxelCount) {
    // Starts every voxel at 9999, an id and rotation no expected row uses, so a voxel that the
    // runs leave out fails the comparison instead of passing as air.
    std::vector<Voxel2> voxels(voxelCount, Voxel2{9999, 9999});
    for (const auto& run : decoded.runs) {
        // Relies on runs already trimmed to the chunk: a count of 9 for eight voxels must arrive
        // here as start 0, count 8.
        for (int i = run.start; i < run.start + run.count; ++i) voxels[i] = {run.data, run.dir};
    }
    return voxels;
}

// The decoded runs of a chunk of eight voxels (S = 2) against the voxels expected, one by one.
void ExpectEightVoxels(const ChunkTextCodec::Decoded& decoded, const std::vector<Voxel2>& expected, const char* name) {
    const auto voxels = Expand(decoded, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(voxels[i].data, expected[i].data) << name << " voxel " << i;
        EXPECT_EQ(voxels[i].dir, expected[i].dir) << name << " voxel " << i;
    }
}

std::vector<Voxel2> Repeat(Voxel2 voxel, int count) { return std::vector<Voxel2>(count, voxel); }

}  // namespace

TEST(ChunkTextEncoder, WritesMaximalRunsInTheMarkedForm) {
    struct Case {
        const char* name;
        std::vector<Voxel2> voxels;
        std::u16string text;
    };
    // In the last row both rotations are stored as 0, yet two runs of 1 are written, not one of 2:
    // voxels are compared by the values passed in, before the replacement.
    const std::vector<Case> cases = {
        {"mixed", {{5, 0}, {5, 0}, {5, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {7, 0}},
         {65000, 3, 5, 0, 4, 0, 0, 1, 7, 0}},
        {"all air 16^3", Repeat({0, 0}, 4096), {65000, 4096, 0, 0}},
        {"rotation splits runs", {{3, 1}, {3, 2}}, {65000, 1, 3, 1, 1, 3, 2}},
        {"first voxel not air", {{9, 0}, {0, 0}}, {65000, 1, 9, 0, 1, 0, 0}},
        {"reserved values are stored as 0", {{4, 65535}, {4, 0xD800}}, {65000, 1, 4, 0, 1, 4, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode(c.voxels), c.text) << c.name;
}

TEST(ChunkTextCodec, DecodesBothFormsAndRepairsDamagedTexts) {
    constexpr uint16_t End = 65535;
    struct Case {
        const char* name;
        std::u16string text;
        int highestBlockId;
        std::vector<Voxel2> voxels;  // eight voxels: S = 2
        bool emptyUnmarked;
        bool corrupt;
    };
    // Unmarked {2, 4, 6, 5} reads as two voxels of block 4 and six of block 5, with rotation 0.
    // Voxels the text doesn't reach become block 25: a marked text that ends early is flagged
    // corrupt, while the unmarked {4, 1, 4} is filled without the flag. Surplus units after the
    // eighth voxel are ignored.
    const std::vector<Case> cases = {
        {"unmarked all air", {8, 0}, 199, Repeat({0, 0}, 8), true, false},
        {"unmarked runs", {2, 4, 6, 5}, 199, {{4, 0}, {4, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}}, false, false},
        {"marked runs", {65000, 3, 5, 0, 4, 0, 0, 1, 7, 0}, 199,
         {{5, 0}, {5, 0}, {5, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {7, 0}}, false, false},
        {"cut-off text fills block 25", {65000, 4, 3, 1}, 199,
         {{3, 1}, {3, 1}, {3, 1}, {3, 1}, {25, 0}, {25, 0}, {25, 0}, {25, 0}}, false, true},
        {"empty text", {}, 199, Repeat({25, 0}, 8), false, true},
        {"id above the registry", {65000, 8, 200, 2}, 199, Repeat({25, 2}, 8), false, false},
        {"reserved rotation", {65000, 8, 1, 0xDC00}, 199, Repeat({1, 0}, 8), false, false},
        {"reserved id in a huge registry", {65000, 8, 0xD900, 0}, 0xFFFE, Repeat({0, 0}, 8), false, false},
        {"run past the end", {65000, 9, 2, 0}, 199, Repeat({2, 0}, 8), false, true},
        {"zero counts set nothing", {65000, 0, 9, 9, 8, 1, 0}, 199, Repeat({1, 0}, 8), false, false},
        {"extra units after the last voxel", {65000, 8, 1, 0, 5, 5, 5}, 199, Repeat({1, 0}, 8), false, false},
        {"unmarked cut after a count", {4, 1, 4}, 199, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {25, 0}, {25, 0}, {25, 0}, {25, 0}}, false, false},
        {"unmarked text of a past-end first unit", {End}, 199, Repeat({25, 0}, 8), false, true},
    };
    for (const auto& c : cases) {
        const auto decoded = ChunkTextCodec::Decode(c.text, 8, c.highestBlockId);
        ExpectEightVoxels(decoded, c.voxels, c.name);
        EXPECT_EQ(decoded.emptyUnmarked, c.emptyUnmarked) << c.name;
        EXPECT_EQ(decoded.corrupt, c.corrupt) << c.name;
    }
}

TEST(ChunkTextCodec, UnknownBlockIdsReadAsABlockTheRegistryHasAndAreCounted) {
    struct Case {
        const char* name;
        std::u16string text;
        int highestBlockId;
        std::vector<Voxel2> voxels;  // eight voxels: S = 2
        // Counts voxels, not runs: two unknown runs of 3 give 6.
        int unknownBlocks;
    };
    const std::vector<Case> cases = {
        {"id 5000 as block 25", {65000, 8, 5000, 1}, 199, Repeat({25, 1}, 8), 8},
        {"id 5000 as air in a registry without block 25", {65000, 8, 5000, 1}, 10, Repeat({0, 1}, 8), 8},
        {"every run counted", {65000, 3, 5000, 0, 2, 4, 0, 3, 300, 0}, 199,
         {{25, 0}, {25, 0}, {25, 0}, {4, 0}, {4, 0}, {25, 0}, {25, 0}, {25, 0}}, 6},
        {"a run cut at the chunk's end counts what it set", {65000, 2, 1, 0, 90, 5000, 0}, 199,
         {{1, 0}, {1, 0}, {25, 0}, {25, 0}, {25, 0}, {25, 0}, {25, 0}, {25, 0}}, 6},
        {"the highest id is known", {65000, 8, 199, 0}, 199, Repeat({199, 0}, 8), 0},
        {"a text cut off is corrupt, not unknown", {65000, 4, 3, 1}, 10,
         {{3, 1}, {3, 1}, {3, 1}, {3, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0},
    };
    for (const auto& c : cases) {
        const auto decoded = ChunkTextCodec::Decode(c.text, 8, c.highestBlockId);
        ExpectEightVoxels(decoded, c.voxels, c.name);
        EXPECT_EQ(decoded.unknownBlocks, c.unknownBlocks) << c.name;
    }
}

TEST(ChunkTextCodec, RoundTripsAnyChunkAndNeverWritesAReservedUnit) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> block(0, 5), rotation(0, 3), length(1, 200);
    std::vector<Voxel2> voxels;
    // 38 * 38 * 38 is 54872, below 0xD800 (55296), where the UTF-16 surrogates begin, so even one
    // run over the whole chunk has a count that is no surrogate.
    while (voxels.size() < 38 * 38 * 38) {
        const Voxel2 voxel{static_cast<uint16_t>(block(random)), static_cast<uint16_t>(rotation(random))};
        voxels.resize(std::min<size_t>(voxels.size() + length(random), 38 * 38 * 38), voxel);
    }
    const int count = static_cast<int>(voxels.size());
    const std::u16string text = Encode(voxels);
    // The marker 65000 is in this text too, so it must not count as reserved itself.
    for (char16_t unit : text) EXPECT_FALSE(ChunkTextCodec::IsReserved(unit));
    // 5 is the highest id drawn above, so no block is replaced and the comparison is exact.
    const auto decoded = ChunkTextCodec::Decode(text, count, 5);
    EXPECT_FALSE(decoded.corrupt);
    const auto back = Expand(decoded, count);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(back[i].data, voxels[i].data) << i;
        ASSERT_EQ(back[i].dir, voxels[i].dir) << i;
    }
}
