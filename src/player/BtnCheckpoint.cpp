/*
 * Shows a checkpoint slot's state and price, and turns a press into an action on the shared
 * SavePointController. SetCondition and SetID store what OnClickCheckPoint later acts on.
 */
#include "player/BtnCheckpoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Cubrix {

void BtnCheckpoint::SetCondition(Condition value) {
    m_Condition = value;
    // Shows the entry whose index equals the condition and hides the others, so the list must
    // follow the order of Condition.
    for (size_t i = 0; i < m_ConditionInfos.size(); ++i)
        if (m_ConditionInfos[i]) m_ConditionInfos[i]->SetActive(i == static_cast<size_t>(value));
    if (m_BtnType) m_BtnType->SetEnabled(value != Condition::Locked);
}

void BtnCheckpoint::SetID(int id) {
    m_ID = id;
    if (!m_TextPrice) return;
    if (SavePointController* checkpoints = SavePointController::m_Instance.get())
        m_TextPrice->text = std::to_string(checkpoints->GetCurrentPrice(id));
}

void BtnCheckpoint::OnClickCheckPoint() {
    // -1 is the default, so SetID has not given this button a slot yet.
    if (m_ID == -1) {
        Log::Info("Checkpoint hasn't ID!");
        return;
    }
    SavePointController* checkpoints = SavePointController::m_Instance.get();
    if (!checkpoints) return;
    switch (m_Condition) {
    case Condition::Saved:
        // The slot is noted on the controller before its message box opens; nothing is loaded
        // here. Purchaseable works the same way, while Unlocked acts at once.
        checkpoints->m_LoadPointID = m_ID;
        if (checkpoints->m_MsgBoxLoad) checkpoints->m_MsgBoxLoad->SetActive(true);
        break;
    case Condition::Unlocked: checkpoints->ChooseCheckPoint(m_ID); break;
    case Condition::Purchaseable:
        checkpoints->m_PurchaseableID = m_ID;
        if (checkpoints->m_MsgBoxBuy) checkpoints->m_MsgBoxBuy->SetActive(true);
        if (checkpoints->m_TextBuyPrice) checkpoints->m_TextBuyPrice->text = std::to_string(checkpoints->GetCurrentPrice(m_ID));
        break;
    case Condition::Locked: break;
    }
}

}  // namespace Cubrix
