/*
 * Tests the stores that keep preferences as readable JSON or as a sealed file with a separate key
 * file, and the codec beneath them. The parameterised tests run the same steps on both shared
 * stores, while the others build their own stores in a temporary folder. Values live in memory
 * until a save, a folder change or the store's destructor writes them, so most tests save and then
 * reload or reopen to prove what reached the disk. Damage tests also count the logged errors and
 * the copies set aside, since a damaged file has to be kept.
 */
#include <gtest/gtest.h>

#include <sodium.h>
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
    // A function and not a reference, so that building the static table below does not create the
    // stores before any test has set its folder.
    PreferenceStore& (*store)();
    const char* fileName;
};
// GoogleTest finds this by its name and prints the parameter with it in failures; otherwise it
// would dump the bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class PreferenceStores : public testing::TestWithParam<StoreKind> {
protected:
    // The body of a destructor runs before the members are destroyed, so both reloads happen while
    // the temporary folder still exists.
    ~PreferenceStores() override {
        // Unsaved test values must not follow the next test into its folder.
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
    }
    PreferenceStore& store() { return GetParam().store(); }
    std::string filePath() { return folder / GetParam().fileName; }

    TempFolder folder;
};

// The file names must match the ones the shared stores use, because tests write and read these
// files directly.
const StoreKind kStores[] = {
    {"plain", &PlayerPrefs::Store, "prefs.json"},
    {"obscured", &ObscuredPrefs::Store, "secure.prefs"},
};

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
    // Compared exactly, so the file has to hold enough digits of 0.1f to give back the same float.
    EXPECT_EQ(store().GetFloat("Sensitivity"), 0.1f);
    EXPECT_EQ(store().GetString("WorldName"), "Mëine Welt \"1\"");
    EXPECT_TRUE(store().HasKey("Empty"));
    // An empty string is a stored value and not a missing key, so the fallback must not be used.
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
    // Reload drops what is in memory and reads the file again; Unsaved was never written, so it is
    // gone.
    store().Reload();
    EXPECT_FALSE(store().HasKey("Unsaved"));

    store().SetInt("Level", 3);
    const std::string other = folder / "other";
    // Changing the path makes the store write Level 3 to the old folder before it turns to the new
    // one. The change back does the same with Level 9, and so each folder keeps its own value.
    Storage::SetPersistentDataPath(other);
    EXPECT_FALSE(store().HasKey("Level")) << "another folder, another store";
    store().SetInt("Level", 9);
    Storage::SetPersistentDataPath(folder.path());
    EXPECT_EQ(store().GetInt("Level"), 3) << "saved when the folder changed";
    Storage::SetPersistentDataPath(other);
    EXPECT_EQ(store().GetInt("Level"), 9);
    Storage::SetPersistentDataPath(folder.path());
}

TEST_P(PreferenceStores, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The text breaks off inside a key. Coins could be read from it, but a file that does not
    // parse as a whole gives no values at all.
    const std::string garbage = "{\"Coins\": 10, \"broken";
    TempFolder::Write(filePath(), garbage);
    LogCapture log;
    store().Reload();
    EXPECT_FALSE(store().HasKey("Coins"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(filePath() + " is damaged"));
    EXPECT_EQ(folder.CountStartingWith(std::string(GetParam().fileName) + ".damaged-"), 1);

    store().SetInt("Coins", 3);
    ASSERT_TRUE(store().Save());
    store().Reload();
    EXPECT_EQ(store().GetInt("Coins"), 3) << "the store works again";
}

// The store's file holding `text` as it is: sealed with the store's own key when it is obscured
// (the encoder would never write a bad value).
void WriteStoreText(const StoreKind& kind, const TempFolder& folder, const std::string& text) {
    if (kind.fileName == std::string("prefs.json")) {
        TempFolder::Write(folder / kind.fileName, text);
        return;
    }
    // The key file must exist already, so the caller has to save an obscured store once before it
    // calls this.
    const std::string key = TempFolder::Read(folder / "secure.key");
    // A failed ASSERT leaves only this function, which must return void for it to compile; the
    // calling test carries on.
    ASSERT_EQ(key.size(), crypto_secretbox_KEYBYTES);
    // The layout is a 4-byte mark, a 24-byte nonce, a 16-byte authentication tag and then the
    // encrypted text, which is as long as the plain one. A text of 10 bytes thus makes a file of
    // 54.
    std::string sealed = "CXS1" + std::string(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + 4);
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    // Writes the tag followed by the encrypted text straight after the nonce, filling the rest of
    // the string exactly.
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                          nonce, reinterpret_cast<const unsigned char*>(key.data()));
    TempFolder::Write(folder / kind.fileName, sealed);
}

TEST_P(PreferenceStores, OneBadValueReadsAsItsDefaultAndTheRestIsKept) {
    store().SetInt("Coins", 1);
    ASSERT_TRUE(store().Save());  // an obscured store makes its key
    const std::string copies = std::string(GetParam().fileName) + ".damaged-";
    // The first number is above the largest 64-bit integer, 9223372036854775807, and 1e308 fits a
    // double but not a float. The others are valid JSON of types a preference cannot have.
    const char* badValues[] = {"9300000000000000000", "null", "[1, 2]", "{\"day\": 3}", "1e308", "true"};
    for (const char* bad : badValues) {
        SCOPED_TRACE(bad);
        // Removes the copy left by the previous value, so that the count of 1 below speaks for
        // this round alone.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with(copies)) std::filesystem::remove(entry.path());
        WriteStoreText(GetParam(), folder, std::string(R"({"Coins": 90, "Sensitivity": 0.5, "Bought_7": "yes", "Daily": )") + bad + "}");
        const std::string before = TempFolder::Read(filePath());
        LogCapture log;
        store().Reload();
        // The default of 250 differs from the stored 90, so a value that was lost could not pass
        // unnoticed.
        EXPECT_EQ(store().GetInt("Coins", 250), 90);
        EXPECT_FLOAT_EQ(store().GetFloat("Sensitivity", 1.0f), 0.5f);
        EXPECT_EQ(store().GetString("Bought_7"), "yes");
        EXPECT_FALSE(store().HasKey("Daily"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Preference \"Daily\" in " + filePath() + " is not an int, a float or a string that fits"));
        ASSERT_EQ(folder.CountStartingWith(copies), 1);
        // Saving a change rewrites the store's file, which shows that the copy is a separate file
        // and keeps the old bytes.
        store().SetInt("Coins", 91);
        ASSERT_TRUE(store().Save());
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with(copies)) {
                EXPECT_EQ(TempFolder::Read(entry.path().string()), before) << "the copy keeps the file as it was";
            }
    }
}

TEST_P(PreferenceStores, TheDestructorSavesUnsavedChanges) {
    const bool obscured = std::string(GetParam().name) == "obscured";
    const auto format = obscured ? PreferenceStore::Format::Obscured : PreferenceStore::Format::Plain;
    {
        // No Save is called in this block, so the value can reach the file only through the
        // destructor.
        PreferenceStore local("local.prefs", format, "local.key");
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
    // The float is written as 2.0 and not 2, because a number without a fraction would come back
    // as an int, and an int is not read as a float.
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json"), "{\n\t\"Sound\": 1,\n\t\"Volume\": 2.0\n}\n");
}

TEST(ObscuredPrefs, FileShowsNoValueAndTheKeyIsPrivate) {
    TempFolder folder;
    PreferenceStore store("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
    store.SetString("Secret", "hidden-value");
    ASSERT_TRUE(store.Save());
    const std::string sealed = TempFolder::Read(folder / "secure.prefs");
    EXPECT_EQ(sealed.find("hidden-value"), std::string::npos);
    // The names of the keys must be hidden as well as their values.
    EXPECT_EQ(sealed.find("Secret"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat((folder / "secure.key").c_str(), &info), 0);
    // The mask strips the file type bits; 0600 lets the owner alone read and write the key.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
}

TEST(ObscuredPrefs, TamperingOrALostKeyIsDetected) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> harm;
        int damagedStores, damagedKeys;
    };
    // Any harm to the store or its key makes the sealed file unreadable, so the store is set aside
    // in every row. A deleted key leaves no key file to keep, so it counts 0, while a junk key is
    // set aside too and gives two errors.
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
            // The store's destructor writes the file and the key at the end of the block, before
            // the harm is done.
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
        store.SetInt("Coins", 1);
        ASSERT_TRUE(store.Save());
        PreferenceStore reread("secure.prefs", PreferenceStore::Format::Obscured, "secure.key");
        EXPECT_EQ(reread.GetInt("Coins"), 1) << "a fresh key and store work";
    }
}

TEST(PreferenceCodec, PlainDecoderKeepsIntsFloatsAndStringsAndLeavesOutTheRest) {
    struct Case {
        // valid tells whether the text is a JSON object at all. Single values that do not fit
        // leave it true and are listed in rejected.
        const char* text;
        bool valid;
        std::vector<std::string> rejected;
        size_t kept;
    };
    // Whole numbers must fit 32 bits: -2147483648 is kept and 2147483648 is rejected. The way a
    // number is written decides its type: 9.3e18 is a float and fits, but the same amount written
    // out in digits is an integer and does not. 1e39 is beyond the largest float, about 3.4e38.
    // The byte 0xff is not valid UTF-8, which fails the whole text.
    const Case cases[] = {
        {R"({})", true, {}, 0},
        {R"({"a": 1, "b": -2147483648, "c": 1.5, "d": "x", "e": 1e38})", true, {}, 5},
        {R"({"a": 2147483648, "k": 1})", true, {"a"}, 1},
        {R"({"a": -2147483649})", true, {"a"}, 0},
        {R"({"a": 1e39, "b": 9.3e18, "c": 2})", true, {"a"}, 2},
        {R"({"a": 9300000000000000000})", true, {"a"}, 0},
        {R"({"a": true})", true, {"a"}, 0},
        {R"({"a": null, "b": [1], "c": {"d": 1}, "e": "kept"})", true, {"a", "b", "c"}, 1},
        {R"([1, 2])", false, {}, 0},
        {R"("text")", false, {}, 0},
        {"", false, {}, 0},
        {"{\"a\": \"\xff\"}", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        std::vector<std::string> rejected;
        const auto entries = PreferenceCodec::DecodePlain(c.text, error, &rejected);
        EXPECT_EQ(entries.has_value(), c.valid);
        EXPECT_EQ(error.empty(), c.valid);
        EXPECT_EQ(rejected, c.rejected);
        if (entries) {
            EXPECT_EQ(entries->size(), c.kept);
        }
    }
}

TEST(PreferenceCodec, EncodedStoresDecodeToTheSameEntries) {
    // Covers the awkward entries: a string with a line break and quotes, which need escaping, and
    // an empty key name.
    const PreferenceEntries entries{{"i", 7}, {"f", 0.3f}, {"s", std::string("t\n\"q\"")}, {"", 0}};
    std::string error;
    EXPECT_EQ(PreferenceCodec::DecodePlain(PreferenceCodec::EncodePlain(entries), error), entries);
    const PreferenceKey key = PreferenceCodec::NewKey();
    EXPECT_EQ(PreferenceCodec::DecodeObscured(PreferenceCodec::EncodeObscured(entries, key), key, error), entries);
    EXPECT_EQ(PreferenceCodec::DecodeObscured(PreferenceCodec::EncodeObscured(entries, key),
                                              PreferenceCodec::NewKey(), error),
              std::nullopt)
        << "another key does not open it";
}
