#pragma once
// The world's row of checkpoint slots: bought one after the other with coins, marked by placing the
// save-point block (816), and teleported to from the checkpoints panel. The slots and their
// positions live in the world's "Check.pt", written with every world save.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class CheckpointButton;
class GameObject;
class Text;

class SavePointController : public Component {
public:
    enum class Condition { Locked = 0, Purchaseable = 1, Unlocked = 2, Saved = 3 };

    struct Checkpoint {
        int conditionID = 0;
        glm::vec3 pos{0.0f};
        bool operator==(const Checkpoint&) const = default;
    };

    static inline Ref<SavePointController> m_instance;
    static constexpr const char* FileName = "Check.pt";
    static constexpr uint16_t SavePointBlock = 816;
    static constexpr float SamePointDistance = 0.1f;

    std::vector<Ref<CheckpointButton>> m_btnCheckPoints;
    Ref<GameObject> m_firstScreen;
    Ref<GameObject> m_panelCheckPoints;
    Ref<GameObject> m_msgBoxBuy;
    Ref<Text> m_textBuyPrice;
    Ref<GameObject> m_msgBoxLoad;
    int m_defaultPrice = 50;
    Ref<GameObject> m_btnCheckPointHint;
    std::vector<Checkpoint> m_checkPoints;
    uint16_t m_lastHeldBlockId = 0;
    int m_chosenID = 0;
    int m_purchaseableID = 0;
    int m_loadPointID = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadCheckPoints();
    void SaveCheckPoints();
    void ShowCheckPointsPanel(bool enable);
    void OnClickBuy();
    void OnClickLoad();
    void OnClickFirstScreenDone();
    void ChooseCheckPoint(int id);
    int GetCurrentPrice(int id) const { return m_defaultPrice * (id + 1); }
    void OnPlaceSavePoint(glm::vec3 point);
    void OnRemoveSavePoint(glm::vec3 point);
    void InitCheckpoints();

    std::string CompressData() const;
    // Reads the whole records the text holds; a state outside 0-3 reads as Locked.
    static std::vector<Checkpoint> DecompressData(std::string_view text);

private:
    void SetSlot(int id, Condition condition);
    void ShowBox(const Ref<GameObject>& box, bool show);
    static void PlayHudSound(int clip);

    bool m_loaded = false;  // a save before the world's slots are read would wipe them
};

}  // namespace Cubrix
