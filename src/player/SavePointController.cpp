/*
 * Runs a row of purchasable checkpoint slots, from file text to buttons to the player's hand.
 * LoadCheckPoints decodes the stored row and InitCheckpoints matches it to the buttons; until that
 * load has run, SaveCheckPoints writes nothing. Buying or choosing a slot puts the save-point
 * block in the player's hand, and placing that block comes back through OnPlaceSavePoint, which
 * records the position. m_ChosenID carries the slot from the choice to the placing. Slot states
 * live in m_CheckPoints, and the buttons only mirror them.
 */
#include "player/SavePointController.h"

#include <charconv>
#include <filesystem>

#include <glm/geometric.hpp>

#include "player/AdLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"
#include "player/BtnCheckpoint.h"
#include "player/HudLinks.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "player/ShopLinks.h"
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

namespace {

// Writes the shortest decimal text that reads back as the same float, whatever the locale, so a
// comma can separate the numbers. std::to_chars adds no terminating zero, hence the append up to
// written.ptr.
void AppendNumber(std::string& line, float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, written.ptr);
}

}  // namespace

void SavePointController::Awake() {
    m_Instance = this;
    // The link holds a Ref and tests it, so a world save that comes after this object is gone does
    // nothing.
    WorldSaveLinks::saveCheckPoints = [self = Ref<SavePointController>(this)] {
        if (self) self->SaveCheckPoints();
    };
}

void SavePointController::Start() {
    // A stored 0, also the default, means not seen yet. OnClickFirstScreenDone and the first
    // opening of the panel store 1.
    if (m_FirstScreen && PlayerPrefs::GetInt(PreferenceKeys::CheckpointScreen, 0) == 0) m_FirstScreen->SetActive(true);
    if (m_BtnCheckPointHint) m_BtnCheckPointHint->SetActive(PlayerPrefs::GetInt(PreferenceKeys::CheckpointHint, 0) == 0);
}

void SavePointController::OnDestroy() {
    // A newer controller may have taken over m_Instance and the save link in its Awake; clearing
    // them here would cut it off.
    if (m_Instance.get() != this) return;
    m_Instance = nullptr;
    WorldSaveLinks::saveCheckPoints = nullptr;
}

void SavePointController::LoadCheckPoints() {
    // Set even when the world has no file yet, so that a new world's slots can be saved.
    m_loaded = true;
    const std::string path = Global::WorldPath() + FileName;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (std::filesystem::exists(path, error)) m_CheckPoints = DecompressData(Global::ReadFile(path));
    InitCheckpoints();
}

void SavePointController::SaveCheckPoints() {
    if (!m_loaded) return;
    if (Global::WriteFile(Global::WorldPath() + FileName, CompressData())) Log::Info("Check points Saved");
}

std::string SavePointController::CompressData() const {
    // The first UTF-16 unit is the number of records. Each record is one unit for the state, then
    // its position as a text line: a Saved slot at (1.5, 20, -3) becomes the unit 3 followed by
    // "1.5,20,-3" and a newline. DecompressData relies on this exact order.
    std::u16string text(1, static_cast<char16_t>(m_CheckPoints.size()));
    for (const Checkpoint& point : m_CheckPoints) {
        std::string line;
        AppendNumber(line, point.pos.x);
        line += ',';
        AppendNumber(line, point.pos.y);
        line += ',';
        AppendNumber(line, point.pos.z);
        line += '\n';
        text += static_cast<char16_t>(point.conditionID);
        text += Utf8::ToUtf16(line);
    }
    return Utf8::FromUtf16(text);
}

std::vector<SavePointController::Checkpoint> SavePointController::DecompressData(std::string_view text) {
    const std::u16string units = Utf8::ToUtf16(text);
    std::vector<Checkpoint> records;
    if (units.empty()) return records;
    const size_t count = units[0];
    size_t at = 1;
    while (records.size() < count && at < units.size()) {
        const int condition = units[at++];
        // The search starts after the state unit, so that unit is not taken for a line end. A last
        // line without a newline runs to the end of the text, and the step to end + 1 then stops
        // the loop.
        const size_t end = std::min(units.find(u'\n', at), units.size());
        const std::string line = Utf8::FromUtf16(std::u16string_view(units).substr(at, end - at));
        const bool known = condition >= static_cast<int>(Condition::Locked) && condition <= static_cast<int>(Condition::Saved);
        records.push_back({known ? condition : static_cast<int>(Condition::Locked), Global::LineToVector3(line)});
        at = end + 1;
    }
    return records;
}

// Gives each button index a record and opens the first slot that may be bought. The walk must go
// upwards, as a slot is judged by the one before it: Saved, Locked, Locked becomes Saved,
// Purchaseable, Locked. The third stays Locked because its neighbour is only Purchaseable.
void SavePointController::InitCheckpoints() {
    for (size_t i = 0; i < m_BtnCheckPoints.size(); ++i) {
        if (m_BtnCheckPoints[i]) m_BtnCheckPoints[i]->SetID(static_cast<int>(i));
        if (m_CheckPoints.size() <= i) m_CheckPoints.push_back({});
        // Taken after the push_back, which may move the vector's storage and leave an earlier
        // reference dangling.
        Checkpoint& record = m_CheckPoints[i];
        const bool previousSaved = i == 0 || m_CheckPoints[i - 1].conditionID == static_cast<int>(Condition::Saved);
        if (record.conditionID == static_cast<int>(Condition::Locked) && previousSaved)
            record.conditionID = static_cast<int>(Condition::Purchaseable);
        if (m_BtnCheckPoints[i]) m_BtnCheckPoints[i]->SetCondition(static_cast<Condition>(record.conditionID));
    }
}

void SavePointController::SetSlot(int id, Condition condition) {
    // There can be more records than buttons, so the record and its button are range-checked
    // separately.
    if (id < 0 || static_cast<size_t>(id) >= m_CheckPoints.size()) return;
    m_CheckPoints[static_cast<size_t>(id)].conditionID = static_cast<int>(condition);
    if (static_cast<size_t>(id) < m_BtnCheckPoints.size() && m_BtnCheckPoints[static_cast<size_t>(id)])
        m_BtnCheckPoints[static_cast<size_t>(id)]->SetCondition(condition);
}

void SavePointController::ShowBox(const Ref<GameObject>& box, bool show) {
    if (box) box->SetActive(show);
}

void SavePointController::ShowCheckPointsPanel(bool enable) {
    ShowBox(m_PanelCheckPoints, enable);
    if (HudLinks::showMainPanel) HudLinks::showMainPanel(!enable);
    // The first opening counts as having seen the hint; the stored 1 keeps Start from showing it
    // again.
    if (enable && m_BtnCheckPointHint && m_BtnCheckPointHint->activeSelf()) {
        m_BtnCheckPointHint->SetActive(false);
        PlayerPrefs::SetInt(PreferenceKeys::CheckpointHint, 1);
    }
    if (enable && AdLinks::rollCheckpointsInterstitial) AdLinks::rollCheckpointsInterstitial();
}

void SavePointController::PlayHudSound(int clip) {
    if (HudLinks::playSound) HudLinks::playSound(clip);
}

void SavePointController::OnClickBuy() {
    // The price grows with the slot: at the default of 50, slot 0 costs 50 and slot 2 costs 150.
    const int price = GetCurrentPrice(m_PurchaseableID);
    ShowBox(m_MsgBoxBuy, false);
    // With no shop linked the purchase is refused and takes the not-enough-coins path.
    if (ShopLinks::hasEnoughCoins && ShopLinks::hasEnoughCoins(price)) {
        if (ShopLinks::updateCoins) ShopLinks::updateCoins(-price, false);
        PlayHudSound(1);
        SetSlot(m_PurchaseableID, Condition::Unlocked);
        ChooseCheckPoint(m_PurchaseableID);
        return;
    }
    ShowCheckPointsPanel(false);
    PlayHudSound(0);
    if (ShopLinks::onNotEnoughCoins) ShopLinks::onNotEnoughCoins();
}

void SavePointController::HoldBlock(uint16_t block) {
    PlayerController* player = Global::playerController.get();
    if (Inventory* inventory = player ? player->m_Inventory.get() : nullptr) inventory->SetHeldBlock(block);
    else Inventory::HeldBlock = block;
}

void SavePointController::ChooseCheckPoint(int id) {
    // The held block is remembered only if it is not the save-point block already. Otherwise a
    // second choice would overwrite the player's own block with 816, and OnPlaceSavePoint would
    // hand that back.
    if (Global::playerController && Inventory::HeldBlock != SavePointBlock) {
        m_LastHealdBlockID = Inventory::HeldBlock;
        HoldBlock(SavePointBlock);
    }
    m_ChosenID = id;
    ShowCheckPointsPanel(false);
}

void SavePointController::OnPlaceSavePoint(glm::vec3 point) {
    // An empty row fails this test too, so a block placed before the slots are filled changes
    // nothing.
    if (m_ChosenID < 0 || static_cast<size_t>(m_ChosenID) >= m_CheckPoints.size()) return;
    m_CheckPoints[static_cast<size_t>(m_ChosenID)].pos = point;
    SetSlot(m_ChosenID, Condition::Saved);
    if (static_cast<size_t>(m_ChosenID) + 1 < m_CheckPoints.size()) SetSlot(m_ChosenID + 1, Condition::Purchaseable);
    if (Global::playerController) HoldBlock(m_LastHealdBlockID);
}

void SavePointController::OnRemoveSavePoint(glm::vec3 point) {
    const auto found = std::find_if(m_CheckPoints.begin(), m_CheckPoints.end(), [point](const Checkpoint& record) {
        return record.conditionID == static_cast<int>(Condition::Saved) && glm::distance(record.pos, point) < SamePointDistance;
    });
    if (found != m_CheckPoints.end()) {
        // The record is erased, not reset, so later slots move down one place and InitCheckpoints
        // refills the end. With three buttons, Saved A, Saved B, Purchaseable becomes Saved B,
        // Purchaseable, Locked once A is removed.
        m_CheckPoints.erase(found);
        if (m_ChosenID > 0) --m_ChosenID;
    }
    InitCheckpoints();
}

void SavePointController::OnClickLoad() {
    // Both windows close before the range check, so an ID without a record still returns the
    // player to the game.
    ShowBox(m_MsgBoxLoad, false);
    ShowCheckPointsPanel(false);
    if (m_LoadPointID < 0 || static_cast<size_t>(m_LoadPointID) >= m_CheckPoints.size()) return;
    if (PlayerController* player = Global::playerController.get())
        player->LoadCheckPoint(m_CheckPoints[static_cast<size_t>(m_LoadPointID)].pos);
}

void SavePointController::OnClickFirstScreenDone() {
    ShowBox(m_FirstScreen, false);
    PlayerPrefs::SetInt(PreferenceKeys::CheckpointScreen, 1);
}

}  // namespace Cubrix
