#pragma once
// One slot's button on the checkpoints panel: shows the slot's state and price, and hands a press to
// the checkpoint controller as the state asks (teleport, mark, buy).

#include <vector>

#include "platform/core/Component.h"
#include "player/SavePointController.h"

namespace Cubrix {

class Button;
class GameObject;
class Text;

class CheckpointButton : public Component {
public:
    using Condition = SavePointController::Condition;

    std::vector<Ref<GameObject>> m_conditionInfos;  // index = Condition value
    Ref<Button> m_btnType;
    Ref<Text> m_textPrice;
    Condition m_condition = Condition::Locked;
    int m_id = -1;

    void SetCondition(Condition value);
    void SetID(int id);
    void OnClickCheckPoint();
};

}  // namespace Cubrix
