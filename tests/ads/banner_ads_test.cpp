/*
 * Exercises the banner feature from its text parsers up to whole app runs that download from a
 * real local server. The server-backed tests write a version text, a catalogue and pictures into a
 * folder, start a server over it, run the app headlessly against its address and then check the
 * shared banner data, the stored version and the cache. Stored version, cache and start count
 * carry over from one run to the next inside a test, so the order of runs matters there. The later
 * tests need no server: they set the shared data by hand or call the static rules directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ContentServerProcess.h"
#include "ads/BannerAds.h"
#include "ads/BannerAdsData.h"
#include "ads/BannerCatalogue.h"
#include "platform/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/net/ContentServer.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/render/Texture.h"
#include "platform/services/UrlOpenerHeadless.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "state/PreferenceKeys.h"

using namespace Cubrix;
namespace fs = std::filesystem;

namespace {

std::string Picture() { return Testing::TempFolder::Read(CUBRIX_ASSET_DIR "/house-ads/HouseAd_1.png"); }

// A banner folder on a real local content server; each test run is one app run on the same device.
class BannerServerTest : public ::testing::Test {
protected:
    // Members initialise in declaration order and the two paths below are built from this folder,
    // so it has to stay first.
    Testing::TempFolder device;
    std::string root = device / "server";
    std::string banners = root + "/Tarnwell/Banners";

    // Empties the whole server folder before writing, so nothing from an earlier call can still be
    // served. Each listed picture gets the same valid bytes; a test that needs other bytes writes
    // them itself after this call. It may be called while a server is already running over the
    // folder.
    void Serve(const std::string& version, const std::string& data, const std::vector<std::string>& pictures) {
        fs::remove_all(root);
        fs::create_directories(banners);
        Testing::TempFolder::Write(banners + "/BannerVersion", version);
        Testing::TempFolder::Write(banners + "/Data.dt", data);
        for (const std::string& path : pictures) {
            fs::create_directories(fs::path(banners + path).parent_path());
            Testing::TempFolder::Write(banners + path, Picture());
        }
    }

    // One run of the app: loads the banner data from `base` and returns the loaded instance's state.
    struct Run {
        bool initialised = false;
        bool switchedOff = false;
        int failedLoads = 0;
        // One entry per game in catalogue order, holding how many pictures its list has; a game
        // without pictures gives 0 rather than being left out.
        std::vector<size_t> pictures;
        int gameStarted = 0;
    };
    // Nothing here starts the load by hand: adding the component and stepping frames is enough.
    // The wait ends when the data is ready, banners are switched off or a load has failed. After
    // ten seconds it ends anyway, with all three still unset, so a stuck load shows up as a failed
    // expectation in the caller instead of a hang.
    Run LoadOnce(const std::string& base) {
        HeadlessRunner runner;
        // Desktop backends let requests reach the local server. Without them the headless client
        // would answer such addresses as unreachable, as the retry test relies on.
        Services network(&runner.runtime(), ServiceBackends::Desktop);
        ContentServer::SetForThisRun(base);
        BannerAdsData& data = BannerAdsData::Instance();
        auto& loader = GameObject::Create("loader").AddComponent<BannerAds>();
        loader.m_panelBaner = &GameObject::Create("panel");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!data.m_isInitialized && !data.m_cannotShowBanner && data.m_failedLoads == 0 &&
               std::chrono::steady_clock::now() < end) {
            // Zero-length frames move the load on without adding game time, while the short sleep
            // gives the server process real time to answer.
            runner.Step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The state is copied into plain values, so the caller can compare runs after this runner
        // and its objects are gone.
        Run run{data.m_isInitialized, data.m_cannotShowBanner, data.m_failedLoads, {}, data.m_gameStarted};
        for (const auto& list : data.m_listScreenSrcs) run.pictures.push_back(list.size());
        ContentServer::SetForThisRun("");
        return run;
    }
};

// Three runs share one device folder: a first download, a run served from the cache, and a run
// that finds the cache damaged.
TEST_F(BannerServerTest, DownloadsCachesAndKeepsOneListPerGame) {
    // Folders are numbered by place in the catalogue, starting at 1. The second game has no
    // banners, yet the third still reads from Game_03.
    Serve("y,1.5", R"({"MyData":[{"bannerCount":2,"link":"https://a.test"},{"bannerCount":0,"link":""},{"bannerCount":1,"link":"https://c.test"}]})",
          {"/Game_01/Banner_01.png", "/Game_01/Banner_02.png", "/Game_03/Banner_01.png"});
    Testing::ContentServerProcess server(root);
    ASSERT_FALSE(server.base().empty()) << "the content server did not start";

    const Run first = LoadOnce(server.base());
    ASSERT_TRUE(first.initialised);
    // The empty middle list must stay, because the game index also selects the link.
    EXPECT_EQ(first.pictures, (std::vector<size_t>{2, 0, 1}));
    EXPECT_EQ(first.gameStarted, 1);
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::BannerVersion), "1.5");
    EXPECT_TRUE(fs::exists(BannerAdsData::CacheFolder() + "/Game_03/Banner_01.png"));
    EXPECT_EQ(BannerAdsData::CacheFolder(), Storage::PersistentDataPath() + "/Holtvar/Banner_Content");

    // Same version on the server: nothing but the version is fetched, the cache serves the pictures.
    Serve("y,1.5", "not a catalogue", {});
    // The served catalogue is now unreadable and the pictures are gone, so this run can only
    // succeed if it asks for neither.
    const Run second = LoadOnce(server.base());
    ASSERT_TRUE(second.initialised);
    EXPECT_EQ(second.pictures, (std::vector<size_t>{2, 0, 1}));
    EXPECT_EQ(second.gameStarted, 2);

    // A damaged cached picture starts over: version reset, nothing usable this run.
    Testing::TempFolder::Write(BannerAdsData::CacheFolder() + "/Game_01/Banner_02.png", "not a picture");
    const Run damaged = LoadOnce(server.base());
    EXPECT_FALSE(damaged.initialised);
    EXPECT_EQ(damaged.failedLoads, 1);
    // The reset value differs from the served 1.5, so the cache no longer counts as current.
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::BannerVersion), "0.0");
}

TEST_F(BannerServerTest, DamagedDownloadedPictureResetsTheVersion) {
    // No pictures are passed because this helper writes only valid ones; the broken file is added
    // just below.
    Serve("y,2", R"({"MyData":[{"bannerCount":1,"link":"https://a.test"}]})", {});
    fs::create_directories(banners + "/Game_01");
    Testing::TempFolder::Write(banners + "/Game_01/Banner_01.png", "\x89PNG broken");
    Testing::ContentServerProcess server(root);
    ASSERT_FALSE(server.base().empty());
    const Run run = LoadOnce(server.base());
    EXPECT_FALSE(run.initialised);
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::BannerVersion), "0.0");
}

TEST_F(BannerServerTest, VersionTextSwitchesBannersOff) {
    // The server starts before the folder has any content; each later call rebuilds the folder
    // underneath it.
    Testing::ContentServerProcess server(root);
    ASSERT_FALSE(server.base().empty());
    // In turn: the switch says no, there is one part too many, the version is missing, and the
    // switch is a word instead of a single letter. Each must switch banners off, which is a
    // different outcome from a failed load.
    for (const char* version : {"n,1.0", "y,1.0,3", "Y", "yes,1.0"}) {
        Serve(version, R"({"MyData":[]})", {});
        EXPECT_TRUE(LoadOnce(server.base()).switchedOff) << version;
    }
    Serve("Y,1.0", R"({"MyData":[]})", {});
    // A capital letter is accepted too, and an empty catalogue still counts as loaded.
    EXPECT_TRUE(LoadOnce(server.base()).initialised);
}

// A picture that declares `width` x `height` in its header but carries almost no pixels: what a
// hostile server sends to make a phone decode gigabytes.
std::string DeclaredSizePicture(uint32_t width, uint32_t height) {
    // Lays out a PNG chunk: big-endian length, type, data, then four bytes where the CRC belongs,
    // left at zero. The length covers the data only, so the 13-byte header chunk starts with 00 00
    // 00 0D.
    auto chunk = [](const std::string& type, const std::string& data) {
        const uint32_t length = static_cast<uint32_t>(data.size());
        std::string bytes{static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                          static_cast<char>(length)};
        return bytes + type + data + std::string(4, '\0');
    };
    auto bigEndian = [](uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                           static_cast<char>(value)};
    };
    // The explicit length keeps the zero bytes, which would otherwise end the string early. The
    // same holds for the pixel data below.
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", std::string("\x78\x9c\x03\x00", 4)) +
           chunk("IEND", "");
}

std::string SquarePicture(int side) {
    Testing::TempFolder folder;
    const std::string path = folder / "square.png";
    // The cast comes first so the multiplication is done in size_t. A side of 2048 gives 2048 x
    // 2048 x 4 bytes, which is 16 MiB before encoding.
    Texture::FromRGBA(side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 77))->SavePNG(path);
    return Testing::TempFolder::Read(path);
}

// One run that stays open: loads start by hand and are stepped until they end.
struct OpenRun {
    // Has to be declared before the services, which take a pointer to its runtime; destruction
    // then runs in the reverse order.
    HeadlessRunner runner;
    Services network{&runner.runtime(), ServiceBackends::Desktop};
    BannerAdsData& data = BannerAdsData::Instance();
    GameObject& loader = GameObject::Create("loader");

    explicit OpenRun(const std::string& base) { ContentServer::SetForThisRun(base); }
    ~OpenRun() { ContentServer::SetForThisRun(""); }

    // The failure count adds up over the run, so the wait compares it with the value from before
    // this load. A second load after one failure starts at 1 and ends when the count reaches 2.
    void Load() {
        const int failures = data.m_failedLoads;
        loader.AddComponent<BannerAds>().StartCoroutine(data.IE_GetData());
        StepUntil([&] { return data.m_isInitialized || data.m_failedLoads > failures; });
    }
    // Returns in silence when twenty seconds pass without the condition holding, so callers have
    // to check the state themselves afterwards.
    void StepUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runner.Step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(BannerServerTest, RefusedPicturesAreLoggedOnceAndNotFetchedAgainThisRun) {
    // The first picture is valid, so the second alone makes the load fail.
    Serve("y,3", R"({"MyData":[{"bannerCount":2,"link":"https://a.test"}]})", {"/Game_01/Banner_01.png"});
    Testing::TempFolder::Write(banners + "/Game_01/Banner_02.png", DeclaredSizePicture(8192, 8192));
    Testing::ContentServerProcess server(root);
    ASSERT_FALSE(server.base().empty());
    LogCapture log;
    OpenRun run(server.base());
    run.Load();
    EXPECT_FALSE(run.data.m_isInitialized);
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::BannerVersion), "0.0");
    const std::string refusal = "Banner picture /Game_01/Banner_02.png refused: its size 8192x8192 passes 2048x2048";
    EXPECT_TRUE(log.Contains(refusal));

    // The server mends the picture, but this run does not ask for it again.
    Testing::TempFolder::Write(banners + "/Game_01/Banner_02.png", Picture());
    // The served file is valid by now, so this second failure can only come from the refusal
    // remembered from the first load.
    run.Load();
    EXPECT_FALSE(run.data.m_isInitialized);
    EXPECT_EQ(run.data.m_failedLoads, 2);
    int refusals = 0;
    // Counts across both loads; a second warning for the same picture would make it 2.
    for (const std::string& line : log.texts(LogLevel::Warning)) refusals += line.starts_with(refusal);
    EXPECT_EQ(refusals, 1);
}

TEST_F(BannerServerTest, HostilePicturesAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // One side past the limit is enough: 2049x16 is only 32,784 pixels, far fewer than the
    // 4,194,304 of an allowed 2048x2048 picture. The second case checks only that a refusal is
    // logged, not its wording.
    const Case cases[] = {
        {"a side past the limit", DeclaredSizePicture(2049, 16), "its size 2049x16 passes 2048x2048"},
        {"the largest side a PNG may declare", DeclaredSizePicture(0x7FFFFFFF, 1), "refused"},
        {"a JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, 'j'), "it is not a PNG picture"},
        {"an empty body", "", "it is empty"},
    };
    for (const Case& test : cases) {
        Serve("y,4", R"({"MyData":[{"bannerCount":1,"link":"https://a.test"}]})", {});
        fs::create_directories(banners + "/Game_01");
        Testing::TempFolder::Write(banners + "/Game_01/Banner_01.png", test.bytes);
        Testing::ContentServerProcess server(root);
        ASSERT_FALSE(server.base().empty());
        LogCapture log;
        OpenRun run(server.base());
        run.Load();
        EXPECT_FALSE(run.data.m_isInitialized) << test.what;
        EXPECT_TRUE(log.Contains(test.reason)) << test.what;
        // A count of zero shows that the refusal came from the bytes as received, with no decoded
        // picture kept.
        EXPECT_EQ(run.data.DecodedBytes(), 0u) << test.what;
    }
}

TEST_F(BannerServerTest, DecodedPicturesStayWithinTheBudgetAndComeBackWhenShown) {
    constexpr int kPictures = 6;  // 16 MiB each decoded: more than the budget holds
    Serve("y,5", R"({"MyData":[{"bannerCount":6,"link":"https://a.test"}]})", {});
    fs::create_directories(banners + "/Game_01");
    // Encoded once and written six times, at the largest side still accepted, so the size check
    // passes and only the memory budget is under test.
    const std::string square = SquarePicture(BannerAdsData::kLargestSide);
    for (int banner = 0; banner < kPictures; ++banner)
        Testing::TempFolder::Write(banners + BannerCatalogue::PicturePath(0, banner), square);
    Testing::ContentServerProcess server(root);
    ASSERT_FALSE(server.base().empty());
    OpenRun run(server.base());
    run.Load();
    ASSERT_TRUE(run.data.m_isInitialized);
    // Dropping a decoded texture must not remove its sprite: all six entries stay, so banner
    // indexes keep their meaning.
    ASSERT_EQ(run.data.m_listScreenSrcs.at(0).size(), static_cast<size_t>(kPictures));
    EXPECT_LE(run.data.DecodedBytes(), BannerAdsData::kDecodedBudget);
    const auto& pictures = run.data.m_listScreenSrcs[0];
    EXPECT_FALSE(pictures.front()->texture) << "the first loaded is the first dropped";
    EXPECT_TRUE(pictures.back()->texture);

    // Every banner shown has its picture, decoded again when it was dropped.
    auto& panel = run.loader.AddComponent<BannerAds>();
    panel.m_panelBaner = &GameObject::Create("panel");
    panel.m_screen = &GameObject::Create("screen").AddComponent<Image>();
    // Eight shows outnumber the six pictures.
    for (int show = 0; show < 8; ++show) {
        // Hiding the panel first makes its next activation a signal that this show is complete,
        // even if the picture had to be decoded again over several frames.
        panel.m_panelBaner->SetActive(false);
        panel.ShowBanner();
        run.StepUntil([&] { return panel.m_panelBaner->activeSelf(); });
        // Stops the test here when there is no sprite, since the next line reads through it.
        ASSERT_TRUE(panel.m_screen->sprite) << show;
        EXPECT_TRUE(panel.m_screen->sprite->texture) << show;
        EXPECT_LE(run.data.DecodedBytes(), BannerAdsData::kDecodedBudget) << show;
    }
}

TEST_F(BannerServerTest, ARunLoadsNoMorePicturesThanItCanShow) {
    std::vector<std::string> paths;
    for (int game = 0; game < 2; ++game)
        for (int banner = 0; banner < 12; ++banner) paths.push_back(BannerCatalogue::PicturePath(game, banner));
    // All 24 listed pictures exist on the server, so a shorter result can only come from the
    // limit.
    Serve("y,6", R"({"MyData":[{"bannerCount":12,"link":"https://a.test"},{"bannerCount":12,"link":"https://b.test"}]})", paths);
    Testing::ContentServerProcess server(root);
    ASSERT_FALSE(server.base().empty());
    LogCapture log;
    const Run run = LoadOnce(server.base());
    ASSERT_TRUE(run.initialised);
    // The limit of 16 is used up in catalogue order: the first game takes 12 and the second gets
    // the remaining 4.
    EXPECT_EQ(run.pictures, (std::vector<size_t>{12, BannerAdsData::kMaxPictures - 12}));
    EXPECT_TRUE(log.Contains("The banner catalogue lists 24 pictures; only the first 16 are loaded."));
}

TEST(BannerAdsData, FailingDownloadsRetryWithGrowingWaitsAndGiveUp) {
    Testing::TempFolder device;
    HeadlessRunner runner;
    BannerAdsData& data = BannerAdsData::Instance();
    GameObject::Create("banners").AddComponent<BannerAds>();
    // The headless client answers every unscripted address as unreachable.
    ContentServer::SetForThisRun("http://content.test");
    // 400 frames of half a second make 200 seconds of game time, in which all the tries and the
    // waits between them have to fit.
    runner.RunFrames(400, 0.5f);
    ContentServer::SetForThisRun("");
    EXPECT_EQ(data.m_failedLoads, BannerAdsData::kMaxFailedLoads);
    // The wait starts at 3 seconds and doubles with each failure: 3, 6, 12, 24, 48. The sixth
    // would be 96 and is held at 60, as is every later one listed here.
    const std::pair<int, float> waits[] = {{1, 3.0f}, {2, 6.0f}, {3, 12.0f}, {5, 48.0f}, {6, 60.0f}, {20, 60.0f}};
    for (const auto& [failures, seconds] : waits) EXPECT_FLOAT_EQ(BannerAdsData::RetryDelay(failures), seconds) << failures;
}

TEST(BannerAdsData, PlayOpensOnlyLinksTheLinkOpenerAllows) {
    Testing::TempFolder device;
    HeadlessRunner runner;
    // The cast to a reference throws if another link opener is in place, so the test cannot go on
    // with the wrong one.
    auto& links = dynamic_cast<UrlOpenerHeadless&>(Services::Links());
    BannerAdsData& data = BannerAdsData::Instance();
    data.m_bannerData.MyData = {{1, "https://store.test/game"}, {1, "javascript:alert(1)"}, {1, "  "}};
    auto& panel = GameObject::Create("banners").AddComponent<BannerAds>();
    // Covers a web link, a script link, a blank link and -1, the index that stands for no game.
    // Only the first may reach the opener.
    for (int game : {0, 1, 2, -1}) {
        panel.m_currentGameID = game;
        panel.OnClickPlay();
    }
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://store.test/game"});
}

TEST(BannerAdsData, RandomBannerSkipsGamesWithoutPictures) {
    Testing::TempFolder device;
    HeadlessRunner runner;
    BannerAdsData& data = BannerAdsData::Instance();
    // Both start at 0, a valid index, so the check for -1 proves that the call itself overwrites
    // the game when there is nothing to show.
    int game = 0, banner = 0;
    EXPECT_EQ(data.GetRndBanner(game, banner), nullptr);
    EXPECT_EQ(game, -1);
    data.m_isInitialized = true;
    // Only the middle game has a picture, so every draw must give game 1, banner 0.
    data.m_listScreenSrcs = {{}, {std::make_shared<Sprite>()}, {}};
    // Repeated because the draw is random: a version picking evenly among all three games would
    // soon land on an empty one.
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(data.GetRndBanner(game, banner), nullptr);
        EXPECT_EQ(game, 1);
        EXPECT_EQ(banner, 0);
    }
}

TEST(BannerCatalogueRules, ShowLimitsAndGameFolders) {
    // The pairs sit on both sides of each limit: 5 is refused and 6 allowed for the first
    // argument, 4 allowed and 5 refused for the second.
    EXPECT_FALSE(BannerAds::MayShow(5, 0)) << "no banner in the first six runs";
    EXPECT_TRUE(BannerAds::MayShow(6, 0));
    EXPECT_TRUE(BannerAds::MayShow(6, 4));
    EXPECT_FALSE(BannerAds::MayShow(6, 5)) << "five banners a run at most";
    // Indexes count from 0 while folder and file names count from 1, padded to two digits.
    EXPECT_EQ(BannerCatalogue::PicturePath(9, 0), "/Game_10/Banner_01.png");
    EXPECT_EQ(BannerCatalogue::PicturePath(8, 10), "/Game_09/Banner_11.png");
    EXPECT_EQ(BannerCatalogue::FormatVersion(1.5f), "1.5");
    EXPECT_EQ(BannerCatalogue::FormatVersion(2.0f), "2");
}

TEST(BannerCatalogueRules, RefusesCataloguesPastTheirLimits) {
    // Each of the hundred entries is valid by itself, so only their number can cause the refusal.
    std::string hundred = R"({"MyData":[)";
    for (int i = 0; i < 100; ++i) hundred += std::string(i ? "," : "") + R"({"bannerCount":1,"link":""})";
    hundred += "]}";
    // Goes from the outside in: the root must be an object, MyData a list, each entry an object,
    // the count a whole number from 0 to 99 and the link a string.
    const char* refused[] = {"", "[]", "{}", R"({"MyData":{}})", R"({"MyData":[1]})", R"({"MyData":[{"bannerCount":100}]})",
                             R"({"MyData":[{"bannerCount":-1}]})", R"({"MyData":[{"bannerCount":"2"}]})",
                             R"({"MyData":[{"bannerCount":1.5}]})", R"({"MyData":[{"link":7}]})"};
    for (const char* text : refused) EXPECT_FALSE(BannerCatalogue::ParseData(text)) << text;
    EXPECT_FALSE(BannerCatalogue::ParseData(hundred));
    EXPECT_FALSE(BannerCatalogue::ParseData(R"({"MyData":[{"link":")" + std::string(3000, 'a') + R"("}]})"));
    // The accepted side of the same limits: a count of 99 passes, and an entry with no fields at
    // all is still kept.
    const auto parsed = BannerCatalogue::ParseData(R"({"MyData":[{"bannerCount":99,"link":"https://x.test"},{}]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->MyData.size(), 2u);
    EXPECT_EQ(parsed->MyData[0].bannerCount, 99);

    EXPECT_EQ(BannerCatalogue::ParseVersion("y,1.25").state, BannerSwitch::State::On);
    EXPECT_FLOAT_EQ(BannerCatalogue::ParseVersion("y,1.25").version, 1.25f);
    // A decimal comma is not read as 1.25; it makes a third part, which switches banners off.
    EXPECT_EQ(BannerCatalogue::ParseVersion("y,1,25").state, BannerSwitch::State::Off);
    EXPECT_EQ(BannerCatalogue::ParseVersion("y,abc").state, BannerSwitch::State::Unreadable);
    // A hundred digits lie far beyond the range of a float. The switch itself is readable here, so
    // the answer is an unreadable version rather than banners off.
    EXPECT_EQ(BannerCatalogue::ParseVersion("y," + std::string(100, '1')).state, BannerSwitch::State::Unreadable);
}

}  // namespace
