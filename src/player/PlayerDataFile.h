#pragma once
// The text of "PlayerData.pix": the player's position (tenths of a unit) and local rotation (whole
// degrees), each number as a sign unit and a magnitude unit, 12 UTF-16 units in all.

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Cubrix {

class PlayerDataFile {
public:
    static constexpr const char* FileName = "PlayerData.pix";
    static constexpr int UnitCount = 12;
    // Magnitudes stop below the surrogate units, which a UTF-8 text file cannot carry.
    static constexpr int LargestMagnitude = 0xD7FF;

    struct Pose {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
    };

    // UTF-8 bytes of the 12 units. Non-finite numbers are written as 0.
    static std::string Encode(const Pose& pose);
    // None when the text holds fewer than 12 units; extra units are ignored.
    static std::optional<Pose> Decode(std::string_view text);
};

}  // namespace Cubrix
