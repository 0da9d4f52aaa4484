/*
 * Covers the integer voxel index and the direction between two indices. An index is taken through
 * its text form and back, built from floats, compared and stepped to its neighbours. Input that
 * has no answer mostly yields an empty optional, so many tables mix real results with
 * std::nullopt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "world/Index.h"
#include "world/VoxelInfo.h"

using namespace Cubrix;

TEST(Index, TextFormIsCommaSeparatedDecimalsAndReadsBack) {
    struct Case {
        Index index;
        const char* text;
    };
    // The extreme int32 values are included because both must survive the trip to text and back.
    const Case cases[] = {
        {{-1, 0, 12}, "-1,0,12"},
        {{-3, 0, 7}, "-3,0,7"},
        {{0, 0, 0}, "0,0,0"},
        {{std::numeric_limits<int32_t>::min(), 5, std::numeric_limits<int32_t>::max()}, "-2147483648,5,2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.index.ToString(), c.text);
        EXPECT_EQ(Index::FromString(c.text), c.index) << c.text;
    }
}

TEST(Index, FromStringAcceptsSpacesAndSignsAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<Index> expected;
    };
    // Three whole numbers are needed, and whatever follows a third comma is ignored, even junk.
    // Spaces around a number and a single sign are accepted, but "1 2" and "++1" are not.
    // 2147483648 is one above the int32 maximum and is refused, not wrapped or clamped.
    const Case cases[] = {
        {"1,2,3,4", Index(1, 2, 3)},
        {" 4 , -5 ,+6", Index(4, -5, 6)},
        {"1,2,3,junk", Index(1, 2, 3)},
        {"1,2", std::nullopt},
        {"a,b,c", std::nullopt},
        {"", std::nullopt},
        {"1,,3", std::nullopt},
        {"1.5,2,3", std::nullopt},
        {"2147483648,0,0", std::nullopt},
        {"++1,0,0", std::nullopt},
        {"1 2,0,0", std::nullopt},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Index::FromString(c.text), c.expected) << c.text;
        // The message must appear exactly when the parse is refused, so accepted input stays
        // silent.
        EXPECT_EQ(log.Contains("Zenthor: Index.FromString: Invalid format. String must be in \"x,y,z\" format."),
                  !c.expected)
            << c.text;
    }
}

TEST(Index, FloatsAreTruncatedTowardZero) {
    struct Case {
        glm::vec3 vector;
        Index expected;
    };
    // Truncation takes -0.5 to 0 and -2.9 to -2. NaN becomes 0 and values beyond the int32 range
    // stop at its limits; a plain cast would be undefined for these.
    const Case cases[] = {
        {{-0.5f, 0.99f, -1.0f}, {0, 0, -1}},
        {{2.9f, -2.9f, 16.0f}, {2, -2, 16}},
        {{NAN, 3e10f, -3e10f}, {0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
    };
    for (const auto& c : cases) EXPECT_EQ(Index(c.vector), c.expected);
}

TEST(Index, EqualityNeedsBothPresent) {
    const Index a(1, 2, 3);
    EXPECT_TRUE(a.IsEqual(Index(1, 2, 3)));
    EXPECT_FALSE(a.IsEqual(Index(1, 2, 4)));
    EXPECT_FALSE(a.IsEqual(std::nullopt));
    EXPECT_TRUE(Index::Compare(a, Index(1, 2, 3)));
    // Two absent indices don't count as equal, unlike with the == of std::optional.
    EXPECT_FALSE(Index::Compare(std::nullopt, std::nullopt));
    EXPECT_FALSE(Index::Compare(a, std::nullopt));
}

TEST(Index, AdjacentIndexStepsOneAlongEachDirection) {
    const Index origin(3, 4, 5);
    struct Case {
        int direction;
        std::optional<Index> expected;
    };
    // The numbers 0 to 5 mean up, down, right, left, forward and back. Anything outside that range
    // gives no index, so callers must check before dereferencing.
    const Case cases[] = {
        {0, Index(3, 5, 5)}, {1, Index(3, 3, 5)}, {2, Index(4, 4, 5)}, {3, Index(2, 4, 5)},
        {4, Index(3, 4, 6)}, {5, Index(3, 4, 4)}, {6, std::nullopt},     {-1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(origin.GetAdjacentIndex(static_cast<Direction>(c.direction)), c.expected) << c.direction;
}

TEST(VoxelInfo, AdjacentDirectionIsTheStepBetweenTheTwoIndices) {
    struct Case {
        std::optional<Index> adjacent;
        Direction expected;
    };
    // Down is also the answer when the second index is missing or isn't a direct neighbour, so
    // that result alone doesn't prove that there is a voxel below.
    const Case cases[] = {
        {Index(3, 4, 6), Direction::forward}, {Index(3, 4, 4), Direction::back}, {Index(3, 5, 5), Direction::up},
        {Index(3, 3, 5), Direction::down},    {Index(4, 4, 5), Direction::right}, {Index(2, 4, 5), Direction::left},
        {Index(9, 9, 9), Direction::down},    {std::nullopt, Direction::down},
    };
    for (const auto& c : cases) {
        // An empty chunk reference is enough, as the direction follows from the two indices alone.
        VoxelInfo info(Index(3, 4, 5), c.adjacent, Ref<Chunk>());
        EXPECT_EQ(info.GetAdjancentDirection(), c.expected);
    }
}
