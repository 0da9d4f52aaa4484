/*
 * Rolls a treasure for a destroyed block and runs the menus of a touched chest up to its payout.
 * The chest's state is its type, its coin count and two flags, and the steps come in order:
 * ShowTreasureMenu, a video request, ShowTreasureDoubleMenu, optionally a second video and
 * ShowFinalRewardMenu, then ClaimTreasure. The click handlers only ask for a video; the flags
 * change in the menu methods that follow it. Each step checks the state first, so a call out of
 * turn is ignored.
 */
#include "rewards/TreasureController.h"

#include "blocks/VoxelEventsLinks.h"
#include "environment/CoinLinks.h"
#include "platform/core/Transform.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardLinks.h"
#include "rewards/RewardWidgets.h"

namespace Cubrix {

namespace {

using namespace RewardWidgets;

// Null and too high an index both give null, so lookups can be nested without a check at each
// level. The index must not be negative.
GameObject* ChildAt(GameObject* parent, int index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

GameObject* Up(GameObject* object) {
    Transform* parent = object ? object->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

// Menus start at the bronze chest: type 2 maps to entry 0 and type 4 to entry 2.
GameObject* Entry(const std::vector<Ref<GameObject>>& menu, int type) {
    const int index = type - 2;
    if (index < 0 || index >= static_cast<int>(menu.size())) return nullptr;
    return menu[static_cast<size_t>(index)].get();
}

// An entry is shown and hidden with its parent and grandparent.
void ShowWithParents(GameObject* entry, bool shown) {
    for (GameObject* level : {entry, Up(entry), Up(Up(entry))}) {
        if (level) level->SetActive(shown);
    }
}

}  // namespace

void TreasureController::Awake() {
    m_instance = this;
    // The link is static and can be called at any time, so it holds a Ref and checks it rather
    // than keeping a bare pointer.
    VoxelEventsLinks::spawnTreasure = [ref = Ref<TreasureController>(this)](glm::vec3 position) {
        if (TreasureController* controller = ref.get()) controller->SpawnTreasure(position);
    };
}

void TreasureController::OnDestroy() {
    if (m_instance == this) {
        m_instance.reset();
        VoxelEventsLinks::spawnTreasure = nullptr;
    }
}

ETreasureType TreasureController::SpawnTreasure(glm::vec3 position) {
    // The position picked is the treasure type. With the default weights totalling 1000, a draw of
    // 0.96 lands at 960, inside the bronze range of 950 to 975. A pick that fails gives 0, which
    // reads as none.
    const int type = FortuneWheelManager::GetPrediction(Weights);
    // A chest can only be opened with a video: without one ready, nothing is left.
    if (type > 1 && !RewardLinks::AdsReady()) return ETreasureType::none;
    // Only types 1 to 4 have a template, so the two highest types leave nothing even if given a
    // weight.
    if (type < 1 || type > 4) return ETreasureType::none;
    const size_t templateIndex = static_cast<size_t>(type - 1);
    if (templateIndex >= m_treasureObjects.size() || !m_treasureObjects[templateIndex]) return ETreasureType::none;
    Instantiate(*m_treasureObjects[templateIndex], position, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    return static_cast<ETreasureType>(type);
}

// Stores the coins instead of returning them, and starts from the base count each time, so a
// factor of 3 makes bronze 600 whatever was stored before. Anything but a chest stores -1, which
// the other steps treat as nothing to pay.
void TreasureController::GetCurrentTreasureCount(int rewardMP) {
    switch (m_currentTreasure) {
        case 2: m_currentTreasureCount = rewardMP * m_bronzeTreasureCount; break;
        case 3: m_currentTreasureCount = rewardMP * m_silverTreasureCount; break;
        case 4: m_currentTreasureCount = rewardMP * m_goldTreasureCount; break;
        default: m_currentTreasureCount = -1; break;
    }
}

void TreasureController::ShowTreasureMenu(int treasureType) {
    if (!IsChest(treasureType)) return;
    // Hiding comes first because entries may share parents; showing the chosen one afterwards
    // switches its parents back on.
    for (const Ref<GameObject>& entry : m_closedChestMenu) ShowWithParents(entry.get(), false);
    GameObject* entry = Entry(m_closedChestMenu, treasureType);
    ShowWithParents(entry, true);
    m_currentTreasure = treasureType;
    // Both flags start over with each chest, so an earlier chest's videos do not count for this
    // one.
    m_chestOpened = false;
    m_chestTripled = false;
    GetCurrentTreasureCount(1);
    SetText(ChildAt(ChildAt(Up(entry), 3), 1), "", std::to_string(m_currentTreasureCount));
}

void TreasureController::OnOpenChestClicked() {
    if (!IsChest(m_currentTreasure) || m_currentTreasureCount <= 0 || m_chestOpened) return;
    static constexpr RewardZone kZones[] = {RewardZone::BronzeChest, RewardZone::SilverChest, RewardZone::GoldChest};
    // The zone table starts at bronze, hence the offset of 2; IsChest above keeps the index within
    // its three entries. With no link set the click does nothing.
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(kZones[m_currentTreasure - 2]);
}

void TreasureController::OnDoubleTreaseureClicked() {
    // Tripling needs a chest that is already open and has not been tripled yet.
    if (!IsChest(m_currentTreasure) || m_currentTreasureCount <= 0 || !m_chestOpened || m_chestTripled) return;
    static constexpr RewardZone kZones[] = {RewardZone::DoubleBronzeChest, RewardZone::DoubleSilverChest, RewardZone::DoubleGoldChest};
    if (RewardLinks::showRewardVideo) RewardLinks::showRewardVideo(kZones[m_currentTreasure - 2]);
}

void TreasureController::ShowTreasureDoubleMenu() {
    if (!IsChest(m_currentTreasure) || m_currentTreasureCount <= 0) return;
    // This flag makes the chest payable: from here ClaimTreasure pays the stored count.
    m_chestOpened = true;
    HideMenus();
    GameObject* entry = Entry(m_openChestMenu, m_currentTreasure);
    ShowWithParents(entry, true);
    SetText(ChildAt(entry, 2), "", std::to_string(m_currentTreasureCount));
    GameObject* twice = ChildAt(Up(entry), 4);
    // Only the offer is shown here, such as 600 for a silver count of 200; the stored count stays
    // single until ShowFinalRewardMenu.
    SetText(ChildAt(twice, 1), "", std::to_string(m_currentTreasureCount * 3));
    SetInteractable(twice, true);
}

void TreasureController::ShowFinalRewardMenu() {
    // The tripled flag is tested here as well as at the click, so a repeated reward call changes
    // nothing.
    if (!IsChest(m_currentTreasure) || m_currentTreasureCount <= 0 || !m_chestOpened || m_chestTripled) return;
    m_chestTripled = true;
    GetCurrentTreasureCount(3);
    GameObject* entry = Entry(m_openChestMenu, m_currentTreasure);
    SetText(ChildAt(entry, 2), "", std::to_string(m_currentTreasureCount));
    GameObject* twice = ChildAt(Up(entry), 4);
    SetText(ChildAt(twice, 1), "", std::to_string(m_currentTreasureCount));
    SetInteractable(twice, false);
}

void TreasureController::ClaimTreasure() {
    HideMenus();
    // Only an opened chest pays, and only once; closing the closed menu leaves the chest unpaid.
    const int coins = m_chestOpened ? m_currentTreasureCount : 0;
    // The state is cleared before the coins are handed over, so a second claim, even one made from
    // within updateCoins, finds no open chest and pays nothing.
    m_currentTreasure = 0;
    m_currentTreasureCount = -1;
    m_chestOpened = m_chestTripled = false;
    if (coins > 0 && CoinLinks::updateCoins) CoinLinks::updateCoins(coins, true);
}

// Covers both menu lists, so callers need not know which of the two is on screen.
void TreasureController::HideMenus() {
    for (const Ref<GameObject>& entry : m_closedChestMenu) ShowWithParents(entry.get(), false);
    for (const Ref<GameObject>& entry : m_openChestMenu) ShowWithParents(entry.get(), false);
}

}  // namespace Cubrix
