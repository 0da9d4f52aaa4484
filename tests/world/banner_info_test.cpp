/*
 * Checks the table of banner texts at three levels: direct edits and lookups, conversion to and
 * from JSON text, and saving and loading through the engine with BannerInfo.pix in the world
 * folder. The JSON tests call static functions without a scene, while the others work on the live
 * table of a PersistenceTestScene. The engine tests write damaged files by hand, so they create
 * the world folder first.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>

#include "PersistenceTestScene.h"
#include "platform/core/Log.h"

using namespace Cubrix;

namespace {
// Reads in binary so the result can be compared byte for byte; a file that cannot be opened gives
// an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(BannerInfo, AddsAndReplacesBannerTexts) {
    PersistenceTestScene scene;
    Chunk& first = scene.MakeChunk({1, 0, -2});
    Chunk& second = scene.MakeChunk({0, 0, 0});
    BannerInfo& table = *scene.banners;
    table.AddBannerToInfo(VoxelInfo(Index(3, 4, 5), Ref<Chunk>(first)), "one");
    table.AddBannerToInfo(VoxelInfo(Index(6, 7, 8), Ref<Chunk>(first)), "two");
    table.AddBannerToInfo(VoxelInfo(Index(3, 4, 5), Ref<Chunk>(second)), "three");
    // Same chunk and voxel as the first call, so this replaces "one": the first chunk stays at two
    // banners instead of growing to three.
    table.AddBannerToInfo(VoxelInfo(Index(3, 4, 5), Ref<Chunk>(first)), "one again");

    ASSERT_EQ(table.ChunkOfBanners.size(), 2u);
    EXPECT_EQ(table.ChunkOfBanners[0].listBannerData.size(), 2u);
    EXPECT_EQ(table.ChunkOfBanners[1].listBannerData.size(), 1u);
    EXPECT_EQ(table.GetBannerText({1, 0, -2}, {3, 4, 5}), "one again");
    EXPECT_EQ(table.GetBannerText({1, 0, -2}, {6, 7, 8}), "two");
    EXPECT_EQ(table.GetBannerText({0, 0, 0}, {3, 4, 5}), "three");
    EXPECT_EQ(table.GetBannerText({0, 0, 0}, {1, 1, 1}), "");
}

TEST(BannerInfo, JsonRoundTripsAndIgnoresTheDeviceNumberFormat) {
    // A decimal comma locale must not leak into the file (skipped where the locale is missing).
    const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // The 3.5 shows which decimal sign is written, and its fraction must reach the text even
    // though the voxel index read back is 3. The second chunk has no banners and must still be
    // written, with an empty list.
    const std::vector<ChunkData> table = {{{1, 0, -2}, {{{3.5f, 4, 5}, "Hello \"you\""}}}, {{0, 0, 0}, {}}};
    const std::string json = BannerInfo::ToJson(table);
    // The locale applies to the whole process, so it goes back to "C" before the assertions below,
    // which can leave the test early.
    if (commaLocale) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(json,
              R"({"ChunkOfBanners":[{"chunkIndex":{"x":1.0,"y":0.0,"z":-2.0},"listBannerData":[{"voxelIndex":)"
              R"({"x":3.5,"y":4.0,"z":5.0},"text":"Hello \"you\""}]},{"chunkIndex":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("listBannerData":[]}]})");
    const auto back = BannerInfo::FromJson(json);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].GetChunkIndex(), Index(1, 0, -2));
    EXPECT_EQ((*back)[0].listBannerData[0].GetVoxelIndex(), Index(3, 4, 5));
    EXPECT_EQ((*back)[0].listBannerData[0].text, "Hello \"you\"");
}

TEST(BannerInfo, ReadsWholeNumbersAndRefusesDamagedTexts) {
    const auto whole = BannerInfo::FromJson(
        R"({"ChunkOfBanners":[{"chunkIndex":{"x":2,"y":-1,"z":0},"listBannerData":[{"voxelIndex":{"x":1,"y":2,"z":3}}]}]})");
    ASSERT_TRUE(whole);
    EXPECT_EQ((*whole)[0].GetChunkIndex(), Index(2, -1, 0));
    EXPECT_EQ((*whole)[0].listBannerData[0].text, "");
    EXPECT_TRUE(BannerInfo::FromJson("{}"));

    // Each of these is refused as a whole: wrong root or member types, a number given as a string,
    // and 1e30, which is a number but far too large for an index.
    for (const char* damaged : {
             "", "not json", "[]", R"({"ChunkOfBanners":5})", R"({"ChunkOfBanners":[1]})",
             R"({"ChunkOfBanners":[{"chunkIndex":{"x":"1"}}]})", R"({"ChunkOfBanners":[{"chunkIndex":{"x":1e30}}]})",
             R"({"ChunkOfBanners":[{"listBannerData":[{"text":7}]}]})", R"({"ChunkOfBanners":[{"listBannerData":{}}]})",
         }) {
        EXPECT_FALSE(BannerInfo::FromJson(damaged)) << damaged;
    }
}

TEST(BannerInfo, EngineLoadsTheTableAndSetsADamagedFileAside) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "BannerInfo.pix";
    std::filesystem::create_directories(path.parent_path());

    scene.banners->ChunkOfBanners = {{{0, 0, 0}, {{{1, 1, 1}, "kept"}}}};
    scene.engine->LoadBannerInfo();  // missing file: table unchanged
    EXPECT_EQ(scene.banners->GetBannerText({0, 0, 0}, {1, 1, 1}), "kept");

    scene.engine->SaveBannerInfo();
    scene.banners->ChunkOfBanners.clear();
    scene.engine->LoadBannerInfo();
    EXPECT_EQ(scene.banners->GetBannerText({0, 0, 0}, {1, 1, 1}), "kept");

    std::ofstream(path) << "{\"ChunkOfBanners\":[{";
    LogCapture log;
    scene.engine->LoadBannerInfo();
    // Unlike a missing file, a damaged one replaces the table, here with nothing, as no entry
    // could be read.
    EXPECT_TRUE(scene.banners->ChunkOfBanners.empty());
    EXPECT_TRUE(log.Contains("BannerInfo.pix of world \"TestWorld\" could not be read whole"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(scene.WorldFolder() / "BannerInfo.pix.damaged"));
}

TEST(BannerInfo, OneBadEntryKeepsTheOthersAndEachDamagedFileGetsItsOwnCopy) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "BannerInfo.pix";
    std::filesystem::create_directories(path.parent_path());
    // In the first text, chunk 1,0,0 has one good and one bad banner, the next chunk has an index
    // of 1e40, and chunk 2,0,0 is good. The bad banner is dropped alone and the 1e40 chunk whole,
    // which leaves two chunk entries.
    const std::string damaged[] = {
        R"({"ChunkOfBanners":[{"chunkIndex":{"x":1,"y":0,"z":0},"listBannerData":[)"
        R"({"voxelIndex":{"x":1,"y":2,"z":3},"text":"good"},{"voxelIndex":{"x":"bad"},"text":"lost"}]},)"
        R"({"chunkIndex":{"x":1e40},"listBannerData":[]},)"
        R"({"chunkIndex":{"x":2,"y":0,"z":0},"listBannerData":[{"voxelIndex":{"x":0,"y":0,"z":0},"text":"also good"}]}]})",
        R"({"ChunkOfBanners":[{"chunkIndex":{"x":2,"y":0,"z":0},"listBannerData":[{"text":5}]}]})",
    };
    std::ofstream(path) << damaged[0];
    LogCapture log;
    scene.engine->LoadBannerInfo();
    EXPECT_EQ(scene.banners->GetBannerText({1, 0, 0}, {1, 2, 3}), "good");
    EXPECT_EQ(scene.banners->GetBannerText({2, 0, 0}, {0, 0, 0}), "also good");
    EXPECT_EQ(scene.banners->ChunkOfBanners.size(), 2u);
    EXPECT_TRUE(log.Contains("the 2 chunk entries that read are kept"));
    // The first load moved the file away, so this creates a new one. Its copy must take the name
    // with -2, because .damaged already holds the first text.
    std::ofstream(path) << damaged[1];
    scene.engine->LoadBannerInfo();
    EXPECT_EQ(ReadText(scene.WorldFolder() / "BannerInfo.pix.damaged"), damaged[0]);
    EXPECT_EQ(ReadText(scene.WorldFolder() / "BannerInfo.pix.damaged-2"), damaged[1]);
}
