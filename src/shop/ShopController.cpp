/*
 * Holds the coin balance and the list of bought blocks, and turns taps on block buttons into a
 * held block or a purchase. Awake loads both from the store and publishes the coin functions
 * through CoinLinks and ShopLinks; Start then has BlockLoader build the buttons, which needs the
 * tab grids collected in Awake. A tap runs ChooseBlock, which either holds the block or opens the
 * purchase box, and BuyBlock completes the purchase. The class works with the game HUD or the
 * start menu, whichever is present, and InGameScene goes by whether Global::uiController is set.
 */
#include "shop/ShopController.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "ads/AdsManager.h"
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
#include "platform/ui/Text.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "player/ShopLinks.h"
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"
#include "shell/StartMenuLinks.h"
#include "shell/Start_Menu.h"
#include "shell/UI_Controller.h"
#include "shop/BlockLoader.h"
#include "shop/Hotbar.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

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
    // "Btn_Block_25" loses "Btn_" in the first pass and "Block_" in the second; the return then
    // cuts off a possible fourth piece.
    for (int piece = 0; piece < 2; ++piece) {
        const size_t cut = name.find('_');
        if (cut == std::string_view::npos) return {};
        name.remove_prefix(cut + 1);
    }
    return name.substr(0, name.find('_'));
}

template <class T>
T ParseOrZero(std::string_view text) {
    // The whole text must be a number that fits T, otherwise the result is 0: "N/A" gives 0, and
    // so does "70000" for uint16_t.
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : T{0};
}

}  // namespace

void ShopController::Awake() {
    m_Instance = this;
    if (!BlockLoader::m_Instance && m_PF_BlockLoader) Instantiate(*m_PF_BlockLoader);
    // Only a missing key gets the starting coins, so a balance spent down to 0 is not topped up on
    // the next start.
    if (!ObscuredPrefs::HasKey(PreferenceKeys::Coins)) ObscuredPrefs::SetInt(PreferenceKeys::Coins, StartingCoins);
    // The list gets one entry per tab, in tab order, even where a grid is missing, because a
    // catalogue tabID indexes it directly. It has to be filled before Start calls LoadBlocks.
    m_ScrollLists.clear();
    for (const Ref<GameObject>& tab : m_BlockTabs)
        m_ScrollLists.emplace_back(ChildComponent<GridLayoutGroup>(tab.get(), "ScrollView/Blocks_Grid"));
    m_Coins = std::max(0, ObscuredPrefs::GetInt(PreferenceKeys::Coins, 0));
    UpdateCoins(0, false);
    GetBoughtBlocks();
    LinkCoins();
}

// The coin pickups and the checkpoints reach the balance through these; each holds a handle.
void ShopController::LinkCoins() {
    // The lambdas test this handle on each call, so a call made after the shop is gone does
    // nothing.
    const Ref<ShopController> shop(this);
    CoinLinks::updateCoins = [shop](int addValue, bool showEffect) {
        if (shop) shop->UpdateCoins(addValue, showEffect);
    };
    ShopLinks::updateCoins = CoinLinks::updateCoins;
    ShopLinks::hasEnoughCoins = [shop](int count) { return shop && shop->HasEnoughCoins(count); };
    ShopLinks::onNotEnoughCoins = [shop] {
        if (shop) shop->OnNotEnoughCoins();
    };
    StartMenuLinks::openShop = [shop] {
        if (shop) shop->EnableMenu(true);
    };
}

void ShopController::Start() {
    if (m_BtnStartMenu) m_BtnStartMenu->gameObject().SetActive(InGameScene());
    if (BlockLoader* loader = BlockLoader::m_Instance.get()) loader->LoadBlocks();
    if (m_BtnShopFreeGold) SetChildText(&m_BtnShopFreeGold->gameObject(), "Text_Count", std::to_string(m_FreeGoldCount));
}

void ShopController::OnDestroy() {
    // Another shop may have registered itself already; the early return keeps this one from
    // clearing the links that now belong to the other.
    if (m_Instance.get() != this) return;
    m_Instance = nullptr;
    CoinLinks::updateCoins = nullptr;
    ShopLinks::Reset();
    StartMenuLinks::openShop = nullptr;
}

bool ShopController::InGameScene() const { return static_cast<bool>(Global::uiController); }

void ShopController::PlaySound(int clip) {
    if (m_SoundController) m_SoundController->PlaySound(clip);
}

void ShopController::UpdateCoins(int addValue, bool showEffect) {
    if (showEffect) {
        PlaySound(1);
        ShowCoinsInfo(addValue);
    }
    // The sum is formed in 64 bits, so it cannot overflow before the clamp: with 100 coins, -150
    // gives 0. An addValue of 0, as Awake passes, skips the store and only refreshes the text.
    if (addValue != 0) {
        // A spend larger than the balance empties it, and a gain never wraps the balance around.
        const int64_t balance = std::clamp<int64_t>(int64_t{m_Coins} + addValue, 0, INT_MAX);
        m_Coins = static_cast<int>(balance);
        ObscuredPrefs::SetInt(PreferenceKeys::Coins, m_Coins);
    }
    if (m_CoinsText) m_CoinsText->text = std::to_string(m_Coins);
}

void ShopController::ShowCoinsInfo(int count) {
    if (!m_CoinsInfo) return;
    if (m_CoinsInfo->activeSelf()) m_CoinsInfo->SetActive(false);
    m_CoinsInfo->SetActive(true);
    SetChildText(m_CoinsInfo.get(), "Text_Count", std::to_string(count));
    // Drops the timer of an earlier change, which would otherwise hide this one too soon.
    CancelInvoke("HideCoinsInfo");
    Invoke("HideCoinsInfo", InfoSeconds, [this] { HideCoinsInfo(); });
}

void ShopController::HideCoinsInfo() { SetActive(m_CoinsInfo, false); }

const std::vector<std::string>& ShopController::BoughtBlockIDs() {
    if (m_BoughtBlockIDs.empty()) GetBoughtBlocks();
    return m_BoughtBlockIDs;
}

bool ShopController::IsBought(int index) {
    const std::vector<std::string>& bought = BoughtBlockIDs();
    // Ids are compared as text, so the stored form must be plain decimal as std::to_string writes
    // it; "025" would not match block 25.
    return std::find(bought.begin(), bought.end(), std::to_string(index)) != bought.end();
}

void ShopController::GetBoughtBlocks() {
    const char* key = m_BoughtBlocksSaveKey.c_str();
    if (!ObscuredPrefs::HasKey(key)) ObscuredPrefs::SetString(key, "");
    const std::string stored = ObscuredPrefs::GetString(key);
    m_BoughtBlockIDs.clear();
    size_t start = 0;
    // The trailing comma that SaveBoughtBlocks writes adds no extra piece: "12,40," gives 12 and
    // 40.
    while (start < stored.size()) {
        const size_t comma = std::min(stored.find(',', start), stored.size());
        std::string piece = stored.substr(start, comma - start);
        if (!piece.empty() && piece != "0") m_BoughtBlockIDs.push_back(std::move(piece));
        start = comma + 1;
    }
}

void ShopController::SaveBoughtBlocks() const {
    if (m_BoughtBlockIDs.empty()) return;
    std::string text;
    for (const std::string& id : m_BoughtBlockIDs) text += id + ",";
    ObscuredPrefs::SetString(m_BoughtBlocksSaveKey, text);
}

// An active Info child marks a block that is still to be bought. Its button only opens the
// purchase box, and m_BuyBlockIndex and m_CurrentBoughtBtn carry the choice over to BuyBlock. For
// other buttons the block is held at once, and in the game scene the shop closes.
void ShopController::ChooseBlock(Button& btn_Block) {
    const std::string_view idText = BlockIdText(btn_Block.gameObject().name());
    const GameObject* info = Child(&btn_Block.gameObject(), "Info");
    if (info && info->activeSelf()) {
        m_BuyBlockIndex = ParseOrZero<int>(idText);
        if (BlockLoader* loader = BlockLoader::m_Instance.get()) {
            SetChildText(m_MsgBox_BuyBlock.get(), "Btn_Buy/Text", std::to_string(loader->GetBlockPrice(m_BuyBlockIndex)));
            if (Image* icon = ChildComponent<Image>(m_MsgBox_BuyBlock.get(), "Block_Icon"))
                loader->GetBlockIcon(*icon, m_BuyBlockIndex);
        }
        SetActive(m_MsgBox_BuyBlock, true);
        m_CurrentBoughtBtn = &btn_Block;
        return;
    }
    // This must come before EnableMenu(false), because HoldBlock puts the block on the hotbar only
    // while the menu is open.
    HoldBlock(ParseOrZero<uint16_t>(idText));
    PlaceSelectIcon(btn_Block);
    if (InGameScene()) EnableMenu(false);
}

void ShopController::HoldBlock(int index) {
    PlayerController* player = Global::playerController.get();
    if (!player) return;
    // Only what the player picks in the open shop goes on the hotbar, not the block chosen at start.
    if (IsMenuOpen())
        if (Hotbar* hotbar = Hotbar::m_Instance.get()) hotbar->Remember(static_cast<uint16_t>(index));
    if (Inventory* inventory = player->m_Inventory.get()) inventory->SetHeldBlock(static_cast<uint16_t>(index));
    else Inventory::HeldBlock = static_cast<uint16_t>(index);
}

void ShopController::PlaceSelectIcon(Button& button) {
    if (!m_SelectIcon) return;
    m_SelectIcon->transform().SetParent(&button.transform(), false);
    m_SelectIcon->transform().SetLocalPosition(glm::vec3(0.0f));
    m_SelectIcon->SetActive(true);
}

void ShopController::ParkSelectIcon() {
    if (!m_SelectIcon || !m_MenuPanel) return;
    m_SelectIcon->transform().SetParent(&m_MenuPanel->transform(), false);
    m_SelectIcon->SetActive(false);
}

void ShopController::BuyBlock() {
    const Text* priceText = ChildComponent<Text>(m_MsgBox_BuyBlock.get(), "Btn_Buy/Text");
    const int price = priceText ? ParseOrZero<int>(priceText->text) : 0;
    if (HasEnoughCoins(price)) {
        const std::string id = std::to_string(m_BuyBlockIndex);
        Global::LogEvent("PremiumBlocks", "Bought", id);
        UpdateCoins(-price, false);
        PlaySound(1);
        if (!IsBought(m_BuyBlockIndex)) m_BoughtBlockIDs.push_back(id);
        SaveBoughtBlocks();
        // With Info hidden, the next tap on this button holds the block instead of opening the
        // purchase box. When the buttons are rebuilt, BuildButton reaches the same state through
        // IsBought.
        if (m_CurrentBoughtBtn) SetActive(Ref<GameObject>(Child(&m_CurrentBoughtBtn->gameObject(), "Info")), false);
        ChooseBoughtBlock();
    } else {
        PlaySound(0);
        OnNotEnoughCoins();
    }
    SetActive(m_MsgBox_BuyBlock, false);
}

void ShopController::ChooseBoughtBlock() {
    HoldBlock(m_BuyBlockIndex);
    if (m_CurrentBoughtBtn) PlaceSelectIcon(*m_CurrentBoughtBtn);
}

void ShopController::OnNotEnoughCoins() {
    ShowHintNotEnoughCoins();
    // The hint appears in any case, but the box is shown only when a rewarded video is ready.
    if (AdsManager::IsRewardedVideoReady()) SetActive(m_MsgBox_NoEnoughCoins, true);
}

void ShopController::ShowHintNotEnoughCoins() {
    CancelInvoke("DisableHintNotEnoughCoins");
    if (m_HintNotEnoughCoins) {
        m_HintNotEnoughCoins->SetActive(true);
        if (Animator* animator = m_HintNotEnoughCoins->GetComponent<Animator>()) animator->Play("Hint", -1, 0.0f);
    }
    Invoke("DisableHintNotEnoughCoins", InfoSeconds, [this] { DisableHintNotEnoughCoins(); });
}

void ShopController::DisableHintNotEnoughCoins() { SetActive(m_HintNotEnoughCoins, false); }

void ShopController::SelectBlockTab(int _ID) {
    if (_ID < 0 || static_cast<size_t>(_ID) >= m_BlockTabs.size()) return;
    // The old tab is hidden before the new one is shown, so choosing the current tab again leaves
    // it visible. The cast turns a negative m_OldBlockType into a huge value, which fails the
    // range check.
    if (static_cast<size_t>(m_OldBlockType) < m_BlockTabs.size()) SetActive(m_BlockTabs[static_cast<size_t>(m_OldBlockType)], false);
    SetActive(m_BlockTabs[static_cast<size_t>(_ID)], true);
    m_OldBlockType = _ID;
}

bool ShopController::IsMenuOpen() const { return m_MenuPanel && m_MenuPanel->activeSelf(); }

// Shows the shop and hides what lies behind it, or the reverse. The HUD and the start menu are
// each skipped when absent, so the same call works in either scene. The parent of the coin text
// follows the shop panel.
void ShopController::EnableMenu(bool enable) {
    if (UI_Controller* hud = Global::uiController.get()) {
        // A button that is hidden while pressed may not report its release, so the movement is
        // cancelled before the HUD disappears.
        if (enable) hud->CancelPlayerMovement();
        SetActive(hud->mainPanel, !enable);
    }
    if (Start_Menu* menu = Start_Menu::m_Instance.get()) SetActive(menu->m_MenuPanel, !enable);
    SetActive(m_MenuPanel, enable);
    if (m_CoinsText && m_CoinsText->transform().parent()) m_CoinsText->transform().parent()->gameObject().SetActive(enable);
}

void ShopController::OnClickFreeGold() { AdsManager::ShowRewardedVideo(EAdsZone::FreeGold); }
void ShopController::OnClickDoubleFreeGold() { AdsManager::ShowRewardedVideo(EAdsZone::DoubleFreeGold); }

// This only presents the offer; the coins are added in TakeFreeGold. The doubling button can be
// pressed only if a rewarded video is ready at this moment, and shows "N/A" otherwise.
void ShopController::ShowReward() {
    if (!m_MsgBox_FreeGold) return;
    m_MsgBox_FreeGold->SetActive(true);
    SetChildText(m_MsgBox_FreeGold.get(), "Text_02", std::to_string(m_FreeGoldCount));
    if (Button* twice = ChildComponent<Button>(m_MsgBox_FreeGold.get(), "Btn_DoubleReward")) {
        const bool ready = AdsManager::IsRewardedVideoReady();
        twice->SetInteractable(ready);
        if (Animator* animator = twice->GetComponent<Animator>()) animator->Play(ready ? "Blink" : "Idle");
        SetChildText(&twice->gameObject(), "Text_Reward", ready ? std::to_string(m_FreeGoldCount * FreeGoldVideoMultiplier) : "N/A");
        if (Animator* collect = ChildComponent<Animator>(&twice->gameObject(), "Text_Collect"))
            collect->Play(ready ? "VideoIdle" : "VideoLoad");
    }
}

void ShopController::TakeFreeGold(int rewardMP) {
    SetActive(m_MsgBox_FreeGold, false);
    // rewardMP multiplies the base amount: if m_FreeGoldCount is 50, a value of 1 adds 50 coins
    // and 3 adds 150.
    UpdateCoins(rewardMP * m_FreeGoldCount, true);
}

void ShopController::ShowExitPanel(bool _Show) {
    // Scene 0 is the start menu, where the exit panel is used; in other scenes the panel for going
    // back to the main menu takes its place.
    SetActive(SceneManager::GetActiveSceneIndex() == 0 ? m_ExitPanel : m_GoToMainMenuPanel, _Show);
}

void ShopController::OpenMainMenu() {
    Engine::SaveWorldInstant();
    if (UI_Controller* hud = Global::uiController.get()) hud->LoadScene(0);
}

void ShopController::ExitGame() {
    if (Start_Menu* menu = Start_Menu::m_Instance.get()) menu->OnClickLeaveGame();
}

}  // namespace Cubrix
