/*
 * Keeps the checkpoint slots of a world in step with their buttons, the coin shop, the held block
 * and the world's file. A purchase unlocks a slot and makes it the chosen one, which puts the
 * save-point block in the player's hand; placing that block stores its position in the chosen slot
 * and opens the next one for sale. Removing a block drops its slot and moves the later ones down.
 * LoadCheckPoints has to run before SaveCheckPoints writes anything. Shop, HUD and ad calls go
 * through links that may be unset.
 */
#include "player/SavePointController.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <glm/geometric.hpp>

#include "player/AdLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Text.h"
#include "player/CheckpointButton.h"
#include "player/HudLinks.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "player/PositionRecordCodec.h"
#include "player/ShopLinks.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

void SavePointController::Awake() {
    m_instance = this;
    WorldSaveLinks::saveCheckPoints = [self = Ref<SavePointController>(this)] {
        if (self) self->SaveCheckPoints();
    };
}

void SavePointController::Start() {
    if (m_firstScreen && PlayerPrefs::GetInt(PreferenceKeys::CheckpointScreen, 0) == 0) m_firstScreen->SetActive(true);
    if (m_btnCheckPointHint) m_btnCheckPointHint->SetActive(PlayerPrefs::GetInt(PreferenceKeys::CheckpointHint, 0) == 0);
}

void SavePointController::OnDestroy() {
    // If another controller has woken since, the instance and the save link belong to that one and
    // must stay.
    if (m_instance.get() != this) return;
    m_instance = nullptr;
    WorldSaveLinks::saveCheckPoints = nullptr;
}

void SavePointController::LoadCheckPoints() {
    // Set even when the world has no file yet, so that a new world can be saved too.
    m_loaded = true;
    const std::string path = Global::WorldPath() + FileName;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        const std::string bytes = Global::ReadFile(path);
        m_checkPoints = DecompressData(bytes);
        // What this program wrote reads back to the same bytes. Anything else is kept before the
        // next save replaces it.
        if (CompressData() != bytes) {
            const std::optional<std::string> copy = Storage::KeepDamagedCopy(path);
            Log::Error("The check points file " + path + " could not be read whole; " +
                       (copy ? "it is kept as " + std::filesystem::path(*copy).filename().string() : "no copy could be kept") +
                       " and the " + std::to_string(m_checkPoints.size()) + " check points that read are used.");
        }
    }
    // Must come after the byte comparison above: it adds slots and turns a Locked one
    // Purchaseable, so even an intact file could then look damaged.
    InitCheckpoints();
}

void SavePointController::SaveCheckPoints() {
    if (!m_loaded) return;
    if (Global::WriteFile(Global::WorldPath() + FileName, CompressData())) Log::Info("Check points Saved");
}

std::string SavePointController::CompressData() const {
    std::vector<PositionRecord> records;
    records.reserve(m_checkPoints.size());
    for (const Checkpoint& point : m_checkPoints) records.push_back({static_cast<uint16_t>(point.conditionID), point.pos});
    return PositionRecordCodec::Encode(records);
}

std::vector<SavePointController::Checkpoint> SavePointController::DecompressData(std::string_view text) {
    std::vector<Checkpoint> points;
    for (const PositionRecord& record : PositionRecordCodec::Decode(text, FileName)) {
        const bool known = record.unit <= static_cast<int>(Condition::Saved);
        points.push_back({known ? record.unit : static_cast<int>(Condition::Locked), record.position});
    }
    return points;
}

// Gives every button a record and opens the first Locked slot that follows a Saved one. The walk
// goes upward and looks at the slot before, so states 3,0,0 become 3,1,0: the middle slot is now
// Purchaseable, not Saved, and the last stays Locked. Running it again changes nothing more.
void SavePointController::InitCheckpoints() {
    for (size_t i = 0; i < m_btnCheckPoints.size(); ++i) {
        if (m_btnCheckPoints[i]) m_btnCheckPoints[i]->SetID(static_cast<int>(i));
        if (m_checkPoints.size() <= i) m_checkPoints.push_back({});
        Checkpoint& record = m_checkPoints[i];
        const bool previousSaved = i == 0 || m_checkPoints[i - 1].conditionID == static_cast<int>(Condition::Saved);
        if (record.conditionID == static_cast<int>(Condition::Locked) && previousSaved)
            record.conditionID = static_cast<int>(Condition::Purchaseable);
        if (m_btnCheckPoints[i]) m_btnCheckPoints[i]->SetCondition(static_cast<Condition>(record.conditionID));
    }
}

// Changes the record and its button together, so the panel shows what will be saved. A slot
// without a button still has its record changed, and an id outside the list is ignored.
void SavePointController::SetSlot(int id, Condition condition) {
    if (id < 0 || static_cast<size_t>(id) >= m_checkPoints.size()) return;
    m_checkPoints[static_cast<size_t>(id)].conditionID = static_cast<int>(condition);
    if (static_cast<size_t>(id) < m_btnCheckPoints.size() && m_btnCheckPoints[static_cast<size_t>(id)])
        m_btnCheckPoints[static_cast<size_t>(id)]->SetCondition(condition);
}

void SavePointController::ShowBox(const Ref<GameObject>& box, bool show) {
    if (box) box->SetActive(show);
}

void SavePointController::ShowCheckPointsPanel(bool enable) {
    ShowBox(m_panelCheckPoints, enable);
    if (HudLinks::showMainPanel) HudLinks::showMainPanel(!enable);
    // Opening the panel while the hint shows retires it for good: the stored 1 keeps Start from
    // showing it again.
    if (enable && m_btnCheckPointHint && m_btnCheckPointHint->activeSelf()) {
        m_btnCheckPointHint->SetActive(false);
        PlayerPrefs::SetInt(PreferenceKeys::CheckpointHint, 1);
    }
    if (enable && AdLinks::rollCheckpointsInterstitial) AdLinks::rollCheckpointsInterstitial();
}

void SavePointController::PlayHudSound(int clip) {
    if (HudLinks::playSound) HudLinks::playSound(clip);
}

void SavePointController::OnClickBuy() {
    // With the default price of 50, slot 0 costs 50 and slot 2 costs 150.
    const int price = GetCurrentPrice(m_purchaseableID);
    ShowBox(m_msgBoxBuy, false);
    // An unset link counts as too few coins, so nothing is unlocked without a balance check.
    if (ShopLinks::hasEnoughCoins && ShopLinks::hasEnoughCoins(price)) {
        if (ShopLinks::updateCoins) ShopLinks::updateCoins(-price, false);
        PlayHudSound(1);
        SetSlot(m_purchaseableID, Condition::Unlocked);
        ChooseCheckPoint(m_purchaseableID);
        return;
    }
    ShowCheckPointsPanel(false);
    PlayHudSound(0);
    if (ShopLinks::onNotEnoughCoins) ShopLinks::onNotEnoughCoins();
}

void SavePointController::ChooseCheckPoint(int id) {
    // The block is remembered only when it is not already the save-point block; choosing twice in
    // a row would otherwise overwrite the player's own block with 816.
    if (Global::playerController && Inventory::HeldBlock() != SavePointBlock) {
        m_lastHeldBlockId = Inventory::HeldBlock();
        Inventory::SetHeldBlock(SavePointBlock);
    }
    m_chosenID = id;
    ShowCheckPointsPanel(false);
}

void SavePointController::OnPlaceSavePoint(glm::vec3 point) {
    // A placement brings only a position, so m_chosenID decides which slot receives it.
    if (m_chosenID < 0 || static_cast<size_t>(m_chosenID) >= m_checkPoints.size()) return;
    m_checkPoints[static_cast<size_t>(m_chosenID)].pos = point;
    SetSlot(m_chosenID, Condition::Saved);
    if (static_cast<size_t>(m_chosenID) + 1 < m_checkPoints.size()) SetSlot(m_chosenID + 1, Condition::Purchaseable);
    if (Global::playerController) Inventory::SetHeldBlock(m_lastHeldBlockId);
}

void SavePointController::OnRemoveSavePoint(glm::vec3 point) {
    const auto found = std::find_if(m_checkPoints.begin(), m_checkPoints.end(), [point](const Checkpoint& record) {
        // Slots that were never placed hold the default position 0,0,0, so without the Saved test
        // a block removed at the origin could match one of them.
        return record.conditionID == static_cast<int>(Condition::Saved) && glm::distance(record.pos, point) < SamePointDistance;
    });
    if (found != m_checkPoints.end()) {
        m_checkPoints.erase(found);
        if (m_chosenID > 0) --m_chosenID;
    }
    // Erasing shortens the list, and this refills it to one record per button. With three buttons
    // at 3,3,1, removing the first leaves 3,1, which becomes 3,1,0; the buttons then take on the
    // shifted states.
    InitCheckpoints();
}

void SavePointController::OnClickLoad() {
    ShowBox(m_msgBoxLoad, false);
    ShowCheckPointsPanel(false);
    // Checked after the box and panel are hidden, so they close even when there is no such slot to
    // load.
    if (m_loadPointID < 0 || static_cast<size_t>(m_loadPointID) >= m_checkPoints.size()) return;
    if (PlayerController* player = Global::playerController.get())
        player->LoadCheckPoint(m_checkPoints[static_cast<size_t>(m_loadPointID)].pos);
}

void SavePointController::OnClickFirstScreenDone() {
    ShowBox(m_firstScreen, false);
    PlayerPrefs::SetInt(PreferenceKeys::CheckpointScreen, 1);
}

}  // namespace Cubrix
