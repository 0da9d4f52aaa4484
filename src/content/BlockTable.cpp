/*
 * Reads the tab-separated block table into rows whose position is their block id. Parse splits the
 * text into lines, ParseRow turns the columns of one line into a BlockRow, and ParseSettings reads
 * the key=value list inside one of them. Any bad value throws a RowError, which Parse catches per
 * line, so one faulty row costs an error message and a placeholder instead of the whole table.
 * Tile names are resolved through BlockAtlas::Instance while parsing, so the atlas tile list has
 * to be available by then.
 */
#include "content/BlockTable.h"

#include <array>
#include <charconv>

#include "content/BlockAtlas.h"
#include "platform/core/NumberCodec.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {
namespace {

// ParseRow reads c[0] to c[11] without checking the size; Parse compares against this count first.
// A new column means changing both.
constexpr size_t ColumnCount = 12;

// Exact, case-sensitive match by linear search. An unknown name gives nullopt, which Require turns
// into a row error.
template <typename E, size_t N>
std::optional<E> Lookup(const std::array<std::pair<std::string_view, E>, N>& names, std::string_view text) {
    for (const auto& [name, value] : names)
        if (name == text) return value;
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, Transparency>, 3> TransparencyNames = {{
    {"solid", Transparency::solid}, {"semiTransparent", Transparency::semiTransparent}, {"transparent", Transparency::transparent}}};
constexpr std::array<std::pair<std::string_view, ColliderType>, 3> ColliderNames = {{
    {"cube", ColliderType::cube}, {"mesh", ColliderType::mesh}, {"none", ColliderType::none}}};
constexpr std::array<std::pair<std::string_view, MeshRotation>, 4> RotationNames = {{
    {"none", MeshRotation::none}, {"back", MeshRotation::back}, {"left", MeshRotation::left}, {"right", MeshRotation::right}}};
constexpr std::array<std::pair<std::string_view, SpawnType>, 3> SpawnNames = {{
    {"Ground", SpawnType::Ground}, {"Water", SpawnType::Water}, {"GroundAndWater", SpawnType::GroundAndWater}}};
constexpr std::array<std::pair<std::string_view, WaterKind>, 3> WaterNames = {{
    {"Source", WaterKind::Source}, {"Middle", WaterKind::Middle}, {"End", WaterKind::End}}};
constexpr std::array<std::pair<std::string_view, IconShape>, 4> IconNames = {{
    {"Normal", IconShape::Normal}, {"Half", IconShape::Half}, {"L_Type", IconShape::L_Type}, {"Triangular", IconShape::Triangular}}};
// Read both ways: name to kind in ParseRow, kind to name in BehaviourKindName. The array size must
// equal the number of entries, since a larger one would pad the list with empty names that map to
// None.
constexpr std::array<std::pair<std::string_view, BehaviourKind>, 14> BehaviourNames = {{
    {"none", BehaviourKind::None}, {"default", BehaviourKind::Default}, {"grass", BehaviourKind::Grass},
    {"water", BehaviourKind::Water}, {"door", BehaviourKind::Door}, {"banner", BehaviourKind::Banner},
    {"bed", BehaviourKind::Bed}, {"sofa", BehaviourKind::Sofa}, {"dynamite", BehaviourKind::Dynamite},
    {"fence", BehaviourKind::Fence}, {"window", BehaviourKind::Window}, {"ladder", BehaviourKind::Ladder},
    {"savepoint", BehaviourKind::SavePoint}, {"character", BehaviourKind::Character}}};

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result is never an empty vector. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text must be the number. For the integer types, "12x" fails because parsing stops
// before the end, and 70000 read as uint16_t fails as out of range. Floats go through NumberCodec
// instead.
template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        if (!NumberCodec::Parse(text, value)) return std::nullopt;
    } else {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    }
    return value;
}

// Throws the reason as text; Parse turns it into an error line.
struct RowError {
    std::string reason;
};

template <typename T>
T Require(std::optional<T> value, std::string_view column, std::string_view text) {
    if (!value) throw RowError{std::string(column) + " '" + std::string(text) + "'"};
    return *value;
}

// "-" keeps every default of BehaviourSettings, and a key that is left out keeps its own. In
// "near=2;on=1" the limit becomes 2 and the toggle state true. If a key is repeated the last one
// wins. A trailing ';' leaves an empty pair without '=', which rejects the row.
BehaviourSettings ParseSettings(std::string_view text) {
    BehaviourSettings s;
    if (text == "-") return s;
    for (std::string_view pair : Split(text, ';')) {
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos) throw RowError{"setting '" + std::string(pair) + "'"};
        const std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
        if (key == "spawn") s.spawnType = Require(Lookup(SpawnNames, value), "spawn type", value);
        else if (key == "near") s.nearLimit = Require(Number<float>(value), "near limit", value);
        else if (key == "particle") s.particleBlockId = Require(Number<int>(value), "particle block", value);
        else if (key == "toggle") s.toggleTarget = Require(Number<int>(value), "toggle target", value);
        else if (key == "on") s.toggleOn = Require(Number<int>(value), "toggle state", value) != 0;
        else if (key == "item") s.spawnedItem = std::string(value);
        else if (key == "water") s.waterType = Require(Lookup(WaterNames, value), "water type", value);
        else if (key == "notDrop") s.notDrop = Require(Number<int>(value), "notDrop", value) != 0;
        else throw RowError{"setting '" + std::string(key) + "'"};
    }
    return s;
}

// Stops at the first bad column, so a line with several mistakes reports one of them at a time.
BlockRow ParseRow(const std::vector<std::string_view>& c) {
    BlockRow row;
    row.id = Require(Number<uint16_t>(c[0]), "id", c[0]);
    row.name = std::string(c[1]);
    row.shape = Require(ParseShape(c[2]), "shape", c[2]);
    // Split would return one empty part for an empty column, and that would be looked up as a tile
    // name. Skipping it leaves the tile list empty, and the count check below decides whether the
    // shape allows that.
    if (!c[3].empty())
        for (std::string_view tile : Split(c[3], ',')) {
            const int index = BlockAtlas::Instance().TileIndex(tile);
            if (index < 0) throw RowError{"tile '" + std::string(tile) + "'"};
            row.tiles.push_back(index);
        }
    if (!ShapeAcceptsTileCount(row.shape.shape, row.tiles.size())) throw RowError{"tile count for shape '" + std::string(c[2]) + "'"};
    row.transparency = Require(Lookup(TransparencyNames, c[4]), "transparency", c[4]);
    row.collider = Require(Lookup(ColliderNames, c[5]), "collider", c[5]);
    row.submesh = Require(Number<int>(c[6]), "submesh", c[6]);
    // Here "-" stands for no flags. An empty column is not the same: it yields one empty flag and
    // rejects the row.
    if (c[7] != "-")
        for (std::string_view flag : Split(c[7], ',')) {
            if (flag == "plant") row.plant = true;
            else if (flag == "ignore_ray") row.ignoreRay = true;
            else throw RowError{"flag '" + std::string(flag) + "'"};
        }
    row.rotation = Require(Lookup(RotationNames, c[8]), "rotation", c[8]);
    row.behaviour = Require(Lookup(BehaviourNames, c[9]), "behaviour", c[9]);
    row.settings = ParseSettings(c[10]);
    row.icon = Require(Lookup(IconNames, c[11]), "icon", c[11]);
    return row;
}

// The shape stays None and the behaviour None, so the block has no mesh and no reactions. With no
// collider and rays ignored it acts much like air while still holding its id.
BlockRow Placeholder(uint16_t id) {
    BlockRow row;
    row.id = id;
    row.name = "Missing";
    row.transparency = Transparency::semiTransparent;
    row.collider = ColliderType::none;
    row.ignoreRay = true;
    return row;
}

}  // namespace

BlockTable BlockTable::Parse(std::string_view text) {
    BlockTable table;
    int lineNumber = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // Each line that is not skipped adds exactly one row, good or placeholder, so the row
        // count is the next id. With ids 0, 1, 5 the third line is rejected and becomes
        // placeholder 2, and the following line must carry id 3.
        const auto expected = static_cast<uint16_t>(table.rows.size());
        try {
            const std::vector<std::string_view> columns = Split(line, '\t');
            if (columns.size() != ColumnCount) throw RowError{std::to_string(columns.size()) + " columns"};
            BlockRow row = ParseRow(columns);
            if (row.id != expected) throw RowError{"id " + std::to_string(row.id) + " where " + std::to_string(expected) + " belongs"};
            table.rows.push_back(std::move(row));
        } catch (const RowError& error) {
            table.errors.push_back("Block table line " + std::to_string(lineNumber) + ": bad " + error.reason);
            table.rows.push_back(Placeholder(expected));
        }
    }
    return table;
}

std::string BlockTable::ShippedPath() { return AssetFolder::File("blocks.tsv"); }

BlockTable BlockTable::LoadShipped() {
    const std::optional<std::string> text = AssetFolder::ReadFile(ShippedPath());
    // A missing file gives a table with no rows at all, not placeholders, so callers should look
    // at `errors` before using ids.
    if (!text) {
        BlockTable table;
        table.errors.push_back("Block table not found: " + ShippedPath());
        return table;
    }
    return Parse(*text);
}

// The pointer leads into `rows` and goes stale when that vector grows or the table is destroyed.
// If names repeat, as "Missing" does for several bad lines, the first row is returned.
const BlockRow* BlockTable::Find(std::string_view name) const {
    for (const BlockRow& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

std::string_view BehaviourKindName(BehaviourKind kind) {
    for (const auto& [name, value] : BehaviourNames)
        if (value == kind) return name;
    return "none";
}

}  // namespace Cubrix
