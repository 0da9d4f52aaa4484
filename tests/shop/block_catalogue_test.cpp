// The block catalogue: which downloaded rows may stand in for the shipped catalogue, the price and
// icon look-ups, a catalogue kept from an earlier run, and the catalogue fetched from a real local
// content server (a sound one, one cut short, one naming a block the game does not offer).
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "ContentServerProcess.h"
#include "ShopTestScene.h"
#include "platform/core/Log.h"
#include "platform/net/ContentServer.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/services/Services.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {
namespace {

// Checks when a block catalogue from outside may replace the shipped one, at three levels. The
// text is first parsed and judged directly through CatalogueFault, then placed in the preferences
// as an earlier download, then served by a local content server and fetched. A row is block,
// price, tab, and one bad row refuses the whole text. The stored text or the server address has to
// be in place before StartShop, since the loader picks it up from there on. The result is read
// from the shop's buttons and the loader's prices.
struct FaultCase {
    const char* name;
    const char* text;
    const char* fault;  // a piece of the reported fault; empty: the catalogue is sound
};

class CatalogueRows : public Testing::ShopTestScene, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CatalogueRows, OnlyASoundCatalogueMayReplaceTheShippedOne) {
    StartShop();
    const std::string fault = BlockLoader::m_instance->CatalogueFault(BlockCatalogueText::Parse(GetParam().text), 7);
    // The sound case needs an exact comparison: searching for an empty string succeeds in any
    // text, so the find below would accept every fault.
    if (std::string(GetParam().fault).empty()) EXPECT_EQ(fault, "");
    else EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

// The sound row set also mixes "\n" and "\r\n" line ends. A block listed twice is refused even
// when the tabs differ. In the last case the reported row must show control bytes as "\x1b" and a
// backslash doubled, so raw bytes never reach the message. The case names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueRows,
    ::testing::Values(FaultCase{"Valid", "25,0,0\n3,50,0\r\n7,0,1\n", ""},
                      FaultCase{"TwoFields", "25,0,0\n3,50\n", "not three integers"},
                      FaultCase{"ALetter", "25,x,0\n", "not three integers"},
                      FaultCase{"UnknownTab", "25,0,7\n", "tab 7"},
                      FaultCase{"NegativeTab", "25,0,-1\n", "tab -1"},
                      FaultCase{"DuplicateId", "25,0,0\n25,0,1\n", "twice"},
                      FaultCase{"PriceBelowZero", "3,-5,0\n", "below zero"},
                      FaultCase{"UnknownBlock", "25,0,0\n9999,0,0\n", "9999"},
                      FaultCase{"BlockWithoutIcon", "816,0,0\n", "816"},
                      FaultCase{"Air", "0,0,0\n", "block 0"},
                      FaultCase{"Empty", "", "no rows"},
                      FaultCase{"ControlBytes", "25,0,0\n\x1b[2J\\\x7f\xff\n", "row \"\\x1b[2J\\\\\\x7f\\xff\" is not three integers"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class Catalogue : public Testing::ShopTestScene {};

TEST_F(Catalogue, PriceAndIconComeFromTheFirstRowOfABlock) {
    StartShop();
    const BlockLoader& loader = *BlockLoader::m_instance;
    EXPECT_EQ(loader.GetBlockPrice(3), 50);
    EXPECT_EQ(loader.GetBlockPrice(25), 0);
    // An unknown block costs 0, just like the free block 25, so a price of zero does not prove
    // that the block is in the catalogue.
    EXPECT_EQ(loader.GetBlockPrice(9999), 0);
    Image& icon = GameObject::Create("Icon").AddComponent<Image>();
    // The unknown block has to come first: the image is still without a sprite here, which is what
    // makes "unchanged" visible as a null sprite.
    loader.GetBlockIcon(icon, 9999);
    EXPECT_EQ(icon.sprite, nullptr) << "no row leaves the image unchanged";
    loader.GetBlockIcon(icon, 3);
    EXPECT_NE(icon.sprite, nullptr);
    EXPECT_TRUE(icon.preserveAspect);
}

struct StoredCase {
    const char* name;
    const char* stored;
    bool used;
};

class StoredCatalogue : public Testing::ShopTestScene, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredCatalogue, AnEarlierDownloadIsUsedWhileItStillFits) {
    // Written before StartShop, because the loader decides between stored and shipped rows while
    // the shop starts.
    ObscuredPrefs::SetString(PreferenceKeys::BlockData, GetParam().stored);
    StartShop();
    // The shipped rows have block 25 on tab 0 and block 3 at price 50; the stored ones have no
    // block 25 and put block 3 on tab 1 at 75. The three checks therefore tell which catalogue is
    // in use, the second one by a button that must be missing.
    EXPECT_EQ(BlockButton(1, 3) != nullptr, GetParam().used);
    EXPECT_EQ(BlockButton(0, 25) == nullptr, GetParam().used);
    EXPECT_EQ(BlockLoader::m_instance->GetBlockPrice(3), GetParam().used ? 75 : 50);
}

// The refused cases differ from the sound one by one extra row or one changed tab, so the good
// rows beside it must be dropped as well.
INSTANTIATE_TEST_SUITE_P(Cases, StoredCatalogue,
                         ::testing::Values(StoredCase{"Sound", "1,0,0\n3,75,1\n", true},
                                           StoredCase{"BlockNoLongerOffered", "1,0,0\n3,75,1\n816,0,0\n", false},
                                           StoredCase{"TabNoLongerThere", "1,0,0\n3,75,9\n", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct DownloadCase {
    const char* name;
    const char* served;
    bool used;
};

class DownloadedCatalogue : public Testing::ShopTestScene, public ::testing::WithParamInterface<DownloadCase> {
protected:
    void TearDown() override {
        // The address is static state that outlives the fixture; left set, it would send later
        // tests to a server that has already stopped.
        ContentServer::SetForThisRun("");
        Testing::ShopTestScene::TearDown();
    }
};

TEST_P(DownloadedCatalogue, ReplacesTheShippedOneOnlyWhenSound) {
    const std::string root = folder / "served";
    std::filesystem::create_directories(root + "/Tarnwell");
    // The loader asks the server for this path, so folder and file name must match it exactly.
    Testing::TempFolder::Write(root + "/Tarnwell/Quenby_Blocks", GetParam().served);
    Testing::ContentServerProcess server(root);
    ASSERT_FALSE(server.base().empty()) << "the content server did not start";
    ContentServer::SetForThisRun(server.base());
    // The desktop backends are needed for a real transfer and must be in place before the shop
    // starts. Locals are destroyed in reverse order, so these services end before the server they
    // talk to.
    Services services(&runner().runtime(), ServiceBackends::Desktop);
    LogCapture log;

    StartShop();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Three ways out: the catalogue was accepted, a log line about the download appeared, which
    // covers a refusal, or five seconds went by. The frames have zero length so that waiting does
    // not advance game time, and the short sleep leaves the processor to the transfer.
    while (!BlockLoader::m_instance->m_isDataLoaded && !log.Contains("Downloaded block catalogue") &&
           std::chrono::steady_clock::now() < end) {
        runner().Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    runner().RunFrames(3, 0.1f);

    EXPECT_EQ(BlockLoader::m_instance->m_isDataLoaded, GetParam().used);
    // Only an accepted catalogue is kept for the next run; a refused one must leave no stored text
    // behind.
    EXPECT_EQ(ObscuredPrefs::HasKey(PreferenceKeys::BlockData), GetParam().used);
    if (GetParam().used) {
        EXPECT_EQ(BlockButton(0, 25), nullptr);
        ASSERT_NE(BlockButton(1, 3), nullptr);
        EXPECT_EQ(TextAt("MenuPanel/Tab_1/ScrollView/Blocks_Grid/Btn_Block_3/Info/Text_Price"), "75");
        // The served text has a single row for tab 0, "1,0,0", so any further child would be a
        // leftover button.
        EXPECT_EQ(shop->m_scrollLists[0]->transform().childCount(), 1) << "the shipped buttons are gone";
    } else {
        EXPECT_NE(BlockButton(0, 25), nullptr);
        // A refusal is reported by exactly one warning, and the capture began before StartShop, so
        // warnings from starting up would count too.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

// The truncated text breaks off inside the price of block 3, leaving "3,7" with two fields, and is
// refused for the missing field.
INSTANTIATE_TEST_SUITE_P(Cases, DownloadedCatalogue,
                         ::testing::Values(DownloadCase{"Sound", "1,0,0\n3,75,1\n", true},
                                           DownloadCase{"Truncated", "1,0,0\n3,7", false},
                                           DownloadCase{"UnknownBlock", "1,0,0\n3,75,1\n4242,0,0\n", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace Cubrix
