#pragma once
// The coin balance and the block shop: the tabs of catalogue buttons in which the player picks the
// block to place, the purchase of locked blocks, free gold for a watched video, the not-enough-coins
// hint and the confirmations for leaving the game or going back to the menu. Every gain or spend of
// coins goes through UpdateCoins. One shop lives in each scene; all of them read and write the same
// stored balance and bought list, so they always agree.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Cubrix {

class Button;
class GameObject;
class GridLayoutGroup;
class SoundController;
class Text;

class ShopController : public Component {
public:
    static inline Ref<ShopController> m_Instance;

    Ref<GameObject> m_PF_BlockLoader;  // template of the catalogue loader
    Ref<Text> m_CoinsText;             // its parent is the coin display
    Ref<SoundController> m_SoundController;
    Ref<Button> m_BtnShopFreeGold;     // child "Text_Count"
    Ref<GameObject> m_CoinsInfo;       // child "Text_Count"
    std::vector<Ref<GameObject>> m_BlockTabs;  // each holds "ScrollView"/"Blocks_Grid"
    Ref<GameObject> m_MenuPanel;
    Ref<Button> m_BtnStartMenu;
    Ref<GameObject> m_SelectIcon;
    Ref<GameObject> m_MsgBox_BuyBlock;  // "Btn_Buy"/"Text", "Block_Icon"
    Ref<GameObject> m_MsgBox_NoEnoughCoins;
    Ref<GameObject> m_MsgBox_FreeGold;  // "Text_02", "Btn_DoubleReward" with "Text_Reward" and "Text_Collect"
    Ref<GameObject> m_MsgBox_VideoLoading;
    Ref<GameObject> m_MsgBox_VideoFailed;
    Ref<GameObject> m_ExitPanel;
    Ref<GameObject> m_GoToMainMenuPanel;
    Ref<GameObject> m_HintNotEnoughCoins;  // its animator has a state "Hint"
    int m_FreeGoldCount = 20;
    std::string m_BoughtBlocksSaveKey = "PB";
    int m_Coins = 0;
    int m_BuyBlockIndex = 0;
    int m_OldBlockType = 0;
    Ref<Button> m_CurrentBoughtBtn;
    std::vector<Ref<GridLayoutGroup>> m_ScrollLists;
    std::vector<std::string> m_BoughtBlockIDs;

    static constexpr int StartingCoins = 250;
    static constexpr float InfoSeconds = 2.0f;
    static constexpr int FreeGoldVideoMultiplier = 3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Adds (or with a negative value takes) coins; the balance stays within 0 and the int range.
    void UpdateCoins(int addValue, bool showEffect);
    bool HasEnoughCoins(int count) const { return m_Coins >= count; }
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

    // Takes the selection marker off the block buttons before the catalogue rebuilds them.
    void ParkSelectIcon();

private:
    void LinkCoins();
    void GetBoughtBlocks();
    void SaveBoughtBlocks() const;
    void HoldBlock(int index);
    void PlaceSelectIcon(Button& button);
    void PlaySound(int clip);
    bool InGameScene() const;
};

}  // namespace Cubrix
