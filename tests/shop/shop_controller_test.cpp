// The shop: the fresh balance, the catalogue's buttons and price tags, buying with exactly enough
// and one coin short, the bought list across a reload, the coin balance's bounds, the held block
// chosen in the shop and the back-to-menu confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "ShopTestScene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "environment/CoinLinks.h"
#include "platform/core/Log.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/services/GameServicesHeadless.h"
#include "platform/services/Services.h"
#include "rewards/AchievementData.h"
#include "rewards/GameServicesController.h"
#include "player/Inventory.h"
#include "content/Scenes.h"
#include "state/PreferenceKeys.h"
#include "shell/StartMenu.h"

namespace Cubrix {
namespace {

// From the shipped catalogue: 25 (grass) is free on the first tab, 3 costs 50 on it.
constexpr int kFreeBlock = 25;
// The price must match the catalogue, because the tests below set balances of exactly this amount
// and of one coin less.
constexpr int kLockedBlock = 3;
constexpr int kLockedPrice = 50;

class Shop : public Testing::ShopTestScene {};

TEST_F(Shop, FreshInstallShowsTwoHundredFiftyCoinsAndTheCataloguesTags) {
    ShopController& controller = StartShop();
    // The balance is checked in three places that must agree: the controller's field, the stored
    // preference and the label on screen.
    EXPECT_EQ(controller.m_coins, 250);
    EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::Coins), 250);
    EXPECT_EQ(controller.m_coinsText->text, "250");
    ASSERT_NE(BlockButton(0, kFreeBlock), nullptr);
    EXPECT_FALSE(PriceTagShown(0, kFreeBlock));
    EXPECT_TRUE(PriceTagShown(0, kLockedBlock));
    EXPECT_EQ(TextAt("MenuPanel/Tab_0/ScrollView/Blocks_Grid/Btn_Block_3/Info/Text_Price"), "50");
    EXPECT_EQ(Inventory::HeldBlock(), kFreeBlock) << "the default block is chosen when the buttons are built";
    EXPECT_FALSE(controller.IsMenuOpen());
}

TEST_F(Shop, BuyingWithExactlyEnoughLeavesNothingAndKeepsTheShopOpen) {
    // Stored before StartShop, since the shop takes its balance from the preferences when it
    // starts.
    ObscuredPrefs::SetInt(PreferenceKeys::Coins, kLockedPrice);
    ShopController& controller = StartShop();
    controller.EnableMenu(true);
    // Clicking a block that still has its price does not choose it but opens the purchase box,
    // which shows the same price on its button.
    Click(*BlockButton(0, kLockedBlock));
    ASSERT_TRUE(controller.m_msgBox_BuyBlock->activeSelf());
    EXPECT_EQ(TextAt("MsgBox_BuyBlock/Btn_Buy/Text"), "50");
    controller.BuyBlock();
    runner().Step();
    EXPECT_EQ(controller.m_coins, 0);
    EXPECT_FALSE(PriceTagShown(0, kLockedBlock));
    // The marker is moved by making it a child of the button, so its parent tells which block is
    // marked. Buying therefore also selects the block.
    EXPECT_EQ(controller.m_selectIcon->transform().parent(), &BlockButton(0, kLockedBlock)->transform());
    EXPECT_TRUE(controller.IsMenuOpen());
    EXPECT_FALSE(controller.m_msgBox_BuyBlock->activeSelf());
    // The bought list is stored as identifiers with a comma after each one, the last included.
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::BoughtBlocks), "3,");
}

// Each block bought moves the unlocked-blocks goal, and the twentieth reports its achievement.
TEST_F(Shop, BuyingABlockInTheBoxMovesTheUnlockedBlocksGoal) {
    // Casting to a reference throws if the service is of another type, so the test cannot go on
    // with the wrong one. Clearing the progress makes the count of one below belong to this
    // purchase alone.
    auto& games = dynamic_cast<GameServicesHeadless&>(Services::Games());
    games.progress.clear();
    GameObject::Create("GameServicesController").AddComponent<GameServicesController>();
    // The fourth counter is the one for unlocked blocks. It starts at 19, so a single purchase
    // brings it to 20 and reports the achievement.
    AchievementData::Instance().m_achievements = {0, 0, 0, 19};
    ShopController& controller = StartShop();
    controller.EnableMenu(true);
    Click(*BlockButton(0, kLockedBlock));
    // Goes through the box's own button rather than calling BuyBlock, so the button's wiring is
    // tested too.
    Click(*ShopFind("MsgBox_BuyBlock/Btn_Buy")->gameObject().GetComponent<Button>());
    EXPECT_FALSE(PriceTagShown(0, kLockedBlock));
    EXPECT_EQ(AchievementData::Instance().m_achievements[static_cast<size_t>(AchievementType::UnlockBlocks)], 20);
    ASSERT_EQ(games.progress.size(), 1u);
    EXPECT_EQ(games.progress[0].first, "achievement_unlocked_20");
}

TEST_F(Shop, OneCoinShortBuysNothingAndShowsTheHint) {
    // 49 coins against a price of 50 is the closest balance that must still be refused. The
    // refusal leaves balance, price tag and bought list as they were.
    ObscuredPrefs::SetInt(PreferenceKeys::Coins, kLockedPrice - 1);
    ShopController& controller = StartShop();
    controller.EnableMenu(true);
    Click(*BlockButton(0, kLockedBlock));
    controller.BuyBlock();
    runner().Step();
    EXPECT_EQ(controller.m_coins, kLockedPrice - 1);
    EXPECT_TRUE(PriceTagShown(0, kLockedBlock));
    EXPECT_TRUE(controller.m_hintNotEnoughCoins->activeSelf());
    EXPECT_FALSE(controller.m_msgBox_BuyBlock->activeSelf());
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::BoughtBlocks), "");
    // 22 frames of 0.1 s make 2.2 s, by which time the hint must have hidden itself.
    runner().RunFrames(22, 0.1f);
    EXPECT_FALSE(controller.m_hintNotEnoughCoins->activeSelf());
}

TEST_F(Shop, BoughtTagsStayHiddenAfterAReloadAndBadPiecesAreIgnored) {
    // Cut at the commas this gives "0", an empty piece and "3". Only "3" may survive as a bought
    // block; the others must neither be listed nor stop the reading of what follows them.
    ObscuredPrefs::SetString(PreferenceKeys::BoughtBlocks, "0,,3,");
    ShopController& controller = StartShop();
    EXPECT_EQ(controller.BoughtBlockIDs(), std::vector<std::string>{"3"});
    EXPECT_FALSE(PriceTagShown(0, kLockedBlock));
}

// A damaged balance in the store is logged and mended on its own: the bought blocks stay bought.
struct DamagedBalance {
    // One way to damage the balance: the name of the case, the function that writes the bad value,
    // the wording the log must use for it, and the balance the shop must end up with. The function
    // is a plain pointer, so the lambdas given for it may capture nothing.
    const char* what;
    void (*store)();
    const char* logged;
    int balance;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const DamagedBalance& balance, std::ostream* out) { *out << balance.what; }

class ShopWithADamagedBalance : public Shop, public ::testing::WithParamInterface<DamagedBalance> {};

TEST_P(ShopWithADamagedBalance, IsLoggedAndMendedAndTheBoughtBlocksKept) {
    ObscuredPrefs::SetString(PreferenceKeys::BoughtBlocks, "3,");
    GetParam().store();
    // Saving and reloading makes the shop meet the damaged value as it comes back from the store,
    // not as it was left in memory.
    ASSERT_TRUE(ObscuredPrefs::Save());
    ObscuredPrefs::Reload();
    // Has to exist before the shop starts, because the message is logged while the balance is
    // read.
    LogCapture log;
    ShopController& controller = StartShop();
    EXPECT_EQ(controller.m_coins, GetParam().balance);
    EXPECT_EQ(controller.m_coinsText->text, std::to_string(GetParam().balance));
    EXPECT_TRUE(log.Contains(std::string("Preference \"Coins\" holds ") + GetParam().logged +
                             ", not a whole number from 0 to 2147483647; it reads as " + std::to_string(GetParam().balance)));
    // Looks at the stored entry itself, so a balance corrected only in memory would fail here.
    EXPECT_EQ(ObscuredPrefs::Find(PreferenceKeys::Coins), PreferenceValue{GetParam().balance}) << "stored mended";
    EXPECT_FALSE(PriceTagShown(0, kLockedBlock));
}

// A negative whole number is pulled up to 0. A value too large for an int, or a text, falls back
// to the 250 of a fresh install; the huge one is not cut down to the largest int. The last
// argument names the cases, and GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopWithADamagedBalance,
    ::testing::Values(DamagedBalance{"Negative", [] { ObscuredPrefs::SetInt(PreferenceKeys::Coins, -1); }, "-1", 0},
                      DamagedBalance{"Huge", [] { ObscuredPrefs::SetFloat(PreferenceKeys::Coins, 1e30f); }, "1e+30", 250},
                      DamagedBalance{"Text", [] { ObscuredPrefs::SetString(PreferenceKeys::Coins, "lots"); },
                                     "the text \"lots\"", 250}),
    [](const ::testing::TestParamInfo<DamagedBalance>& balance) { return std::string(balance.param.what); });

TEST_F(Shop, ChoosingAnUnlockedBlockHoldsItAndClosesTheShop) {
    ShopController& controller = StartShop();
    controller.EnableMenu(true);
    // The HUD's main panel is hidden for as long as the shop is open and must come back when the
    // choice closes it.
    EXPECT_FALSE(hud->mainPanel->activeSelf());
    Click(*BlockButton(0, 1));
    EXPECT_EQ(Inventory::HeldBlock(), 1);
    EXPECT_FALSE(controller.IsMenuOpen());
    EXPECT_TRUE(hud->mainPanel->activeSelf());
}

// A loaded world hands the player the block held when it was saved, and the hotbar changes it too:
// the opened shop marks that block, not the one it chose when its buttons were built.
TEST_F(Shop, TheOpenedShopMarksTheBlockInTheHand) {
    ShopController& controller = StartShop();
    constexpr int kPlanks = 26;
    // Set after the shop was built, so the block in the hand differs from block 25, which was
    // chosen while the buttons were made. Opening the shop has to move the marker to the second
    // tab.
    Inventory::SetHeldBlock(kPlanks);
    controller.EnableMenu(true);
    runner().Step();
    ASSERT_NE(BlockButton(1, kPlanks), nullptr);
    EXPECT_EQ(controller.m_selectIcon->transform().parent(), &BlockButton(1, kPlanks)->transform());
    EXPECT_TRUE(controller.m_selectIcon->activeSelf());
}

TEST_F(Shop, TheBalanceNeverGoesBelowZeroNorWrapsAround) {
    ShopController& controller = StartShop();
    // 250 - 1000 would be -750 and stops at 0.
    controller.UpdateCoins(-1000, false);
    EXPECT_EQ(controller.m_coins, 0);
    controller.UpdateCoins(INT_MAX, false);
    // Adding 5 to the largest int would overflow; the balance has to stay at the limit, in the
    // store as well.
    controller.UpdateCoins(5, false);
    EXPECT_EQ(controller.m_coins, INT_MAX);
    EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::Coins), INT_MAX);
    // The most negative change meets the largest balance: 2147483647 - 2147483648 is -1, which is
    // again held at 0.
    controller.UpdateCoins(INT_MIN, false);
    EXPECT_EQ(controller.m_coins, 0);
}

TEST_F(Shop, CoinPickupsPayIntoTheBalanceWithThePopup) {
    ShopController& controller = StartShop();
    // Pickups reach the shop through this link, which the started shop must have filled; it is
    // checked before it is called.
    ASSERT_TRUE(CoinLinks::updateCoins);
    // The second argument asks for the popup, which shows the 3 coins gained and not the new
    // balance of 253.
    CoinLinks::updateCoins(3, true);
    runner().Step();
    EXPECT_EQ(controller.m_coins, 253);
    EXPECT_TRUE(controller.m_coinsInfo->activeSelf());
    EXPECT_EQ(TextAt("CoinsInfo/Text_Count"), "3");
}

TEST_F(Shop, TabSizingCountsRowsOfButtonsButNeverFewerThanFive) {
    ShopController& controller = StartShop();
    for (size_t tab = 0; tab < controller.m_scrollLists.size(); ++tab) {
        GridLayoutGroup& grid = *controller.m_scrollLists[tab];
        const RectTransform& content = *grid.GetComponent<RectTransform>();
        const int buttons = grid.transform().childCount();
        // A row of n buttons has only n - 1 gaps, so one spacing is added to the width before
        // dividing. With a width of 320, cells of 100, gaps of 10 and no padding, 330 / 110 gives
        // 3 columns.
        const int columns = static_cast<int>((content.rect().width() - grid.padding.left - grid.padding.right + grid.spacing.x) /
                                             (grid.cellSize.x + grid.spacing.x));
        // Rounds up to whole rows and then applies the minimum: 7 buttons in 3 columns give (7 +
        // 2) / 3 = 3 rows, which is raised to 5.
        const int rows = std::max((buttons + columns - 1) / columns, 5);
        // Each row is counted with a gap after it, so the gap after the last row is taken off
        // again.
        EXPECT_FLOAT_EQ(content.sizeDelta.y, (grid.cellSize.y + grid.spacing.y) * static_cast<float>(rows) - grid.spacing.y +
                                                  grid.padding.top - grid.padding.bottom) << tab;
        EXPECT_FLOAT_EQ(content.anchoredPosition.y, content.sizeDelta.y * -0.5f);
    }
}

TEST_F(Shop, TheStartMenusShopCoversItsMainMenuAndTheNextScenesShopHasTheButtonsToo) {
    // Registers the game's own scenes, so this test runs the real start menu instead of a shop
    // built alone.
    RegisterScenes(runner().runtime());
    runner().LoadScene(0);
    runner().RunFrames(2);
    StartMenu& menu = *StartMenu::m_instance;
    ShopController& controller = *ShopController::m_instance;
    Button* shopButton = menu.transform().Find("MenuPanel/Btn_Shop")->gameObject().GetComponent<Button>();
    ASSERT_TRUE(shopButton->interactable());
    shopButton->onClick.Invoke();
    runner().Step();
    EXPECT_TRUE(controller.IsMenuOpen());
    EXPECT_FALSE(menu.m_menuPanel->activeSelf());
    EXPECT_FALSE(controller.m_btnStartMenu->gameObject().activeSelf()) << "no way back to the menu from the menu";
    // StartShop is not used here, so the fixture's pointer is set by hand before BlockButton is
    // called.
    shop = &controller;
    Click(*BlockButton(0, 1));
    EXPECT_TRUE(controller.IsMenuOpen()) << "choosing in the start menu does not close the shop";
    // The menu panel was hidden when the shop opened, and closing the shop is what brings it back.
    controller.EnableMenu(false);
    EXPECT_TRUE(menu.m_menuPanel->activeSelf());

    // The catalogue loader outlives the menu; the next scene's shop gets its buttons from it.
    runner().RegisterScene(1, [] { ShopBuilder::Build(); });
    runner().LoadScene(1);
    runner().RunFrames(2);
    // The earlier pointer belonged to the shop of the scene that was left, so it is taken anew
    // from the instance of the loaded one.
    shop = ShopController::m_instance.get();
    EXPECT_NE(BlockButton(0, 1), nullptr);
    // The first tab must hold exactly one button for each catalogue row with tab 0; buttons added
    // twice or left out would change the count.
    EXPECT_EQ(shop->m_scrollLists[0]->transform().childCount(), static_cast<int>(std::count_if(
        BlockLoader::m_instance->m_blockProps.begin(), BlockLoader::m_instance->m_blockProps.end(),
        [](const BlockLoader::BlockProps& row) { return row.tabID == 0; })));
}

}  // namespace
}  // namespace Cubrix
