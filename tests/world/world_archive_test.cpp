// A world exported to a .zip comes back whole on import; a hostile or damaged archive is refused
// with a message and writes nothing: no file outside a fresh world folder, no half world, no change
// to an existing one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "state/Global.h"
#include "world/WorldArchive.h"

namespace Cubrix {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error. MakeArchive relies on this for
// an archive without entries.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes can be read back
    // at once.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under `folder`, by its path inside it.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
    // Comparing two such maps compares whole folder trees, names and contents. Keys use forward
    // slashes on every platform. Empty folders leave no trace here, which is why the refusal test
    // also counts the folders.
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).generic_string()] = ReadFile(entry.path());
    return files;
}

struct ArchiveEntry {
    std::string name;
    std::string bytes;
    bool link = false;
};

// An archive as a hostile sender would make it: any names, links, anything libzip can store.
std::string MakeArchive(const fs::path& path, const std::vector<ArchiveEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const ArchiveEntry& entry : entries) {
        // The final 0 tells libzip not to take ownership of the buffer. It reads the bytes only in
        // zip_close, so `entries` must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // The upper 16 bits of the attributes hold the Unix file mode, and S_IFLNK there marks a
        // symbolic link. The entry's bytes are then the link's target.
        if (entry.link) zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    // Nothing is written before this call, so the file is read back after it. For an archive
    // without entries libzip writes no file at all, and the result is an empty string.
    zip_close(archive);
    return ReadFile(path);
}

class WorldArchiveTest : public ::testing::Test {
protected:
    // The data path is global state: every test gets a Worlds folder inside its own temporary
    // folder, and TearDown clears the path again.
    void SetUp() override { Global::SetDataPath(m_data / "Worlds"); }
    void TearDown() override { Global::SetDataPath(""); }
    fs::path worlds() const { return Global::DataPath(); }
    // Archives lie beside the Worlds folder, not in it, so they never show up when the worlds are
    // listed.
    fs::path archive(const std::string& name) const { return fs::path(m_data.path()) / name; }
    Testing::TempFolder m_data;
};

TEST_F(WorldArchiveTest, AnExportedWorldComesBackWholeOnImport) {
    // The contents cover what a careless copy would lose: a NUL byte in the middle, a file of
    // 70000 bytes and a file in a subfolder. The world's name adds a space and a non-ASCII letter.
    const std::map<std::string, std::string> world = {
        {"seed", "1234"}, {"WorldData.pix", std::string("\x01\x02\0\x03", 4)}, {"0,0,0,.region", std::string(70000, 'r')},
        {"Player/Check.pt", "checkpoints"}};
    for (const auto& [name, bytes] : world) WriteFile(worlds() / "Café Lake" / name, bytes);
    // Not part of `world`, so the comparison at the end fails if the export takes it along.
    WriteFile(worlds() / "Café Lake" / "0,0,1,.region.tmp", "a save cut short");

    const WorldArchive::Result exported = WorldArchive::Export("Café Lake", archive("out/Café Lake.zip").string());
    ASSERT_TRUE(exported.ok) << exported.message;
    // With the original gone the name is free again, and whatever is found after the import must
    // have come from the archive.
    fs::remove_all(worlds() / "Café Lake");

    const WorldArchive::Result imported = WorldArchive::Import(exported.path);
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(imported.worldName, "Café Lake");
    EXPECT_EQ(FilesUnder(worlds() / "Café Lake"), world) << "no temporary file travels with the world";
}

TEST_F(WorldArchiveTest, AHostileOrDamagedArchiveIsRefusedAndWritesNothing) {
    // An existing world that every refused import has to leave untouched; one of the archives also
    // tries to take its name.
    WriteFile(worlds() / "Home" / "seed", "mine");
    const std::string good = MakeArchive(archive("good.zip"), {{"Island/seed", "42"}, {"Island/0,0,0,.region", std::string(5000, 'x')}});
    // A zip is read from the directory at its end, which the second half takes away.
    std::string truncated = good.substr(0, good.size() / 2);
    // The last file's compressed bytes end where the central directory starts.
    const size_t central = good.find("PK\x01\x02");
    std::string flipped = good;
    // The directory stays intact, so the entry looks sound when listed; the damage shows only when
    // its data is read. XOR with a nonzero value is certain to change the byte.
    flipped[central - 5] ^= 0x5A;
    // The central directory claims a 3 GB file.
    std::string claimsHuge = good;
    // Offset 24 of a central directory header is the uncompressed size, stored low byte first: 00
    // 00 00 C0 reads as 0xC0000000. The entry changed is the first, the two-byte seed.
    claimsHuge.replace(central + 24, 4, std::string("\x00\x00\x00\xC0", 4));

    std::vector<ArchiveEntry> many;
    // The loop includes MaxEntries itself, which makes one file more than the limit.
    for (size_t i = 0; i <= WorldArchive::MaxEntries; ++i) many.push_back({"Island/f" + std::to_string(i), "x"});

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not an archive", "PK but not really"},
        {"empty", MakeArchive(archive("empty.zip"), {})},
        {"a parent folder", MakeArchive(archive("a.zip"), {{"../escape/seed", "1"}})},
        {"an absolute path", MakeArchive(archive("b.zip"), {{"/tmp/cubrix-escape/seed", "1"}})},
        {"a climb inside the world", MakeArchive(archive("c.zip"), {{"Island/seed", "1"}, {"Island/../../escape", "1"}})},
        {"two worlds", MakeArchive(archive("d.zip"), {{"Island/seed", "1"}, {"Other/seed", "1"}})},
        {"a backslash", MakeArchive(archive("e.zip"), {{"Island/..\\..\\escape", "1"}})},
        {"a link", MakeArchive(archive("f.zip"), {{"Island/seed", "1"}, {"Island/region", "/etc/passwd", true}})},
        {"a name that clashes", MakeArchive(archive("g.zip"), {{"Home/seed", "theirs"}})},
        {"a bad world name", MakeArchive(archive("h.zip"), {{"./seed", "1"}})},
        {"too many files", MakeArchive(archive("i.zip"), many)},
        {"a claimed size too large", claimsHuge},
        {"cut off", truncated},
        {"a damaged file", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldArchive::Result result = WorldArchive::ImportBytes(c.bytes);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(FilesUnder(worlds()), (std::map<std::string, std::string>{{"Home/seed", "mine"}}));
        // Catches an empty world folder left by a refused import, which the file comparison above
        // cannot see.
        EXPECT_EQ(std::distance(fs::directory_iterator(worlds()), fs::directory_iterator()), 1) << "no folder left behind";
    }
    EXPECT_FALSE(fs::exists("/tmp/cubrix-escape"));
    // Both climbing names, "../escape/seed" and "Island/../../escape", would land here if simply
    // joined to the Worlds folder.
    EXPECT_FALSE(fs::exists(worlds().parent_path() / "escape"));
    // Comes last because it adds a second world folder, which the count in the loop would reject.
    // It also shows that the truncated, flipped and oversized copies fail through their changes
    // alone.
    EXPECT_TRUE(WorldArchive::ImportBytes(good).ok) << "the same archive, undamaged, imports";
}

}  // namespace
}  // namespace Cubrix
