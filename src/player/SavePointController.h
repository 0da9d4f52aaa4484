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

class BtnCheckpoint;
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

    static inline Ref<SavePointController> m_Instance;
    static constexpr const char* FileName = "Check.pt";
    static constexpr uint16_t SavePointBlock = 816;
    static constexpr float SamePointDistance = 0.1f;

    std::vector<Ref<BtnCheckpoint>> m_BtnCheckPoints;
    Ref<GameObject> m_FirstScreen;
    Ref<GameObject> m_PanelCheckPoints;
    Ref<GameObject> m_MsgBoxBuy;
    Ref<Text> m_TextBuyPrice;
    Ref<GameObject> m_MsgBoxLoad;
    int m_DefaultPrice = 50;
    Ref<GameObject> m_BtnCheckPointHint;
    std::vector<Checkpoint> m_CheckPoints;
    uint16_t m_LastHealdBlockID = 0;
    int m_ChosenID = 0;
    int m_PurchaseableID = 0;
    int m_LoadPointID = 0;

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
    int GetCurrentPrice(int id) const { return m_DefaultPrice * (id + 1); }
    void OnPlaceSavePoint(glm::vec3 point);
    void OnRemoveSavePoint(glm::vec3 point);
    void InitCheckpoints();

    std::string CompressData() const;
    // Reads as many whole records as the text holds; a state outside 0-3 reads as Locked.
    static std::vector<Checkpoint> DecompressData(std::string_view text);

private:
    void SetSlot(int id, Condition condition);
    void ShowBox(const Ref<GameObject>& box, bool show);
    static void HoldBlock(uint16_t block);
    static void PlayHudSound(int clip);

    bool m_loaded = false;  // a save before the world's slots are read would wipe them
};

}  // namespace Cubrix
