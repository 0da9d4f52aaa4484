/*
 * Keeps one scene's coin balance and block shop running. Awake loads the balance and the bought
 * list from the preferences and registers callbacks for the rest of the game, Start asks the
 * loader for the catalogue, and ShowBlocks turns catalogue rows into buttons. A click ends in
 * ChooseBlock, which either puts the block in the player's hand or, while the button's "Info"
 * child is active, opens the buy box that BuyBlock settles. A single selection frame moves from
 * button to button as their child, so it has to be parked before buttons are destroyed.
 */
#include "shop/ShopController.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "environment/CoinLinks.h"
#include "environment/SoundController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "player/ShopLinks.h"
#include "rewards/AchievementData.h"
#include "rewards/GameServicesController.h"
#include "rewards/RewardLinks.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"
#include "state/StoredInt.h"
#include "shell/StartMenuLinks.h"
#include "shell/StartMenu.h"
#include "shell/UIController.h"
#include "shop/BlockLoader.h"
#include "shop/Hotbar.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// A null parent or a path that leads nowhere gives null, so lookups can be chained without a check
// at each step.
GameObject* Child(const GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    Transform* found = parent->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(const GameObject* parent, std::string_view path) {
    GameObject* child = Child(parent, path);
    return child ? child->GetComponent<T>() : nullptr;
}

void SetChildText(const GameObject* parent, std::string_view path, const std::string& value) {
    if (Text* text = ChildComponent<Text>(parent, path)) text->text = value;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The third "_"-separated piece of a block button's name ("Btn_Block_25"), empty when there is none.
std::string_view BlockIdText(std::string_view name) {
    // "Btn_Block_25" loses "Btn_" in the first pass and "Block_" in the second. The final cut
    // drops any further piece, so "Btn_Block_25_x" gives "25" too.
    for (int piece = 0; piece < 2; ++piece) {
        const size_t cut = name.find('_');
        if (cut == std::string_view::npos) return {};
        name.remove_prefix(cut + 1);
    }
    return name.substr(0, name.find('_'));
}

// Accepts only text that is a number down to its last character: "25" gives 25, while "25x", "
// 25", empty text and a value too large for T all give 0.
template <class T>
T ParseOrZero(std::string_view text) {
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : T{0};
}

}  // namespace

void ShopController::Awake() {
    m_instance = this;
    // Done in Awake because Start already asks the loader for the blocks.
    if (!BlockLoader::m_instance && m_blockLoaderTemplate) Instantiate(*m_blockLoaderTemplate);
    if (!ObscuredPrefs::HasKey(PreferenceKeys::Coins)) ObscuredPrefs::SetInt(PreferenceKeys::Coins, StartingCoins);
    // One entry per tab in the same order, null where the grid is not found, so a tab number
    // indexes both lists.
    m_scrollLists.clear();
    for (const Ref<GameObject>& tab : m_blockTabs)
        m_scrollLists.emplace_back(ChildComponent<GridLayoutGroup>(tab.get(), "ScrollView/Blocks_Grid"));
    m_coins = StoredInt{PreferenceKeys::Coins, StartingCoins, 0, INT_MAX}.Read();
    // Adding 0 stores nothing and only brings the coin text up to date.
    UpdateCoins(0, false);
    GetBoughtBlocks();
    LinkCoins();
}

// The coin pickups, the checkpoints and the menus reach the shop through these; each holds a handle.
void ShopController::LinkCoins() {
    const Ref<ShopController> shop(this);
    CoinLinks::updateCoins = [shop](int addValue, bool showEffect) {
        if (shop) shop->UpdateCoins(addValue, showEffect);
    };
    ShopLinks::updateCoins = CoinLinks::updateCoins;
    // Without a shop behind the handle the answer is false, so the caller is told that the coins
    // don't suffice.
    ShopLinks::hasEnoughCoins = [shop](int count) { return shop && shop->HasEnoughCoins(count); };
    ShopLinks::onNotEnoughCoins = [shop] {
        if (shop) shop->OnNotEnoughCoins();
    };
    StartMenuLinks::openShop = [shop] {
        if (shop) shop->EnableMenu(true);
    };
    StartMenuLinks::selectBlockTab = [shop](int tab) {
        if (shop) shop->SelectBlockTab(tab);
    };
}

void ShopController::Start() {
    if (m_btnStartMenu) m_btnStartMenu->gameObject().SetActive(InGameScene());
    if (BlockLoader* loader = BlockLoader::m_instance.get()) loader->LoadBlocks();
    if (m_btnShopFreeGold) SetChildText(&m_btnShopFreeGold->gameObject(), "Text_Count", std::to_string(m_freeGoldCount));
}

void ShopController::OnDestroy() {
    // Another shop may have taken over m_instance and registered its own callbacks by now.
    // Clearing them here would cut that shop off.
    if (m_instance.get() != this) return;
    m_instance = nullptr;
    CoinLinks::updateCoins = nullptr;
    ShopLinks::Reset();
    StartMenuLinks::openShop = nullptr;
    StartMenuLinks::selectBlockTab = nullptr;
}

// A scene counts as a game scene while a UIController is registered in Global.
bool ShopController::InGameScene() const { return static_cast<bool>(Global::uiController); }

void ShopController::PlaySound(int clip) {
    if (m_soundController) m_soundController->PlaySound(clip);
}

void ShopController::UpdateCoins(int addValue, bool showEffect) {
    if (showEffect) {
        PlaySound(1);
        ShowCoinsInfo(addValue);
    }
    if (addValue != 0) {
        // A spend larger than the balance empties it, and a gain never wraps the balance around.
        const int64_t balance = std::clamp<int64_t>(int64_t{m_coins} + addValue, 0, INT_MAX);
        m_coins = static_cast<int>(balance);
        ObscuredPrefs::SetInt(PreferenceKeys::Coins, m_coins);
    }
    if (m_coinsText) m_coinsText->text = std::to_string(m_coins);
}

void ShopController::ShowCoinsInfo(int count) {
    if (!m_coinsInfo) return;
    // Switched off first, so that switching it on is a real change even while the box still shows
    // an earlier amount.
    if (m_coinsInfo->activeSelf()) m_coinsInfo->SetActive(false);
    m_coinsInfo->SetActive(true);
    SetChildText(m_coinsInfo.get(), "Text_Count", std::to_string(count));
    // Drops the hide still pending from an earlier call. Otherwise, with amounts shown at 0 and
    // 1.5 seconds, the box would vanish at 2 seconds instead of 3.5.
    CancelInvoke("HideCoinsInfo");
    Invoke("HideCoinsInfo", InfoSeconds, [this] { HideCoinsInfo(); });
}

void ShopController::HideCoinsInfo() { SetActive(m_coinsInfo, false); }

// An empty list is read from the preferences again, so a caller gets the stored ids even before
// they were loaded. While nothing is bought, each call costs one such read.
const std::vector<std::string>& ShopController::BoughtBlockIDs() {
    if (m_boughtBlockIDs.empty()) GetBoughtBlocks();
    return m_boughtBlockIDs;
}

// Ids are compared as text, so a stored "07" would not match block 7.
bool ShopController::IsBought(int index) {
    const std::vector<std::string>& bought = BoughtBlockIDs();
    return std::find(bought.begin(), bought.end(), std::to_string(index)) != bought.end();
}

void ShopController::GetBoughtBlocks() {
    const char* key = m_boughtBlocksSaveKey.c_str();
    if (!ObscuredPrefs::HasKey(key)) ObscuredPrefs::SetString(key, "");
    const std::string stored = ObscuredPrefs::GetString(key);
    m_boughtBlockIDs.clear();
    size_t start = 0;
    while (start < stored.size()) {
        // The stored text looks like "5,12,". The commas at 1 and 4 yield "5" and "12", then start
        // reaches the end and the loop stops. When no comma follows, find gives npos, and the
        // minimum turns that into the text's end, so the last piece still counts.
        const size_t comma = std::min(stored.find(',', start), stored.size());
        std::string piece = stored.substr(start, comma - start);
        // Empty pieces and "0" are not taken as bought blocks.
        if (!piece.empty() && piece != "0") m_boughtBlockIDs.push_back(std::move(piece));
        start = comma + 1;
    }
}

void ShopController::SaveBoughtBlocks() const {
    // An empty list is not written, so saving can't replace the stored ids with nothing.
    if (m_boughtBlockIDs.empty()) return;
    std::string text;
    for (const std::string& id : m_boughtBlockIDs) text += id + ",";
    ObscuredPrefs::SetString(m_boughtBlocksSaveKey, text);
}

void ShopController::ChooseBlock(Button& btn_Block) {
    const std::string_view idText = BlockIdText(btn_Block.gameObject().name());
    const GameObject* info = Child(&btn_Block.gameObject(), "Info");
    // An active "Info" child marks a block that still has to be bought. The click then only fills
    // and opens the buy box; the block in the hand stays as it is.
    if (info && info->activeSelf()) {
        m_buyBlockIndex = ParseOrZero<int>(idText);
        if (BlockLoader* loader = BlockLoader::m_instance.get()) {
            // BuyBlock reads the price back from this label, so it must hold the bare number with
            // nothing around it.
            SetChildText(m_msgBox_BuyBlock.get(), "Btn_Buy/Text", std::to_string(loader->GetBlockPrice(m_buyBlockIndex)));
            if (Image* icon = ChildComponent<Image>(m_msgBox_BuyBlock.get(), "Block_Icon"))
                loader->GetBlockIcon(*icon, m_buyBlockIndex);
        }
        SetActive(m_msgBox_BuyBlock, true);
        // Kept for BuyBlock, which hides this button's "Info" and moves the frame onto it.
        m_currentBoughtBtn = &btn_Block;
        return;
    }
    // A name without a readable number, or with one above 65535, selects block 0.
    HoldBlock(ParseOrZero<uint16_t>(idText));
    PlaceSelectIcon(btn_Block);
    // Closing comes last, because HoldBlock looks at IsMenuOpen to decide whether the pick goes on
    // the hotbar.
    if (InGameScene()) EnableMenu(false);
}

void ShopController::HoldBlock(int index) {
    // Without a player there is no hand to fill, so a choice then only moves the frame.
    if (!Global::playerController) return;
    // Only what the player picks in the open shop goes on the hotbar, not the block chosen at start.
    if (IsMenuOpen())
        if (Hotbar* hotbar = Hotbar::m_instance.get()) hotbar->Remember(static_cast<uint16_t>(index));
    Inventory::SetHeldBlock(static_cast<uint16_t>(index));
}

void ShopController::PlaceSelectIcon(Button& button) {
    if (!m_selectIcon) return;
    // The frame becomes a child of the button and would be destroyed with it, hence ParkSelectIcon
    // before the buttons are cleared.
    m_selectIcon->transform().SetParent(&button.transform(), false);
    m_selectIcon->transform().SetLocalPosition(glm::vec3(0.0f));
    m_selectIcon->SetActive(true);
}

// A loaded world or the hotbar may have changed the block in the hand since the frame last moved.
void ShopController::MarkHeldBlock() {
    // The same name form that BlockIdText takes apart. A button named differently would not be
    // found here.
    const std::string name = "Btn_Block_" + std::to_string(Inventory::HeldBlock());
    for (const Ref<GridLayoutGroup>& grid : m_scrollLists) {
        Transform* found = grid ? grid->transform().Find(name) : nullptr;
        // A button that ClearBlockButtons has marked may still sit in the grid. The frame must not
        // move onto it, or it would go down with it.
        Button* button = found && !found->gameObject().destroyPending() ? found->gameObject().GetComponent<Button>() : nullptr;
        if (!button) continue;
        PlaceSelectIcon(*button);
        return;
    }
    ParkSelectIcon();
}

// Takes the frame out of the grids and hides it under the menu panel, where clearing the buttons
// can't reach it.
void ShopController::ParkSelectIcon() {
    if (!m_selectIcon || !m_menuPanel) return;
    m_selectIcon->transform().SetParent(&m_menuPanel->transform(), false);
    m_selectIcon->SetActive(false);
}

void ShopController::ShowBlocks(const std::vector<BlockCatalogueText::Row>& rows) {
    const BlockLoader* loader = BlockLoader::m_instance.get();
    // Must come before ClearBlockButtons, since the frame may be hanging on one of the old
    // buttons.
    ParkSelectIcon();
    ClearBlockButtons();
    std::vector<int> buttonsInTab(m_scrollLists.size(), 0);
    for (const BlockCatalogueText::Row& row : rows) {
        // Rows for a tab that doesn't exist are skipped, and without a loader all rows are.
        if (!loader || row.tabID < 0 || static_cast<size_t>(row.tabID) >= m_scrollLists.size()) continue;
        GridLayoutGroup* grid = m_scrollLists[static_cast<size_t>(row.tabID)].get();
        Button* button = grid ? loader->BuildButton(row, grid->gameObject()) : nullptr;
        if (!button) continue;
        ++buttonsInTab[static_cast<size_t>(row.tabID)];
        // Takes the same path as a click, so the default block is held and framed like one the
        // player picked.
        if (row.index == loader->m_defaultBlockIndex) ChooseBlock(*button);
    }
    // Sized after the loop, when the counts are complete. A tab without buttons is included and
    // gets the minimum height.
    for (size_t tab = 0; tab < m_scrollLists.size(); ++tab)
        if (GridLayoutGroup* grid = m_scrollLists[tab].get()) SizeTab(*grid, buttonsInTab[tab]);
}

// The buttons of an earlier load go, so a second load never shows a block twice.
void ShopController::ClearBlockButtons() {
    for (const Ref<GridLayoutGroup>& grid : m_scrollLists) {
        if (!grid) continue;
        Transform& content = grid->transform();
        // Runs from the last child to the first, so the remaining indices hold even if a child
        // leaves the list at once.
        for (int i = content.childCount() - 1; i >= 0; --i) {
            GameObject& old = content.GetChild(i)->gameObject();
            // Hidden right away, because an object marked by Destroy can stay in the grid for a
            // while and would show beside the new buttons.
            old.SetActive(false);
            Destroy(&old);
        }
    }
}

// Tall enough for its rows of buttons (never fewer than m_minRowCount), starting at the top.
void ShopController::SizeTab(GridLayoutGroup& grid, int buttons) const {
    RectTransform* content = grid.GetComponent<RectTransform>();
    if (!content) return;
    const float width = content->rect().width();
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing. Width
    // 500, padding 10 on both sides, cells of 90 and gaps of 10 give 490 / 100, so 4 columns. At
    // least 1 is kept, as the next step divides by it.
    const int columns = std::max(1, static_cast<int>((width - grid.padding.left - grid.padding.right + grid.spacing.x) /
                                                      (grid.cellSize.x + grid.spacing.x)));
    // Rounds up: 9 buttons in 4 columns give 12 / 4, so 3 rows.
    const int rows = (buttons + columns - 1) / columns;
    // The gap after the last row is taken off: 5 rows of 90 with gaps of 10 make 490 before
    // padding.
    const float height = (grid.cellSize.y + grid.spacing.y) * static_cast<float>(std::max(rows, m_minRowCount)) - grid.spacing.y +
                         grid.padding.top - grid.padding.bottom;
    content->sizeDelta.y = height;
    content->anchoredPosition.y = height * -0.5f;
}

void ShopController::BuyBlock() {
    const Text* priceText = ChildComponent<Text>(m_msgBox_BuyBlock.get(), "Btn_Buy/Text");
    const int price = priceText ? ParseOrZero<int>(priceText->text) : 0;
    if (HasEnoughCoins(price)) {
        const std::string id = std::to_string(m_buyBlockIndex);
        Global::LogEvent("PremiumBlocks", "Bought", id);
        UpdateCoins(-price, false);
        PlaySound(1);
        // Asked before the id is added, as the answer would be true afterwards. The call also
        // loads the stored ids if the list is empty; without that, SaveBoughtBlocks could
        // overwrite them with just the new one.
        const bool newlyBought = !IsBought(m_buyBlockIndex);
        if (newlyBought) m_boughtBlockIDs.push_back(id);
        SaveBoughtBlocks();
        // With "Info" hidden, the next click on this button holds the block instead of opening the
        // buy box.
        if (m_currentBoughtBtn) SetActive(Ref<GameObject>(Child(&m_currentBoughtBtn->gameObject(), "Info")), false);
        ChooseBoughtBlock();
        if (newlyBought && GameServicesController::instance) AchievementData::Instance().Count(AchievementType::UnlockBlocks, 1);
    } else {
        PlaySound(0);
        OnNotEnoughCoins();
    }
    // The box closes whether or not the purchase went through.
    SetActive(m_msgBox_BuyBlock, false);
}

// Unlike ChooseBlock, this leaves the shop open after the block is taken in hand.
void ShopController::ChooseBoughtBlock() {
    HoldBlock(m_buyBlockIndex);
    if (m_currentBoughtBtn) PlaceSelectIcon(*m_currentBoughtBtn);
}

void ShopController::OnNotEnoughCoins() {
    ShowHintNotEnoughCoins();
    // The hint appears in either case; the box is added only while ads are reported ready.
    if (RewardLinks::AdsReady()) SetActive(m_msgBox_NoEnoughCoins, true);
}

void ShopController::ShowHintNotEnoughCoins() {
    // A hide pending from an earlier refusal would cut the new hint short.
    CancelInvoke("DisableHintNotEnoughCoins");
    if (m_hintNotEnoughCoins) {
        m_hintNotEnoughCoins->SetActive(true);
        if (Animator* animator = m_hintNotEnoughCoins->GetComponent<Animator>()) animator->Play("Hint", -1, 0.0f);
    }
    Invoke("DisableHintNotEnoughCoins", InfoSeconds, [this] { DisableHintNotEnoughCoins(); });
}

void ShopController::DisableHintNotEnoughCoins() { SetActive(m_hintNotEnoughCoins, false); }

void ShopController::SelectBlockTab(int _ID) {
    if (_ID < 0 || static_cast<size_t>(_ID) >= m_blockTabs.size()) return;
    // The old tab is hidden before the new one is shown. Choosing the current tab again therefore
    // leaves it visible; the reverse order would hide it.
    if (static_cast<size_t>(m_oldBlockType) < m_blockTabs.size()) SetActive(m_blockTabs[static_cast<size_t>(m_oldBlockType)], false);
    SetActive(m_blockTabs[static_cast<size_t>(_ID)], true);
    m_oldBlockType = _ID;
}

bool ShopController::IsMenuOpen() const { return m_menuPanel && m_menuPanel->activeSelf(); }

// Shows the shop and gives the panels behind it, the HUD's main panel and the start menu's, the
// opposite state. Closing it therefore brings those panels back.
void ShopController::EnableMenu(bool enable) {
    if (UIController* hud = Global::uiController.get()) {
        if (enable) hud->CancelPlayerMovement();
        SetActive(hud->mainPanel, !enable);
    }
    if (StartMenu* menu = StartMenu::m_instance.get()) SetActive(menu->m_menuPanel, !enable);
    SetActive(m_menuPanel, enable);
    if (enable && Global::playerController) MarkHeldBlock();
    if (m_coinsText && m_coinsText->transform().parent()) m_coinsText->transform().parent()->gameObject().SetActive(enable);
    // Only opening the shop makes this call, and only when a handler is registered.
    if (enable && RewardLinks::rollShopInterstitial) RewardLinks::rollShopInterstitial();
}

void ShopController::OnClickFreeGold() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::FreeGold);
}
void ShopController::OnClickDoubleFreeGold() {
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(RewardZone::DoubleFreeGold);
}

void ShopController::ShowReward() {
    if (!m_msgBox_FreeGold) return;
    m_msgBox_FreeGold->SetActive(true);
    SetChildText(m_msgBox_FreeGold.get(), "Text_02", std::to_string(m_freeGoldCount));
    // Forgetting the last shown state makes ShowDoubleReward set up the button even if readiness
    // hasn't changed since the box was last open.
    m_doubleRewardReady.reset();
    ShowDoubleReward();
}

// The next video loads while the box is open, so the double button follows its readiness.
void ShopController::Update() {
    if (m_msgBox_FreeGold && m_msgBox_FreeGold->activeSelf()) ShowDoubleReward();
}

void ShopController::ShowDoubleReward() {
    const bool ready = RewardLinks::AdsReady();
    // Update calls this each frame while the box is open. Returning on an unchanged state keeps
    // the animations from being started again every frame.
    if (m_doubleRewardReady == ready) return;
    m_doubleRewardReady = ready;
    if (Button* twice = ChildComponent<Button>(m_msgBox_FreeGold.get(), "Btn_DoubleReward")) {
        twice->SetInteractable(ready);
        if (Animator* animator = twice->GetComponent<Animator>()) animator->Play(ready ? "Blink" : "Idle");
        // With 20 coins and a multiplier of 3 the button shows 60.
        SetChildText(&twice->gameObject(), "Text_Reward", ready ? std::to_string(m_freeGoldCount * FreeGoldVideoMultiplier) : "N/A");
        if (Animator* collect = ChildComponent<Animator>(&twice->gameObject(), "Text_Collect"))
            collect->Play(ready ? "VideoIdle" : "VideoLoad");
    }
}

// The free amount is multiplied by rewardMP: with 20 coins, 1 pays 20 and 3 pays 60.
void ShopController::TakeFreeGold(int rewardMP) {
    SetActive(m_msgBox_FreeGold, false);
    UpdateCoins(rewardMP * m_freeGoldCount, true);
}

void ShopController::ShowExitPanel(bool _Show) {
    // Scene 0 is the one OpenMainMenu loads, so there the question is about leaving the game, and
    // elsewhere about returning to the menu.
    SetActive(SceneManager::GetActiveSceneIndex() == 0 ? m_exitPanel : m_goToMainMenuPanel, _Show);
}

void ShopController::OpenMainMenu() {
    // Saved before the scene change, which leaves the world behind.
    Engine::SaveWorldInstant();
    if (UIController* hud = Global::uiController.get()) hud->LoadScene(0);
}

void ShopController::ExitGame() {
    if (StartMenu* menu = StartMenu::m_instance.get()) menu->OnClickLeaveGame();
}

}  // namespace Cubrix
