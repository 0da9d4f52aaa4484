/*
 * Checks where the game keeps its data and how files are saved, read, cleaned up and set aside.
 * The path tests rank the flag, the environment and the defaults under HOME. The file tests save
 * through WriteAllAtomic and then look at the folder itself, since a failed save must leave the
 * old contents and no temporary file. The flag and the environment belong to the whole process, so
 * path tests set or clear the flag first and ScopedEnvironment puts the variables back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "FileSizeLimit.h"
#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

using namespace Cubrix;
using Cubrix::Testing::TempFolder;

namespace {

using Testing::FileSizeLimit;

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before the change, because the pointer from getenv may not
        // survive setenv. Each call adds an entry, even for a name that was saved before.
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Restoring runs backwards so that the oldest value wins. If a variable was "a", then
        // unset, then set to "b", the entries are "a" and nullopt; going forwards would end with
        // it unset.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    // Name and earlier value; nullopt means the variable was not set, which differs from set but
    // empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};


}  // namespace

TEST(StoragePaths, DataFolderComesFromFlagThenEnvironmentThenXdg) {
    TempFolder root;
    // The flag outranks every variable, so a path left by an earlier test would hide what is
    // checked here.
    Storage::SetPersistentDataPath({});
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", (root / "xdg-data").c_str());
    environment.Set("XDG_CACHE_HOME", (root / "xdg-cache").c_str());
    // Cleared as well, since a value from the shell that runs the tests would win over the XDG
    // folders.
    environment.Set("CUBRIX_DATA_DIR", nullptr);
    EXPECT_EQ(Storage::PersistentDataPath(), root / "xdg-data/cubrix");
    EXPECT_EQ(Storage::TemporaryCachePath(), root / "xdg-cache/cubrix");
    EXPECT_TRUE(std::filesystem::is_directory(root / "xdg-data/cubrix")) << "created for the game";

    environment.Set("CUBRIX_DATA_DIR", (root / "from-env").c_str());
    EXPECT_EQ(Storage::PersistentDataPath(), root / "from-env");
    // Once the data folder is named outright, the cache moves inside it, although XDG_CACHE_HOME
    // is still set.
    EXPECT_EQ(Storage::TemporaryCachePath(), root / "from-env/cache");

    Storage::SetPersistentDataPath(root / "from-flag");
    EXPECT_EQ(Storage::PersistentDataPath(), root / "from-flag");
    EXPECT_EQ(Storage::TemporaryCachePath(), root / "from-flag/cache");
}

TEST(StoragePaths, DefaultsLiveUnderHomeWhenXdgIsUnsetOrRelative) {
    TempFolder root;
    Storage::SetPersistentDataPath({});
    ScopedEnvironment environment;
    environment.Set("HOME", root.path().c_str());
    environment.Set("CUBRIX_DATA_DIR", nullptr);
    environment.Set("XDG_DATA_HOME", nullptr);
    // A relative value counts as unset, so the cache falls back to .cache under HOME.
    environment.Set("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(Storage::PersistentDataPath(), root / ".local/share/cubrix");
    EXPECT_EQ(Storage::TemporaryCachePath(), root / ".cache/cubrix");

    // The worlds stay where they are whatever the folder the game is started from.
    environment.Set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Storage::PersistentDataPath(), root / ".local/share/cubrix");
    EXPECT_FALSE(std::filesystem::exists("relative/data"));
}

TEST(StorageFiles, WriteThenReadRoundTripsBytesAndCreatesFolders) {
    TempFolder folder;
    const std::string path = folder / "Brennic/Worlds/My World/seed";
    // The length is given because the bytes hold a nul; 18 also takes in the literal's closing
    // nul, so the data ends in one.
    const std::string bytes("binary\0with nul\n\xff", 18);
    ASSERT_TRUE(Storage::WriteAllAtomic(path, bytes));
    EXPECT_EQ(Storage::ReadAllBytes(path), bytes);

    // Seven bytes over eighteen: a writer that did not truncate or replace the file would leave
    // eleven old bytes at the end.
    ASSERT_TRUE(Storage::WriteAllAtomic(path, "shorter"));
    EXPECT_EQ(Storage::ReadAllBytes(path), "shorter") << "replaced whole";
    ASSERT_TRUE(Storage::WriteAllAtomic(path, ""));
    EXPECT_EQ(Storage::ReadAllBytes(path), "");
    EXPECT_EQ(folder.CountStartingWith("Brennic"), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Brennic/Worlds/My World"), {}), 1)
        << "no temporary file is left behind";
}

TEST(StorageFiles, MissingFileReadsAsNothingQuietlyAndAFolderWithAnError) {
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(Storage::ReadAllBytes(folder / "absent"), std::nullopt);
    // A missing file is an ordinary answer and logs nothing, so the single error counted below
    // comes from reading the folder.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Storage::ReadAllBytes(folder.path()), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(StorageFiles, AccessDecidesTheFileMode) {
    TempFolder folder;
    // The process mask takes bits away from new files, so it is fixed for the comparison: 022
    // leaves 0644 and 0600 as they are, while a stricter mask such as 077 would turn 0644 into
    // 0600.
    const mode_t oldMask = umask(022);
    struct Case {
        FileAccess access;
        mode_t mode;
    };
    for (const Case c : {Case{FileAccess::Shared, 0644}, Case{FileAccess::OwnerOnly, 0600}}) {
        const std::string path = folder / ("file" + std::to_string(c.mode));
        ASSERT_TRUE(Storage::WriteAllAtomic(path, "x", c.access));
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.mode);
    }
    umask(oldMask);
}

TEST(StorageFiles, AWriteThatFailsHalfWayLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "Check.pt";
    ASSERT_TRUE(Storage::WriteAllAtomic(path, "old contents"));
    LogCapture log;
    {
        // The limit is far below the 4096 bytes to be written, so the save breaks off partway. It
        // holds only inside this block, and the old file is read back after it has ended.
        FileSizeLimit limit(64);
        EXPECT_FALSE(Storage::WriteAllAtomic(path, std::string(4096, 'n')));
    }
    EXPECT_EQ(Storage::ReadAllBytes(path), "old contents");
    EXPECT_EQ(folder.CountStartingWith("Check.pt.tmp"), 0) << "the temporary file is removed";
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path));
}

TEST(StorageFiles, AFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder / "taken";
    // A folder with something in it cannot be replaced by a file. The save therefore fails at its
    // last step, when the new bytes are already in a temporary file that has to be removed.
    std::filesystem::create_directories(path + "/inside");
    LogCapture log;
    EXPECT_FALSE(Storage::WriteAllAtomic(path, "bytes"));
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
    EXPECT_EQ(folder.CountStartingWith("taken.tmp"), 0);
    EXPECT_TRUE(log.Contains(path));
}

TEST(StorageFiles, AParentThatIsAFileFailsCleanly) {
    TempFolder folder;
    TempFolder::Write(folder / "plain", "a file");
    LogCapture log;
    // The parent folder cannot be made because a file has its name. The failure gives one error in
    // all, not one for each step that could not go on.
    EXPECT_FALSE(Storage::WriteAllAtomic(folder / "plain/child", "bytes"));
    EXPECT_EQ(TempFolder::Read(folder / "plain"), "a file");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(StoragePaths, AnUnusableDataFolderIsReportedOnce) {
    TempFolder folder;
    TempFolder::Write(folder / "file", "in the way");
    Storage::SetPersistentDataPath(folder / "file/data");
    LogCapture log;
    // The path is returned even though the folder cannot be made, so callers must not take it as
    // proof that the folder exists. Repeated calls give the same path without filling the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Storage::PersistentDataPath(), folder / "file/data");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(StorageFiles, TemporaryNamesDoNotDependOnTheProcessId) {
    TempFolder folder;
    const std::string path = folder / "Check.pt";
    // What a killed save of an earlier process with this same id left behind.
    for (int n = 0; n < 4; ++n) TempFolder::Write(path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(n), "torn");
    LogCapture log;
    // Names built from the process id and a counter would run into the torn files above. Every
    // save must succeed without an error, and the last one decides the contents.
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(Storage::WriteAllAtomic(path, "saved " + std::to_string(n)));
    EXPECT_EQ(Storage::ReadAllBytes(path), "saved 3");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(StorageFiles, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    TempFolder folder;
    // Near misses that must survive: no suffix, no dash after .tmp, letters that are not hex
    // digits, and a suffix with no file name before it.
    const std::string kept[] = {"Check.pt", "0,0,0,.region", "notes.tmp", "a.tmp-not-hex", ".tmp-1"};
    const std::string leftovers[] = {"Check.pt.tmp-12-0", "0,0,0,.region.tmp-9f3c00aa12bd4e01"};
    for (const auto& name : kept) TempFolder::Write(folder / name, "keep");
    for (const auto& name : leftovers) TempFolder::Write(folder / name, "torn");
    std::filesystem::create_directories(folder / "x.tmp-1");
    // The count covers removed files only: x.tmp-1 fits the pattern but is a folder, so the result
    // is 2 and not 3.
    EXPECT_EQ(Storage::RemoveTemporaryFiles(folder.path()), 2);
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x.tmp-1")) << "folders are not the writer's";
    EXPECT_EQ(Storage::RemoveTemporaryFiles(folder / "missing"), 0);
}

TEST(StorageFiles, DamagedFilesSetAsideWithTheTimeNeverReplaceAnEarlierCopy) {
    TempFolder folder;
    const std::string path = folder / "CollectedCoins.pix";
    std::set<std::string> asides;
    // The three rounds can fall within the same second, so the time alone may not tell the copies
    // apart. The set shows that each name was new, and reading each copy shows that its bytes
    // moved with it.
    for (const char* damaged : {"first", "second", "third"}) {
        TempFolder::Write(path, damaged);
        std::string reason;
        const std::optional<std::string> aside = Storage::SetAsideWithTime(path, reason);
        ASSERT_TRUE(aside) << reason;
        EXPECT_TRUE(aside->starts_with(path + ".damaged-")) << *aside;
        EXPECT_EQ(Storage::ReadAllBytes(*aside), damaged);
        EXPECT_FALSE(std::filesystem::exists(path)) << "a fresh file can be written";
        asides.insert(*aside);
    }
    EXPECT_EQ(asides.size(), 3u);
    EXPECT_EQ(folder.CountStartingWith("CollectedCoins.pix.damaged-"), 3);

    LogCapture log;
    std::string reason;
    EXPECT_FALSE(Storage::SetAsideWithTime(folder / "missing", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the caller says it in its own words";
}
