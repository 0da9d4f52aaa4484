/*
 * Checks where shipped assets are looked for and how their bytes are read. The folder given to
 * SetPath outlives a single test, so each test sets what it needs and clears it at the end. The
 * second test fills a temporary folder of its own and reads it back through both Read and
 * ReadFile.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempFolder.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {
namespace {

namespace fs = std::filesystem;

// Test programs sit one folder below the build's asset folder, as an installed program sits in
// <prefix>/bin beside <prefix>/share/cubrix.
TEST(AssetFolder, FoundBesideTheProgramOrWhereTheFlagSays) {
    AssetFolder::SetPath({});
    const std::vector<std::string> candidates = AssetFolder::Candidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(fs::path(candidates[0]).filename(), "assets");
    EXPECT_TRUE(candidates[1].ends_with(AssetFolder::InstallFolder)) << candidates[1];
    EXPECT_EQ(AssetFolder::Path(), candidates[1]) << "the build's asset folder";
    EXPECT_TRUE(fs::exists(AssetFolder::FontPath()));

    const fs::path named = fs::temp_directory_path();
    AssetFolder::SetPath(named.string());
    EXPECT_EQ(AssetFolder::Path(), named.string());
    EXPECT_EQ(AssetFolder::File("blocks.tsv"), (named / "blocks.tsv").string());

    AssetFolder::SetPath((named / "no-such-folder-for-cubrix").string());
    EXPECT_EQ(AssetFolder::Path(), "") << "a named folder that is missing is not replaced by another";
    AssetFolder::SetPath({});
}

TEST(AssetFolder, ReadsShippedFilesWholeAndMissingOnesAsNothing) {
    Testing::TempFolder folder;
    AssetFolder::SetPath(folder.path());
    std::string large(300 * 1024, 'x');
    // The explicit length of 11 keeps the leading nul; without it the literal would count as an
    // empty string. The file is then 307200 + 11 bytes, and a reader that stops at a nul or
    // rewrites line ends fails the comparison.
    large += std::string("\0line\r\nend\xff", 11);
    fs::create_directories(folder / "lang");
    Testing::TempFolder::Write(folder / "lang/large.tsv", large);
    Testing::TempFolder::Write(folder / "empty.txt", "");

    EXPECT_EQ(AssetFolder::Read("lang/large.tsv"), large) << "every byte, line ends as they are";
    EXPECT_EQ(AssetFolder::ReadFile(AssetFolder::File("lang/large.tsv")), large);
    // An empty file gives an empty string; nullopt is kept for names that cannot be read as a
    // file.
    EXPECT_EQ(AssetFolder::Read("empty.txt"), "");
    EXPECT_EQ(AssetFolder::Read("missing.txt"), std::nullopt);
    EXPECT_EQ(AssetFolder::Read("lang"), std::nullopt) << "a folder is no file";
    EXPECT_EQ(AssetFolder::Read(""), std::nullopt);
    AssetFolder::SetPath({});
}

}  // namespace
}  // namespace Cubrix
