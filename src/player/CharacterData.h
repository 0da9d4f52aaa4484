#pragma once
// The creature store: every creature living in the current world, kept in "CharacterData.pix" so
// that creatures placed by the player come back when the world is loaded again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class CharacterAI;

class CharacterData : public Component {
public:
    static constexpr const char* FileName = "CharacterData.pix";

    // One stored creature: its spawn block and its world position.
    struct Record {
        uint16_t voxelID = 0;
        glm::vec3 position{0.0f};
    };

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

    static std::string Encode(const std::vector<Record>& records);
    // Reads at most the count the text announces, and stops where the text ends.
    static std::vector<Record> Decode(std::string_view text);

private:
    bool m_loaded = false;
    // Stored creatures whose block spawns none in this block set: written back unchanged, so a
    // block set that regains the spawner finds them again.
    std::vector<Record> m_unrestored;
};

}  // namespace Cubrix
