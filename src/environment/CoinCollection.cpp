/*
 * Holds the positions of collected coins in memory and converts them to and from a text file in
 * the world folder. Load replaces the whole list and Save writes the whole list, so coins added in
 * between last only if Save runs. Encode relies on Index::ToString giving the form that
 * ParsePosition accepts.
 */
#include "environment/CoinCollection.h"

#include <charconv>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

namespace {

// Rounds down where plain division rounds towards zero: -1 / 16 gives 0 with remainder -1, so the
// result becomes -1. Otherwise the voxels just below zero would share row 0.
int32_t FloorDivide(int32_t value, int32_t divisor) {
    const int32_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Keeps the damaged file where it can be looked at; the next save writes what did read.
void SetAside(const std::string& path) {
    std::string reason;
    if (const std::optional<std::string> aside = Storage::SetAsideWithTime(path, reason))
        Log::Error(path + " is damaged; moved it to " + *aside + "; the coins that read stay collected");
    else
        Log::Error(path + " is damaged and could not be moved aside (" + reason + ")");
}

// Exactly "x,y,z" in whole numbers; anything else is damage.
std::optional<Index> ParsePosition(std::string_view line) {
    int32_t values[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The third piece takes the rest of the line, so "1,2,3,4" fails below because the number
        // ends before the piece does.
        const size_t comma = i < 2 ? line.find(',') : line.size();
        if (comma == std::string_view::npos) return std::nullopt;
        const std::string_view piece = line.substr(0, comma);
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i]);
        if (error != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
        line.remove_prefix(std::min(comma + 1, line.size()));
    }
    return Index(values[0], values[1], values[2]);
}

}  // namespace

std::string CoinCollection::Encode(const std::vector<Index>& positions) {
    std::string text;
    for (const Index& position : positions) text += position.ToString() + "\n";
    return text;
}

CoinCollection::Decoded CoinCollection::Decode(std::string_view text) {
    Decoded decoded;
    while (!text.empty()) {
        // Without a final newline the search gives npos, and the minimum turns that into the rest
        // of the text, so the last line is still read.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (const std::optional<Index> position = ParsePosition(line)) decoded.positions.push_back(*position);
        else decoded.damaged = true;
    }
    return decoded;
}

void CoinCollection::Load(const std::string& worldPath) {
    // Cleared before the existence check, so a world without the file starts with no collected
    // coins.
    m_positions.clear();
    const std::string path = worldPath + FileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    Decoded decoded = Decode(Storage::ReadAllBytes(path).value_or(std::string()));
    m_positions = std::move(decoded.positions);
    if (decoded.damaged) SetAside(path);
}

bool CoinCollection::Save(const std::string& worldPath) const {
    return Storage::WriteAllAtomic(worldPath + FileName, Encode(m_positions));
}

// Matches x and z exactly but y only by chunk row: with a side of 16, a coin taken at y 20 covers
// y 16 to 31 of its column.
bool CoinCollection::Contains(int32_t x, int32_t chunkRow, int32_t z, int32_t chunkSide) const {
    for (const Index& position : m_positions)
        if (position.x == x && position.z == z && FloorDivide(position.y, chunkSide) == chunkRow) return true;
    return false;
}

}  // namespace Cubrix
