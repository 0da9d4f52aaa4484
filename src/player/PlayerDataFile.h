#pragma once
// The text of "PlayerData.pix": the player's position (tenths of a unit) and local rotation (whole
// degrees), each number as a sign unit and a magnitude unit, 12 UTF-16 units in all. Two more units
// may follow, so that a world keeps how the player left it: whether it was flying and the held block.
// Files from before them hold the 12 units alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Cubrix {

class PlayerDataFile {
public:
    static constexpr const char* FileName = "PlayerData.pix";
    static constexpr int UnitCount = 12;
    static constexpr int UnitCountWithHand = UnitCount + 2;
    // Magnitudes stop below the surrogate units, which a UTF-8 text file cannot carry.
    static constexpr int LargestMagnitude = 0xD7FF;

    struct Pose {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
    };

    struct Hand {
        bool flying = false;
        uint16_t heldBlock = 0;  // 0 when nothing is held
    };

    // UTF-8 bytes of the 12 units. Non-finite numbers are written as 0.
    static std::string Encode(const Pose& pose);
    // The 12 units and the two of the hand; a block above LargestMagnitude is written as none.
    static std::string Encode(const Pose& pose, const Hand& hand);
    // None when the text holds fewer than 12 units; extra units are ignored.
    static std::optional<Pose> Decode(std::string_view text);
    // None when the text stops before the hand's units, as older files do.
    static std::optional<Hand> DecodeHand(std::string_view text);
};

}  // namespace Cubrix
