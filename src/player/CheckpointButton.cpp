/*
 * Shows a checkpoint slot's state and price and turns a press into the matching action on the
 * shared SavePointController. SetID must give the button its slot before a press has any effect.
 * Loading and buying go through a message box, while an unlocked slot is chosen at once.
 */
#include "player/CheckpointButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Cubrix {

void CheckpointButton::SetCondition(Condition value) {
    m_condition = value;
    // Exactly the info object at the condition's index is switched on; empty entries are skipped.
    for (size_t i = 0; i < m_conditionInfos.size(); ++i)
        if (m_conditionInfos[i]) m_conditionInfos[i]->SetActive(i == static_cast<size_t>(value));
    if (m_btnType) m_btnType->SetEnabled(value != Condition::Locked);
}

void CheckpointButton::SetID(int id) {
    m_id = id;
    if (!m_textPrice) return;
    if (SavePointController* checkpoints = SavePointController::m_instance.get())
        m_textPrice->text = std::to_string(checkpoints->GetCurrentPrice(id));
}

void CheckpointButton::OnClickCheckPoint() {
    if (m_id == -1) {
        Log::Info("Checkpoint hasn't ID!");
        return;
    }
    SavePointController* checkpoints = SavePointController::m_instance.get();
    if (!checkpoints) return;
    switch (m_condition) {
    case Condition::Saved:
        // The slot is stored on the controller before the box opens, because the box itself is
        // given no id.
        checkpoints->m_loadPointID = m_id;
        if (checkpoints->m_msgBoxLoad) checkpoints->m_msgBoxLoad->SetActive(true);
        break;
    case Condition::Unlocked: checkpoints->ChooseCheckPoint(m_id); break;
    case Condition::Purchaseable:
        checkpoints->m_purchaseableID = m_id;
        if (checkpoints->m_msgBoxBuy) checkpoints->m_msgBoxBuy->SetActive(true);
        if (checkpoints->m_textBuyPrice) checkpoints->m_textBuyPrice->text = std::to_string(checkpoints->GetCurrentPrice(m_id));
        break;
    case Condition::Locked: break;
    }
}

}  // namespace Cubrix
