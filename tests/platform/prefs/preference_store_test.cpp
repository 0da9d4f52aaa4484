/*
 * Tests the preference stores at three levels. The parameterized tests run the shared plain and
 * obscured stores through saving, reloading, folder changes and damaged files; further tests open
 * stores of their own to look at the file contents, the key file and tampering; the codec tests
 * work on text and entries without files. Values live in memory until a save, a folder change or
 * the store's destructor writes them, so most tests reload or reopen a store before they trust a
 * value.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace Cubrix;
using Cubrix::Testing::TempFolder;

namespace {

// Runs each test against both stores, each in a fresh data folder.
struct StoreKind {
    const char* name;
    PreferenceStore& (*store)();
    const char* fileName;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoreKind. Failure messages then show the store's name instead of raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class PreferenceStores : public testing::TestWithParam<StoreKind> {
protected:
    // The body runs before the members are destroyed, so the temporary folder still exists during
    // both reloads.
    ~PreferenceStores() override {
        // Unsaved test values must not follow the next test into its folder.
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
    }
    PreferenceStore& store() { return GetParam().store(); }
    std::string filePath() { return folder / GetParam().fileName; }

    TempFolder folder;
};

const StoreKind kStores[] = {
    {"plain", &PlayerPrefs::Store, "prefs.json"},
    {"obscured", &ObscuredPrefs::Store, "secure.prefs"},
};

// The generator puts the store's name into the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Both, PreferenceStores, testing::ValuesIn(kStores),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace

TEST_P(PreferenceStores, ValuesSurviveASaveAndAReload) {
    store().SetInt("Coins", 1250);
    store().SetInt("Negative", -7);
    store().SetFloat("Sensitivity", 0.1f);
    store().SetString("WorldName", "Mëine Welt \"1\"");
    store().SetString("Empty", "");
    ASSERT_TRUE(store().Save());
    store().Reload();
    EXPECT_EQ(store().GetInt("Coins"), 1250);
    EXPECT_EQ(store().GetInt("Negative"), -7);
    // Compared exactly: the text form must carry enough digits to give back the same float.
    EXPECT_EQ(store().GetFloat("Sensitivity"), 0.1f);
    EXPECT_EQ(store().GetString("WorldName"), "Mëine Welt \"1\"");
    EXPECT_TRUE(store().HasKey("Empty"));
    // A stored empty string is a value, so the fallback must not replace it.
    EXPECT_EQ(store().GetString("Empty", "fallback"), "");
}

TEST_P(PreferenceStores, MissingKeysAndOtherTypesGiveTheDefault) {
    store().SetInt("Coins", 5);
    EXPECT_EQ(store().GetInt("Absent", 42), 42);
    EXPECT_EQ(store().GetFloat("Coins", 1.5f), 1.5f) << "an int is not read as a float";
    EXPECT_EQ(store().GetString("Coins", "none"), "none");
    EXPECT_FALSE(store().HasKey("Absent"));
}

TEST_P(PreferenceStores, DeletesReachTheFile) {
    store().SetInt("Keep", 1);
    store().SetInt("Drop", 2);
    store().DeleteKey("Drop");
    ASSERT_TRUE(store().Save());
    // Reloading after the save makes the checks below look at the file, not at the state in
    // memory.
    store().Reload();
    EXPECT_TRUE(store().HasKey("Keep"));
    EXPECT_FALSE(store().HasKey("Drop"));

    store().DeleteAll();
    ASSERT_TRUE(store().Save());
    store().Reload();
    EXPECT_FALSE(store().HasKey("Keep"));
}

TEST_P(PreferenceStores, UnsavedChangesAreLostOnReloadButNotOnAFolderChange) {
    store().SetInt("Unsaved", 1);
    store().Reload();
    EXPECT_FALSE(store().HasKey("Unsaved"));

    store().SetInt("Level", 3);
    const std::string other = folder / "other";
    // No Save comes before this switch: the change of folder itself must write Level 3 to the old
    // folder before the new one is read.
    Storage::SetPersistentDataPath(other);
    EXPECT_FALSE(store().HasKey("Level")) << "another folder, another store";
    store().SetInt("Level", 9);
    Storage::SetPersistentDataPath(folder.path());
    EXPECT_EQ(store().GetInt("Level"), 3) << "saved when the folder changed";
    // The way back is checked as well: the 9 was never saved explicitly either, and must be found
    // again here.
    Storage::SetPersistentDataPath(other);
    EXPECT_EQ(store().GetInt("Level"), 9);
    Storage::SetPersistentDataPath(folder.path());
}

TEST_P(PreferenceStores, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The text breaks off inside a key, after a complete Coins entry. The file is rejected as a
    // whole, so even that readable entry must not show up.
    const std::string garbage = "{\"Coins\": 10, \"broken";
    TempFolder::Write(filePath(), garbage);
    LogCapture log;
    store().Reload();
    EXPECT_FALSE(store().HasKey("Coins"));
    // Exactly one error, although the damaged store is used again by later calls.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(filePath() + " is damaged"));
    EXPECT_EQ(folder.CountStartingWith(std::string(GetParam().fileName) + ".damaged-"), 1);

    store().SetInt("Coins", 3);
    ASSERT_TRUE(store().Save());
    store().Reload();
    EXPECT_EQ(store().GetInt("Coins"), 3) << "the store works again";
}

TEST_P(PreferenceStores, TheDestructorSavesUnsavedChanges) {
    const bool obscured = std::string(GetParam().name) == "obscured";
    const auto format = obscured ? PreferenceStore::Format::Obscured : PreferenceStore::Format::Plain;
    {
        PreferenceStore local("local.prefs", format, "local.key");
        // No Save follows; leaving the scope is what has to write the value, which a second store
        // then reads from the file.
        local.SetInt("Coins", 77);
    }
    PreferenceStore reread("local.prefs", format, "local.key");
    EXPECT_EQ(reread.GetInt("Coins"), 77);
}

TEST(PlainPrefs, FileIsReadableJson) {
    TempFolder folder;
    PreferenceStore store("prefs.json", PreferenceStore::Format::Plain);
    store.SetInt("Sound", 1);
    store.SetFloat("Volume", 2.0f);
    ASSERT_TRUE(store.Save());
    // The float is written as 2.0, not 2. Without the fraction it would come back as an int, and
    // GetFloat would then return its default.
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json"), "{\n\t\"Sound\": 1,\n\t\"Volume\": 2.0\n}\n");
}

TEST(ObscuredPrefs, FileShowsNoValueAndTheKeyIsPrivate) {
    TempFolder folder;
    PreferenceStore store("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
    store.SetString("Secret", "hidden-value");
    ASSERT_TRUE(store.Save());
    const std::string sealed = TempFolder::Read(folder / "secure.prefs");
    EXPECT_EQ(sealed.find("hidden-value"), std::string::npos);
    // Key names are hidden as well as values.
    EXPECT_EQ(sealed.find("Secret"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat((folder / "secure.key").c_str(), &info), 0);
    // The mask leaves just the permission bits; 0600 lets the owner read and write and gives
    // nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
}

TEST(ObscuredPrefs, TamperingOrALostKeyIsDetected) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> harm;
        // How many files each harm must move aside; each of them also logs one error, so the sum
        // is the expected error count.
        int damagedStores, damagedKeys;
    };
    // A missing key is not a damaged key: only the store, which can no longer be opened, is set
    // aside. A junk key file costs both, so that row expects two errors.
    const Case cases[] = {
        {"one flipped byte",
         [](const TempFolder& f) {
             std::string bytes = TempFolder::Read(f / "secure.prefs");
             bytes[bytes.size() / 2] ^= 0x01;
             TempFolder::Write(f / "secure.prefs", bytes);
         },
         1, 0},
        {"cut short", [](const TempFolder& f) { TempFolder::Write(f / "secure.prefs", "CXS1short"); }, 1, 0},
        {"key deleted", [](const TempFolder& f) { std::filesystem::remove(f / "secure.key"); }, 1, 0},
        {"key replaced by junk", [](const TempFolder& f) { TempFolder::Write(f / "secure.key", "junk"); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            // The inner scope ends before any harm is done, so the destructor has written both the
            // store and its key by then.
            PreferenceStore store("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
            store.SetInt("Coins", 999);
        }
        c.harm(folder);
        LogCapture log;
        PreferenceStore store("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
        EXPECT_FALSE(store.HasKey("Coins"));
        EXPECT_EQ(log.Count(LogLevel::Error), c.damagedStores + c.damagedKeys);
        EXPECT_EQ(folder.CountStartingWith("secure.prefs.damaged-"), c.damagedStores);
        EXPECT_EQ(folder.CountStartingWith("secure.key.damaged-"), c.damagedKeys);
        // Recovery has to be complete: after the loss, a new value must save and open again in
        // another store, which needs a usable key on disk.
        store.SetInt("Coins", 1);
        ASSERT_TRUE(store.Save());
        PreferenceStore reread("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
        EXPECT_EQ(reread.GetInt("Coins"), 1) << "a fresh key and store work";
    }
}

TEST(PreferenceCodec, PlainDecoderAcceptsOnlyIntsFloatsAndStrings) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The limits are those of a 32-bit int and a float: -2147483648 is accepted and one less is
    // not; 1e38 fits a float, whose maximum is about 3.4e38, and 1e39 does not. The last row holds
    // a byte that cannot occur in UTF-8.
    const Case cases[] = {
        {R"({})", true},
        {R"({"a": 1, "b": -2147483648, "c": 1.5, "d": "x", "e": 1e38})", true},
        {R"({"a": 2147483648})", false},
        {R"({"a": -2147483649})", false},
        {R"({"a": 1e39})", false},
        {R"({"a": true})", false},
        {R"({"a": null})", false},
        {R"({"a": [1]})", false},
        {R"({"a": {"b": 1}})", false},
        {R"([1, 2])", false},
        {R"("text")", false},
        {"", false},
        {"{\"a\": \"\xff\"}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto entries = PreferenceCodec::DecodePlain(c.text, error);
        EXPECT_EQ(entries.has_value(), c.valid);
        // The error text must agree with the result: filled in on a refusal, left empty on
        // success.
        EXPECT_EQ(error.empty(), c.valid);
    }
}

TEST(PreferenceCodec, EncodedStoresDecodeToTheSameEntries) {
    // Includes characters that JSON has to escape and an empty key, which is a legal name.
    const PreferenceEntries entries{{"i", 7}, {"f", 0.3f}, {"s", std::string("t\n\"q\"")}, {"", 0}};
    std::string error;
    // Comparing whole entries checks types as well as values, so an int that came back as a float
    // would fail.
    EXPECT_EQ(PreferenceCodec::DecodePlain(PreferenceCodec::EncodePlain(entries), error), entries);
    const PreferenceKey key = PreferenceCodec::NewKey();
    EXPECT_EQ(PreferenceCodec::DecodeObscured(PreferenceCodec::EncodeObscured(entries, key), key, error), entries);
    // The entries are sealed with the first key and opened with a newly made one; the result must
    // be empty, not garbled entries.
    EXPECT_EQ(PreferenceCodec::DecodeObscured(PreferenceCodec::EncodeObscured(entries, key),
                                              PreferenceCodec::NewKey(), error),
              std::nullopt)
        << "another key does not open it";
}
