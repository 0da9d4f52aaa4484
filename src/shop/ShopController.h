#pragma once
// The coin balance and the block shop: the tabs of catalogue buttons in which the player picks the
// block to place, the purchase of locked blocks, free gold for a watched video, the not-enough-coins
// hint and the confirmations for leaving the game or going back to the menu. Every gain or spend of
// coins goes through UpdateCoins. One shop lives in each scene; all of them read and write the same
// stored balance and bought list, so they always agree.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "shop/BlockCatalogueText.h"

namespace Cubrix {

class Button;
class GameObject;
class GridLayoutGroup;
class SoundController;
class Text;

class ShopController : public Component {
public:
    static inline Ref<ShopController> m_instance;

    Ref<GameObject> m_blockLoaderTemplate;  // template of the catalogue loader
    Ref<Text> m_coinsText;             // its parent is the coin display
    Ref<SoundController> m_soundController;
    Ref<Button> m_btnShopFreeGold;     // child "Text_Count"
    Ref<GameObject> m_coinsInfo;       // child "Text_Count"
    std::vector<Ref<GameObject>> m_blockTabs;  // each holds "ScrollView"/"Blocks_Grid"
    Ref<GameObject> m_menuPanel;
    Ref<Button> m_btnStartMenu;
    Ref<GameObject> m_selectIcon;
    Ref<GameObject> m_msgBox_BuyBlock;  // "Btn_Buy"/"Text", "Block_Icon"
    Ref<GameObject> m_msgBox_NoEnoughCoins;
    Ref<GameObject> m_msgBox_FreeGold;  // "Text_02", "Btn_DoubleReward" with "Text_Reward" and "Text_Collect"
    Ref<GameObject> m_msgBox_VideoLoading;
    Ref<GameObject> m_msgBox_VideoFailed;
    Ref<GameObject> m_exitPanel;
    Ref<GameObject> m_goToMainMenuPanel;
    Ref<GameObject> m_hintNotEnoughCoins;  // its animator has a state "Hint"
    int m_minRowCount = 5;  // a tab's content is never shorter than this many rows of buttons
    int m_freeGoldCount = 20;
    std::string m_boughtBlocksSaveKey = "PB";
    int m_coins = 0;
    int m_buyBlockIndex = 0;
    int m_oldBlockType = 0;
    Ref<Button> m_currentBoughtBtn;
    std::vector<Ref<GridLayoutGroup>> m_scrollLists;
    std::vector<std::string> m_boughtBlockIDs;
    std::optional<bool> m_doubleRewardReady;  // what the free-gold box's double button shows

    static constexpr int StartingCoins = 250;
    static constexpr float InfoSeconds = 2.0f;
    static constexpr int FreeGoldVideoMultiplier = 3;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Adds (or with a negative value takes) coins; the balance stays within 0 and the int range.
    void UpdateCoins(int addValue, bool showEffect);
    bool HasEnoughCoins(int count) const { return m_coins >= count; }
    const std::vector<std::string>& BoughtBlockIDs();
    bool IsBought(int index);

    void ChooseBlock(Button& btn_Block);
    void BuyBlock();
    void ChooseBoughtBlock();
    void SelectBlockTab(int _ID);
    void EnableMenu(bool enable);
    bool IsMenuOpen() const;

    void OnClickFreeGold();
    void OnClickDoubleFreeGold();
    void ShowReward();
    void TakeFreeGold(int rewardMP);

    void OnNotEnoughCoins();
    void ShowHintNotEnoughCoins();
    void DisableHintNotEnoughCoins();
    void ShowCoinsInfo(int count);
    void HideCoinsInfo();

    void ShowExitPanel(bool _Show);
    void OpenMainMenu();
    void ExitGame();

    // Replaces the tabs' buttons with one per catalogue row on an existing tab, in row order, chooses
    // the loader's default block, and sizes each tab to its buttons.
    void ShowBlocks(const std::vector<BlockCatalogueText::Row>& rows);

private:
    void LinkCoins();
    void MarkHeldBlock();
    void ParkSelectIcon();
    void ClearBlockButtons();
    void SizeTab(GridLayoutGroup& grid, int buttons) const;
    void GetBoughtBlocks();
    void SaveBoughtBlocks() const;
    void HoldBlock(int index);
    void PlaceSelectIcon(Button& button);
    void PlaySound(int clip);
    void ShowDoubleReward();
    bool InGameScene() const;
};

}  // namespace Cubrix
