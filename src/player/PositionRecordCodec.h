#pragma once
// The record list that "CharacterData.pix" and "Check.pt" share: one UTF-16 code unit with the
// record count, then per record one code unit (a creature's block id, a slot's state) followed by
// the line "x,y,z" of its position, ended by a line feed. The file is UTF-8 text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace Cubrix {

struct PositionRecord {
    uint16_t unit = 0;
    glm::vec3 position{0.0f};
    bool operator==(const PositionRecord&) const = default;
};

class PositionRecordCodec {
public:
    static std::string Encode(const std::vector<PositionRecord>& records);
    // Keeps every whole record, in order. A record cut off by the end of the text, or whose line is
    // not three numbers, is left out on its own, so one damaged record never costs the others; a
    // text holding fewer records than it announces keeps those it holds. Either is logged once,
    // naming `fileName`.
    static std::vector<PositionRecord> Decode(std::string_view text, std::string_view fileName);
};

}  // namespace Cubrix
