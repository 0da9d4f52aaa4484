/*
 * Follows chunks from voxels through their encoded texts into region files and back, against real
 * files in a temporary folder. Texts wait in ChunkDataFiles' static caches until a save merges
 * them into their regions, and GetChunkData has to return the latest text at every stage. Each
 * test builds its scene first, because the scene sets the data folder and world name that the
 * static functions work with. Reload tests destroy one scene and build a second on the same
 * folder; failure tests put an obstacle in the way of the write and check what stays on disk and
 * in memory.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "FileSizeLimit.h"
#include "PersistenceTestScene.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "world/ChunkTextCodec.h"
#include "world/RegionFile.h"

using namespace Cubrix;

namespace {

using Testing::FileSizeLimit;

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Replaces what the file held. The temporary stream closes at the end of its statement, so the
// bytes can be read back as soon as this returns.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Copies block and rotation out of the chunk, so they can still be compared after its scene is
// gone.
std::vector<std::pair<uint16_t, uint16_t>> Voxels(Chunk& chunk) {
    std::vector<std::pair<uint16_t, uint16_t>> voxels;
    for (const auto& voxel : chunk.customVoxelData()) voxels.emplace_back(voxel.data, voxel.dir);
    return voxels;
}

std::vector<std::filesystem::path> RegionFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The name must end this way, which leaves out the copies of damaged files, named
        // "….region.damaged-…".
        if (entry.path().string().ends_with(",.region")) files.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting lets tests address files by position.
    // "-1,0,0" comes before "0,0,0" because '-' sorts before the digits.
    std::sort(files.begin(), files.end());
    return files;
}

// Counts the files that land in a folder under a name (each atomic write ends in one rename).
class ReplacementCounter {
public:
    // The watch sees only what happens after it is added, so the counter has to be made before the
    // save it observes. The folder must exist by then, hence its creation here.
    explicit ReplacementCounter(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // A rename into the folder and the closing of a file written in place both count, so a
        // write that bypasses the rename is noticed as well.
        inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ReplacementCounter() { ::close(m_fd); }
    // Reading uses up the events, so the total is kept in m_count: a later call returns everything
    // since construction, not just what is new.
    int Count(const std::string& name) {
        alignas(inotify_event) char buffer[16384];
        // The descriptor does not block: once no events are left, read returns -1 and the loop
        // ends.
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The name is padded with NULs up to len, so it is compared as a C string. Events
                // without a name have len 0 and must not be read as if they had one.
                if (event->len > 0 && event->name == name) ++m_count;
                // Events vary in size: the next one starts after the fixed part and this one's
                // padded name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    int m_fd = -1;
    int m_count = 0;
};

}  // namespace

TEST(ChunkDataFiles, SavedWorldReloadsEveryVoxel) {
    Random::InitState(3);
    // Five chunks in five different regions. A region is ten chunks wide, so x = 10 is already in
    // the next one, and -1 belongs to region -1, not to region 0.
    const std::vector<Index> indices = {{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {10, 0, -11}, {-1, -1, -1}};
    std::vector<std::vector<std::pair<uint16_t, uint16_t>>> saved;
    const auto folder = PersistenceTestScene::NewDataFolder();
    {
        PersistenceTestScene scene({}, folder);
        for (const Index& index : indices) {
            Chunk& chunk = scene.MakeChunk(index);
            // Writes back the block already there with rotation 2, so that only the rotation
            // changes.
            chunk.SetVoxelSimple(1, 2, 3, chunk.GetVoxelSimple(1, 2, 3).data, 2);  // a rotation survives too
            saved.push_back(Voxels(chunk));
        }
        EXPECT_TRUE(ChunkDataFiles::SaveAllChunksInstant());
        EXPECT_EQ(RegionFiles(scene.WorldFolder()).size(), 5u);
    }
    // The first scene is gone by now, but it was given the folder and so left it in place. The
    // second one opens the same world as an existing one.
    PersistenceSettings existing;
    existing.loadType = Global::LoadType::Existed;
    PersistenceTestScene scene(existing, folder);
    for (size_t i = 0; i < indices.size(); ++i) {
        Chunk& chunk = scene.MakeChunk(indices[i]);
        // The voxels are there as soon as the chunk is made, without a frame in between.
        EXPECT_TRUE(chunk.VoxelsDone);
        const auto voxels = Voxels(chunk);
        ASSERT_EQ(voxels.size(), saved[i].size());
        for (size_t v = 0; v < voxels.size(); ++v) {
            ASSERT_EQ(voxels[v], saved[i][v]) << indices[i].ToString() << " voxel " << v;
        }
    }
    // Neither scene owns a folder passed to it, so the test removes it.
    std::filesystem::remove_all(folder);
}

// Air high up and stone deep down are one block throughout: such chunks share one array, a write
// that changes a voxel gives its chunk its own, and a save and reload brings back what was saved.
TEST(ChunkDataFiles, ChunksOfOneBlockShareTheirVoxelsUntilAWriteAndReloadAsSaved) {
    const Index sky(0, 6, 0), deep(0, -6, 0), deepToo(1, -6, 0);
    const auto folder = PersistenceTestScene::NewDataFolder();
    uint16_t ground = 0;
    {
        PersistenceTestScene scene({}, folder);
        Chunk& air = scene.MakeChunk(sky);
        Chunk& stone = scene.MakeChunk(deep);
        Chunk& stoneToo = scene.MakeChunk(deepToo);
        EXPECT_TRUE(air.SharesVoxels());
        EXPECT_TRUE(stone.SharesVoxels());
        ASSERT_TRUE(stoneToo.SharesVoxels());
        // Compares addresses: equal contents in two arrays would not be sharing.
        EXPECT_EQ(&stone.customVoxelData(), &stoneToo.customVoxelData());
        ground = stone.GetVoxelSimple(0).data;
        // If the ground were air, digging the hole below would change nothing and the chunk would
        // rightly go on sharing.
        ASSERT_NE(ground, 0);

        air.SetVoxel(1, 1, 1, 0, 0, true);
        EXPECT_TRUE(air.SharesVoxels()) << "writing the block it holds changes nothing";
        stone.SetVoxel(2, 3, 4, 0, 0, true);
        // The same block with another rotation: the reload has to bring back a voxel that differs
        // in nothing else.
        stone.SetVoxel(5, 5, 5, ground, 3, true);
        EXPECT_FALSE(stone.SharesVoxels());
        EXPECT_TRUE(stone.FlaggedToUpdate);
        EXPECT_TRUE(stoneToo.SharesVoxels());
        // Both chunks used one array until the write, so a write made in place would show up here
        // as a hole.
        EXPECT_EQ(stoneToo.GetVoxelSimple(2, 3, 4).data, ground) << "the other chunk keeps its stone";
        ASSERT_TRUE(ChunkDataFiles::SaveAllChunksInstant());
    }
    PersistenceSettings existing;
    existing.loadType = Global::LoadType::Existed;
    PersistenceTestScene scene(existing, folder);
    Chunk& air = scene.MakeChunk(sky);
    Chunk& stone = scene.MakeChunk(deep);
    Chunk& stoneToo = scene.MakeChunk(deepToo);
    // Sharing has to come back from the saved texts too, not just from freshly made chunks.
    EXPECT_TRUE(air.SharesVoxels());
    EXPECT_TRUE(stoneToo.SharesVoxels());
    EXPECT_FALSE(stone.SharesVoxels());
    for (int raw = 0; raw < stone.GetDataLength(); ++raw) {
        const Index at = stone.GetVoxelIndex(raw);
        const CustomVoxelData& voxel = stone.GetVoxelSimple(raw);
        // Exactly two voxels of the chunk may differ from plain ground: the dug one, which has
        // block 0, and the turned one, which has rotation 3.
        const bool hole = at == Index(2, 3, 4), turned = at == Index(5, 5, 5);
        ASSERT_EQ(voxel.data, hole ? 0 : ground) << at.ToString();
        ASSERT_EQ(voxel.dir, turned ? 3 : 0) << at.ToString();
        ASSERT_EQ(stoneToo.GetVoxelSimple(raw).data, ground);
        ASSERT_EQ(air.GetVoxelSimple(raw).data, 0);
    }
    std::filesystem::remove_all(folder);
}

TEST(ChunkDataFiles, SavingCreatesFullRegionFilesAndRepeatsByteForByte) {
    PersistenceTestScene scene;
    scene.MakeChunk({0, 0, 0});
    scene.MakeChunk({-1, 0, 0});
    ASSERT_TRUE(ChunkDataFiles::SaveAllChunksInstant());
    const auto files = RegionFiles(scene.WorldFolder());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "-1,0,0,.region");
    EXPECT_EQ(files[1].filename(), "0,0,0,.region");
    std::vector<std::string> first;
    for (const auto& file : files) {
        first.push_back(ReadBytes(file));
        // A file has a slot for each of the region's 10 x 10 x 10 chunks, even though one chunk
        // was saved.
        EXPECT_EQ(RegionFile::Decode(first.back()).size(), 1000u);
    }
    // Nothing changed since the first save, so merging into the existing files must give the same
    // bytes.
    ASSERT_TRUE(ChunkDataFiles::SaveAllChunksInstant());
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadBytes(files[i]), first[i]);
}

TEST(ChunkDataFiles, ANewRegionIsWrittenOnce) {
    PersistenceTestScene scene;
    // Must exist before the save. Both chunks below belong to region 0,0,0, so one rename is
    // expected: creating an empty file first and filling it afterwards would count as two.
    ReplacementCounter counter(scene.WorldFolder());
    scene.MakeChunk({0, 0, 0});
    scene.MakeChunk({1, 0, 0});
    ASSERT_TRUE(ChunkDataFiles::SaveAllChunksInstant());
    EXPECT_EQ(counter.Count("0,0,0,.region"), 1);
    EXPECT_EQ(RegionFile::Decode(ReadBytes(scene.WorldFolder() / "0,0,0,.region")).size(), 1000u);
}

TEST(ChunkDataFiles, CachedTextWinsOverTheRegionFile) {
    PersistenceTestScene scene;
    const Index index(2, 0, 3);
    std::vector<std::u16string> slots(RegionFile::SlotCount);
    slots[RegionFile::Slot(2, 0, 3)] = u"\xFDE8\x1000\x0005\x0000";
    WriteBytes(scene.WorldFolder() / "0,0,0,.region", RegionFile::Encode(slots));
    // No text has been written for this chunk yet, so the answer comes from the file.
    EXPECT_EQ(ChunkDataFiles::GetChunkData(index), slots[RegionFile::Slot(2, 0, 3)]);
    ChunkDataFiles::WriteChunkData(index, u"\xFDE8\x1000\x0007\x0000");
    EXPECT_EQ(ChunkDataFiles::GetChunkData(index), u"\xFDE8\x1000\x0007\x0000");
    // The region's file exists but this chunk's slot in it is empty, which reads as no data.
    EXPECT_EQ(ChunkDataFiles::GetChunkData({5, 5, 5}), u"");
    EXPECT_EQ(ChunkDataFiles::GetChunkData({50, 5, 5}), u"");  // no file for that region
}

TEST(ChunkDataFiles, ShortRegionFileIsPaddedSoNewChunksAreKept) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "0,0,0,.region";
    // U+FFFF twice in UTF-8: the unit that separates slots and that a chunk's text may therefore
    // not contain.
    WriteBytes(path, "\xEF\xBF\xBF\xEF\xBF\xBF");  // three slots only
    LogCapture log;
    // Chunk 9,9,9 has the region's last slot, 999, far beyond the three in the file. Without
    // padding there would be no place for its text.
    ChunkDataFiles::WriteChunkData({9, 9, 9}, u"\xFDE8\x1000\x0003\x0000");
    ASSERT_TRUE(ChunkDataFiles::WriteLoadedChunks());
    EXPECT_TRUE(log.Contains("fewer than 1000 chunk slots"));
    const auto slots = RegionFile::Decode(ReadBytes(path));
    ASSERT_EQ(slots.size(), 1000u);
    EXPECT_EQ(slots[999], u"\xFDE8\x1000\x0003\x0000");
}

TEST(ChunkDataFiles, ARegionFileWithMoreSlotsThanARegionHoldsIsCutOnceReportedAndKept) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "0,0,0,.region";
    std::vector<std::u16string> slots(1600);
    slots[RegionFile::Slot(7, 0, 0)] = u"\xFDE8\x1000\x0005\x0000";
    // Text beyond slot 999 belongs to no chunk and is lost when the file is cut, which is why the
    // original has to be kept aside.
    slots[1500] = u"no chunk lives here";
    const std::string damaged = RegionFile::Encode(slots);
    WriteBytes(path, damaged);
    LogCapture log;
    // Slots within the region still read normally although the file is too long.
    EXPECT_EQ(ChunkDataFiles::GetChunkData({7, 0, 0}), slots[RegionFile::Slot(7, 0, 0)]);
    ChunkDataFiles::WriteChunkData({1, 0, 0}, u"\xFDE8\x1000\x0003\x0000");
    ASSERT_TRUE(ChunkDataFiles::WriteLoadedChunks());

    int reports = 0;
    // Adds 1 for each matching line. The region is used for a read, a write and a save, yet is
    // reported a single time.
    for (const std::string& line : log.texts(LogLevel::Warning)) reports += line.find("holds 1600 chunk slots, more than the 1000") != std::string::npos;
    EXPECT_EQ(reports, 1);
    size_t slotsWritten = 0;
    const auto written = RegionFile::Decode(ReadBytes(path), &slotsWritten);
    EXPECT_EQ(slotsWritten, 1000u);
    EXPECT_EQ(written[RegionFile::Slot(7, 0, 0)], slots[RegionFile::Slot(7, 0, 0)]);
    EXPECT_EQ(written[RegionFile::Slot(1, 0, 0)], u"\xFDE8\x1000\x0003\x0000");
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(scene.WorldFolder()))
        if (entry.path().filename().string().starts_with("0,0,0,.region.damaged-")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the damaged file byte for byte, including the text that was cut off.
    EXPECT_EQ(ReadBytes(copies[0]), damaged);
    EXPECT_TRUE(log.Contains("kept in " + copies[0].string()));
}

TEST(ChunkDataFiles, DamagedChunkTextsAreRepairedAndReported) {
    PersistenceSettings small;
    // A side of 2 gives 8 voxels, few enough to list in full below.
    small.sideLength = 2;
    PersistenceTestScene scene(small);
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::pair<uint16_t, uint16_t>> voxels;
        bool corrupt;
        bool empty;
    };
    // A marked text is 65000 followed by runs of count, block and rotation. The cut-off one covers
    // 4 of 8 voxels, and the rest become block 25 with a report of corruption. Id 500 is above the
    // scene's blocks and also reads as 25, but is not corruption. Without the marker a run is just
    // count and block: 8 voxels of air.
    const std::vector<Case> cases = {
        {"cut-off", {65000, 4, 3, 1}, {{3, 1}, {3, 1}, {3, 1}, {3, 1}, {25, 0}, {25, 0}, {25, 0}, {25, 0}}, true, false},
        {"unknown block id", {65000, 8, 500, 0}, std::vector<std::pair<uint16_t, uint16_t>>(8, {25, 0}), false, false},
        {"unmarked air", {8, 0}, std::vector<std::pair<uint16_t, uint16_t>>(8, {0, 0}), false, true},
    };
    for (const auto& c : cases) {
        Chunk& chunk = scene.MakeChunk({40, 0, 0});
        // Set to false beforehand, so that a true afterwards can only come from decoding air.
        chunk.Empty = false;
        // Made anew for each case, so a report from one case cannot satisfy the next.
        LogCapture log;
        ChunkDataFiles::DecompressData(chunk, c.text);
        EXPECT_EQ(Voxels(chunk), c.voxels) << c.name;
        EXPECT_EQ(chunk.Empty, c.empty) << c.name;
        EXPECT_EQ(log.Contains("Zenthor: Corrupt chunk data for chunk: 40,0,0. Has the data been saved using a "
                               "different chunk size?"),
                  c.corrupt)
            << c.name;
        // What a repair left behind saves as a text without reserved units.
        for (char16_t unit : ChunkDataFiles::CompressData(chunk)) EXPECT_FALSE(unit == 0xFFFF) << c.name;
        // The next case makes a chunk at the same index, so this one is destroyed and a frame run
        // first.
        Destroy(&chunk.gameObject());
        scene.runner.Step();
    }
}

TEST(ChunkDataFiles, UnknownBlockIdsAreReportedOncePerChunk) {
    PersistenceSettings small;
    small.sideLength = 2;
    PersistenceTestScene scene(small);
    const int highest = static_cast<int>(Engine::Blocks.size()) - 1;
    // Makes sure that 5000 really is an unknown id, however many blocks the scene registers.
    ASSERT_LT(highest, 5000);
    LogCapture log;
    for (const Index index : {Index(40, 0, 0), Index(41, 0, 0)}) {
        Chunk& chunk = scene.MakeChunk(index);
        // Two voxels of 5000, one of block 1, then five of 5000: 8 in all, 7 of them unknown and
        // spread over two runs. Voxels 0 and 7 check the unknown runs, voxel 2 the known one
        // between them.
        ChunkDataFiles::DecompressData(chunk, std::u16string{65000, 2, 5000, 0, 1, 1, 0, 5, 5000, 1});
        EXPECT_EQ(chunk.customVoxelData()[0].data, ChunkTextCodec::StandInBlock(highest));
        EXPECT_EQ(chunk.customVoxelData()[2].data, 1);
        EXPECT_EQ(chunk.customVoxelData()[7].data, ChunkTextCodec::StandInBlock(highest));
        Destroy(&chunk.gameObject());
        scene.runner.Step();
    }
    const auto warnings = log.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u) << "one line per chunk, not per voxel or run";
    EXPECT_EQ(warnings[0], "Zenthor: Chunk data for chunk: 40,0,0 holds 7 voxel(s) of block ids above the highest block id " +
                               std::to_string(highest) + "; they read as block " +
                               std::to_string(ChunkTextCodec::StandInBlock(highest)) + ".");
    EXPECT_TRUE(warnings[1].starts_with("Zenthor: Chunk data for chunk: 41,0,0 holds 7 voxel(s)"));
}

TEST(ChunkDataFiles, FailedWriteKeepsTheOldFileAndTheCachedTexts) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "0,0,0,.region";
    const std::string old = RegionFile::EmptyFile();
    WriteBytes(path, old);
    std::vector<std::u16string> big(RegionFile::SlotCount, std::u16string(40, u'\x0101'));
    ChunkDataFiles::WriteChunkData({1, 1, 1}, u"\xFDE8\x1000\x0004\x0000");
    // Starts as true, so the false expected below can only come from the save.
    bool written = true;
    {
        // The limit lasts to the end of this block, which lets the second save further down
        // succeed.
        FileSizeLimit limit(4000);  // the new file would be about 5 kB
        // The region is loaded first and its cached slots are then replaced with long texts, so
        // the save has to write a file larger than the limit.
        ChunkDataFiles::LoadRegionData({0, 0, 0});
        ChunkDataFiles::LoadedRegions["0,0,0"] = big;
        LogCapture log;
        written = ChunkDataFiles::WriteLoadedChunks();
        EXPECT_GE(log.Count(LogLevel::Error), 1);
    }
    EXPECT_FALSE(written);
    // The failed write must not have touched the file it was to replace.
    EXPECT_EQ(ReadBytes(path), old);
    // The texts stay in memory: chunks still read their latest state and the next save retries.
    EXPECT_EQ(ChunkDataFiles::GetChunkData({1, 1, 1}), u"\xFDE8\x1000\x0004\x0000");
    // With the limit gone, the same call writes the text that stayed in memory; nothing was queued
    // again.
    EXPECT_TRUE(ChunkDataFiles::WriteLoadedChunks());
    EXPECT_EQ(RegionFile::Decode(ReadBytes(path))[RegionFile::Slot(1, 1, 1)], u"\xFDE8\x1000\x0004\x0000");
}

TEST(ChunkDataFiles, SaveRoutineSpreadsChunksOverFrames) {
    PersistenceTestScene scene;
    // With 1 the routine takes two chunks a frame, so the five are encoded in steps of 2, 2 and 1.
    Engine::MaxChunkSaves = 1;
    for (int x = 0; x < 5; ++x) scene.MakeChunk({x, 0, 0});
    scene.engine->StartCoroutine(scene.files->SaveAllChunks());
    EXPECT_TRUE(ChunkDataFiles::SavingChunks);
    // No frame has run yet: starting the routine already encodes the first two chunks.
    EXPECT_EQ(ChunkDataFiles::TempChunkData.size(), 2u);  // MaxChunkSaves + 1 per frame
    scene.runner.RunFrames(3);
    EXPECT_TRUE(ChunkDataFiles::TempChunkData.empty()) << "every chunk is encoded, its region written by a worker";
    ChunkDataFiles::WaitForBackgroundWrite();
    // The worker being done is not enough: the routine needs another frame to see it and clear
    // SavingChunks.
    scene.runner.Step();
    EXPECT_FALSE(ChunkDataFiles::SavingChunks);
    EXPECT_TRUE(ChunkDataFiles::LastSaveWritten);
    EXPECT_EQ(RegionFiles(scene.WorldFolder()).size(), 1u);
}

TEST(ChunkDataFiles, PendingTextsPastTheBudgetGoToTheirRegionsInTheBackground) {
    PersistenceTestScene scene;
    const size_t budget = ChunkDataFiles::PendingBudgetBytes;
    // Each text is four units, or eight bytes, so 2000 bytes are passed after about 250 texts,
    // well within the loop's 400.
    ChunkDataFiles::PendingBudgetBytes = 2000;
    // The marker, then one run of 0x1000 = 4096 voxels, a whole chunk of side 16, of block 7
    // without rotation.
    const std::u16string text = {0xFDE8, 0x1000, 7, 0};
    std::vector<Index> written;
    for (int x = 0; x < 400 && !ChunkDataFiles::BackgroundWriteRunning(); ++x) {
        written.emplace_back(x, 0, 0);
        ChunkDataFiles::WriteChunkData(written.back(), text);
    }
    // The budget is static and is put back before the ASSERT, which would leave the test early if
    // it failed.
    ChunkDataFiles::PendingBudgetBytes = budget;
    ASSERT_TRUE(ChunkDataFiles::BackgroundWriteRunning()) << "the budget is passed after a few hundred texts";
    // The worker has taken the pending texts over, so reads during the write cannot rely on
    // TempChunkData.
    EXPECT_TRUE(ChunkDataFiles::TempChunkData.empty());
    // While the worker writes, and after, every chunk reads its latest text.
    for (const Index& index : written) ASSERT_EQ(ChunkDataFiles::GetChunkData(index), text) << index.ToString();
    ChunkDataFiles::WaitForBackgroundWrite();
    EXPECT_EQ(ChunkDataFiles::PendingBytes(), 0u);
    for (const Index& index : written) ASSERT_EQ(ChunkDataFiles::GetChunkData(index), text) << index.ToString();
    const auto slots = RegionFile::Decode(ReadBytes(scene.WorldFolder() / "0,0,0,.region"));
    EXPECT_EQ(slots[RegionFile::Slot(3, 0, 0)], text);
    // The chunks lie in a row along x, ten to a region, so n texts need at least n / 10 files.
    EXPECT_GE(RegionFiles(scene.WorldFolder()).size(), written.size() / 10);
}

TEST(ChunkDataFiles, PendingTextsAreKeptAtTheirRealSize) {
    PersistenceTestScene scene;
    Chunk& chunk = scene.MakeChunk({0, 0, 0});
    ChunkDataFiles::SaveData(chunk);
    const std::u16string& text = ChunkDataFiles::TempChunkData.at("0,0,0");
    // A text kept with its spare capacity would use far more memory than the budget counts, so no
    // more than 16 units of slack are allowed.
    EXPECT_LE(text.capacity(), text.size() + 16) << "not the encoder's worst-case reserve";
    // This is the one pending text, and a UTF-16 unit takes two bytes.
    EXPECT_EQ(ChunkDataFiles::PendingBytes(), text.size() * 2);
}

TEST(ChunkDataFiles, AnUnreadableRegionIsReportedAtEverySaveAndItsChunksAreKept) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "0,0,0,.region";
    // A folder with something in it stands under the region's name, so it can neither be read as a
    // file nor be replaced by a rename.
    std::filesystem::create_directories(path / "in-the-way");
    const std::u16string text = {0xFDE8, 0x1000, 9, 0};
    ChunkDataFiles::WriteChunkData({1, 0, 0}, text);
    ChunkDataFiles::WriteChunkData({10, 0, 0}, text);  // another region, which can be written
    // Saves twice, because a failure reported the first time must not go silent the second time.
    for (int save = 0; save < 2; ++save) {
        LogCapture log;
        // One failed region makes the whole save return false, even though the other region gets
        // written.
        EXPECT_FALSE(ChunkDataFiles::WriteLoadedChunks());
        EXPECT_TRUE(log.Contains("Zenthor: Region file " + path.string() + " could not be written")) << save;
        EXPECT_EQ(ChunkDataFiles::GetChunkData({1, 0, 0}), text) << save;
    }
    // Slot takes the chunk's own index, so 10 is passed as it is and is mapped to its place inside
    // region 1,0,0.
    EXPECT_EQ(RegionFile::Decode(ReadBytes(scene.WorldFolder() / "1,0,0,.region"))[RegionFile::Slot(10, 0, 0)], text);
    // Once the folder is gone, the kept text must reach a new file without being written to the
    // cache again.
    std::filesystem::remove_all(path);
    EXPECT_TRUE(ChunkDataFiles::WriteLoadedChunks());
    EXPECT_EQ(RegionFile::Decode(ReadBytes(path))[RegionFile::Slot(1, 0, 0)], text);
}

// On the way out there is no next save, and the message says so.
TEST(ChunkDataFiles, AFailedWriteAtQuitSaysTheChangesAreLost) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "0,0,0,.region";
    std::filesystem::create_directories(path / "in-the-way");
    ChunkDataFiles::WriteChunkData({1, 0, 0}, {0xFDE8, 0x1000, 9, 0});
    LogCapture log;
    // The flag is static and changes what a failed save reports. It is reset right after the call
    // so that it cannot leak into other tests; the EXPECT between does not return early.
    ChunkDataFiles::Quitting = true;
    EXPECT_FALSE(ChunkDataFiles::WriteLoadedChunks());
    ChunkDataFiles::Quitting = false;
    EXPECT_TRUE(log.Contains("could not be written; the changes to its chunks since the last save are lost."));
    // The wording for a failure during play promises another attempt, which would be untrue here.
    EXPECT_FALSE(log.Contains("written at the next save"));
}
