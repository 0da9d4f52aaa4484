#pragma once
// The creature store: every creature living in the current world, kept in "CharacterData.pix" so
// that creatures placed by the player come back when the world is loaded again.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "player/PositionRecordCodec.h"

namespace Cubrix {

class CharacterAI;

class CharacterData : public Component {
public:
    static constexpr const char* FileName = "CharacterData.pix";

    // In spawn order; a destroyed creature reads as empty until the next save drops it.
    std::vector<Ref<CharacterAI>> m_data;

    void Awake() override;
    void OnDestroy() override;

    // Writes the file, but only once the stored creatures have been loaded: saving earlier (a pause
    // during the loading screen) would replace them with an empty list.
    void SaveData();
    void LoadData();
    std::string CompressData();
    void DecompressData(std::string_view text);
    void RemoveDeadAnimalData();

private:
    bool m_loaded = false;
    // Stored creatures whose block spawns none in this block set: written back unchanged, so a
    // block set that regains the spawner finds them again.
    std::vector<PositionRecord> m_unrestored;  // the unit is the creature's block id
};

}  // namespace Cubrix
