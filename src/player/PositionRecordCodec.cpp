/*
 * Writes and reads a counted list of records, each a raw code unit followed by a text line with
 * its position. Encoding builds the whole list as UTF-16 and converts it to UTF-8 once at the end.
 * Decoding walks the units with a single cursor that steps over one record at a time, and compares
 * what it kept with the announced count to decide whether to warn.
 */
#include "player/PositionRecordCodec.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/NumberCodec.h"
#include "platform/text/Utf8.h"
#include "state/Global.h"

namespace Cubrix {

namespace {

void AppendNumber(std::string& line, float value) { line += NumberCodec::Format(value); }

// Exactly three comma-separated finite numbers, or nothing.
std::optional<glm::vec3> ParsePosition(std::string_view line) {
    glm::vec3 position(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const size_t comma = line.find(',');
        const bool last = axis == 2;
        // A comma must follow the first two numbers and not the third: "1,2" fails on the second
        // axis and "1,2,3,4" on the third.
        if ((comma == std::string_view::npos) != last) return std::nullopt;
        if (!Global::TryConvert(line.substr(0, comma), position[axis])) return std::nullopt;
        if (!last) line.remove_prefix(comma + 1);
    }
    return position;
}

}  // namespace

std::string PositionRecordCodec::Encode(const std::vector<PositionRecord>& records) {
    std::u16string text(1, static_cast<char16_t>(records.size()));
    for (const PositionRecord& record : records) {
        std::string line;
        AppendNumber(line, record.position.x);
        line += ',';
        AppendNumber(line, record.position.y);
        line += ',';
        AppendNumber(line, record.position.z);
        line += '\n';
        text += static_cast<char16_t>(record.unit);
        text += Utf8::ToUtf16(line);
    }
    return Utf8::FromUtf16(text);
}

std::vector<PositionRecord> PositionRecordCodec::Decode(std::string_view text, std::string_view fileName) {
    const std::u16string units = Utf8::ToUtf16(text);
    std::vector<PositionRecord> records;
    // Text without even a count unit gives an empty list and no warning.
    if (units.empty()) return records;
    const size_t count = units[0];
    size_t at = 1;
    for (size_t record = 0; record < count && at < units.size(); ++record) {
        const uint16_t unit = units[at++];
        // The search begins after the state unit, so a unit whose value is 10, the same as a line
        // feed, is not taken for the end of the line.
        const size_t end = units.find(u'\n', at);
        if (end == std::u16string::npos) break;  // cut off: the line may have lost digits
        const std::u16string_view line = std::u16string_view(units).substr(at, end - at);
        // The cursor moves on before the line is parsed, so a bad line drops just its own record.
        at = end + 1;
        if (const auto position = ParsePosition(Utf8::FromUtf16(line))) records.push_back({unit, *position});
    }
    if (records.size() < count)
        Log::Warning(std::string(fileName) + ": " + std::to_string(count - records.size()) + " of " + std::to_string(count) +
                     " records are damaged or missing and are left out; the other " + std::to_string(records.size()) +
                     " are kept");
    return records;
}

}  // namespace Cubrix
