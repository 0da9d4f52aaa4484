/*
 * Converts an integer triple to and from its "x,y,z" text, cuts float vectors down to whole
 * indices and steps to a neighbour. FromString reads back what ToString writes, so the text can
 * serve as a key and still yield the index. Bad input gives nullopt instead of an exception, and a
 * text that cannot be parsed is also logged.
 */
#include "world/Index.h"

#include <charconv>

#include "platform/core/Log.h"
#include "world/IntMath.h"

namespace Cubrix {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The whole piece must be one int32 once outer white space and a plus sign are gone: " 12 " gives
// 12 and "+5" gives 5, while "1 2", "++5", an empty piece and 2147483648 give none.
std::optional<int32_t> ParsePiece(std::string_view piece) {
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    // from_chars takes a minus sign but not a plus sign.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty() || piece.front() == '+') return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

// Defined for every float: NaN becomes 0, and values beyond the int32 range clamp to its limits.
Index::Index(glm::vec3 vector) : x(TruncateToInt(vector.x)), y(TruncateToInt(vector.y)), z(TruncateToInt(vector.z)) {}

std::string Index::ToString() const {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
}

std::optional<Index> Index::FromString(std::string_view text) {
    int32_t values[3] = {};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // True when the previous piece had no comma after it. For "1,2" the second round sets
        // start to 4, past the size of 3, and the third round fails here; without the test, substr
        // would throw.
        if (start > text.size()) return Index::FromStringFailed();
        size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::optional<int32_t> value = ParsePiece(piece);
        if (!value) return Index::FromStringFailed();
        values[i] = *value;
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    }
    return Index(values[0], values[1], values[2]);
}

std::optional<Index> Index::FromStringFailed() {
    Log::Error("Zenthor: Index.FromString: Invalid format. String must be in \"x,y,z\" format.");
    return std::nullopt;
}

std::optional<Index> Index::GetAdjacentIndex(Direction direction) const {
    switch (direction) {
        case Direction::up: return Index(x, y + 1, z);
        case Direction::down: return Index(x, y - 1, z);
        case Direction::right: return Index(x + 1, y, z);
        case Direction::left: return Index(x - 1, y, z);
        case Direction::forward: return Index(x, y, z + 1);
        case Direction::back: return Index(x, y, z - 1);
    }
    return std::nullopt;
}

}  // namespace Cubrix
