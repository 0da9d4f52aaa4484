/*
 * Builds a fixed list of named tile recipes and renders them, singly or as one square grid
 * picture. The constructor registers recipes and paints nothing; painting happens when PaintTile
 * runs a stored callable. A tile's index is its place in registration order, and that one number
 * selects its name, its recipe, its line in TileList and its cell in Paint. The order of
 * registration is therefore part of the output: a tile put in the middle shifts the index and the
 * seed of those after it, so the picture and the tile list have to be regenerated together.
 */
#include "assetgen/AtlasPainter.h"

#include <stdexcept>

#include "assetgen/TilePatterns.h"

namespace Cubrix {

using namespace TilePatterns;

namespace {

// One row yields four tiles, which the constructor names by adding _planks, _log, _log_top and
// _leaves to the name.
struct Wood {
    const char* name;
    uint32_t planks, bark, leaves;
};

// Rows are filled by position: name, planks, bark, leaves. The oak, birch and spruce plank colours
// are written out again for the doors in the constructor, so a change here needs the same change
// there to keep doors and planks alike.
const Wood Woods[] = {
    {"oak", 0xB08A55, 0x6B5233, 0x4F8F2F},    {"birch", 0xD4C48A, 0xE2E0D6, 0x6FA04A},
    {"spruce", 0x7A5A36, 0x3E2C1A, 0x3A6B3E}, {"jungle", 0xB5805A, 0x5A4A1E, 0x3FA02A},
    {"acacia", 0xB8643A, 0x6E665E, 0x7A9A2A}, {"dark_oak", 0x4E3520, 0x3A2A18, 0x2F6A22},
};

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The constructor walks it in order and registers four tiles per dye, so reordering the
// rows moves those tiles in the atlas.
const std::vector<AtlasPainter::Dye>& AtlasPainter::Dyes() {
    static const std::vector<Dye> dyes = {
        {"white", 0xEAEDED},  {"orange", 0xE8701A},     {"magenta", 0xBE46B4}, {"light_blue", 0x3AAFD9},
        {"yellow", 0xF8C628}, {"lime", 0x70B91A},       {"pink", 0xEE8DAC},    {"gray", 0x3E4447},
        {"light_gray", 0x8E8E87}, {"cyan", 0x158991},   {"purple", 0x792AAC},  {"blue", 0x35399D},
        {"brown", 0x724728},  {"green", 0x546D1B},      {"red", 0xA12722},     {"black", 0x15151A},
    };
    return dyes;
}

// The painter is built on the first call. If the constructor throws, the exception reaches this
// caller and the next call tries the construction again.
const AtlasPainter& AtlasPainter::Instance() {
    static const AtlasPainter painter;
    return painter;
}

// Appends one tile and keeps the three containers in step: entry i of m_names and m_painters
// belong together, and m_indexByName maps the name back to i. The template can be defined in this
// source file because it is private and the constructor below is what uses it.
template <typename F>
void AtlasPainter::Add(std::string name, F painter) {
    // Both checks come before any container is touched, so a refused tile leaves no half-made
    // entry behind.
    if (m_indexByName.count(name)) throw std::logic_error("duplicate atlas tile " + name);
    // The grid is square, so it holds TilesPerRow * TilesPerRow tiles; one more would have no cell
    // to be drawn in.
    if (m_names.size() >= static_cast<size_t>(BlockAtlas::TilesPerRow * BlockAtlas::TilesPerRow))
        throw std::logic_error("atlas is full");
    // The size before the push is the index the new tile is about to get. The map takes its own
    // copy of the name here, because the next step moves the string away.
    m_indexByName.emplace(name, static_cast<int>(m_names.size()));
    m_names.push_back(std::move(name));
    m_painters.emplace_back(std::move(painter));
}

// Registers the tiles in atlas order. The recipes run long after this returns, so they capture
// colours by value and hold no reference to locals or loop variables.
AtlasPainter::AtlasPainter() {
    // Each tile gets its own seed (its position), so two tiles of one recipe still differ.
    uint32_t seed = 1;
    // Wraps a recipe that takes a seed into the callable without arguments that m_painters stores.
    auto add = [&](std::string name, auto painter) {
        // The seed is fixed at registration, so painting a tile again passes the same seed. It is
        // the index plus one: stone has index 0 and seed 1, cobblestone index 1 and seed 2.
        const uint32_t s = seed++;
        Add(std::move(name), [painter, s] { return painter(s); });
    };
    // Rock and ground.
    add("stone", [](uint32_t s) { return Speckle(Hex(0x7F7F7F), 0.14f, s); });
    add("cobblestone", [](uint32_t s) { return Cobble(Hex(0x7A7A7A), s); });
    add("mossy_cobblestone", [](uint32_t s) {
        RgbaImage image = Cobble(Hex(0x747A6E), s);
        // The offset gives the moss a different seed from the cobbles under it, while still
        // deriving it from the tile's own.
        const RgbaImage moss = Blotches(Hex(0x747A6E), Hex(0x587A38), s + 100);
        // Moss is copied only where green clearly exceeds red. The blotch base 0x747A6E has a lead
        // of 6/255, about 0.02, and stays cobble; the moss colour 0x587A38 leads by 34/255, about
        // 0.13, and passes the 0.05 limit. New colours must stay on their own sides of that limit.
        for (int y = 0; y < TileSize; ++y)
            for (int x = 0; x < TileSize; ++x)
                if (moss.Get(x, y).g > moss.Get(x, y).r + 0.05f) image.Set(x, y, moss.Get(x, y));
        return image;
    });
    add("granite", [](uint32_t s) { return Blotches(Hex(0x9A6B58), Hex(0xB58570), s); });
    add("diorite", [](uint32_t s) { return Blotches(Hex(0xBDBDBD), Hex(0x8C8C8C), s); });
    add("andesite", [](uint32_t s) { return Blotches(Hex(0x888889), Hex(0x6E6E70), s); });
    add("gravel", [](uint32_t s) { return Speckle(Hex(0x837D7A), 0.35f, s); });
    add("dirt", [](uint32_t s) { return Speckle(Hex(0x866043), 0.22f, s); });
    add("coarse_dirt", [](uint32_t s) { return Blotches(Hex(0x77553A), Hex(0x5C4330), s); });
    add("grass_top", [](uint32_t s) { return GrassTop(Hex(0x5FA03A), s); });
    // The green is that of grass_top and the brown that of dirt, so the side matches the tiles it
    // meets. Change these colours together; snow_grass_side uses the same brown.
    add("grass_side", [](uint32_t s) { return GrassSide(Hex(0x5FA03A), Hex(0x866043), s); });
    add("snow_grass_side", [](uint32_t s) { return GrassSide(Hex(0xF2F6F8), Hex(0x866043), s); });
    add("snow", [](uint32_t s) { return Speckle(Hex(0xF0F4F6), 0.04f, s); });
    add("ice", [](uint32_t s) { return Ice(Hex(0x8FB4F4, 0.75f), s); });
    add("packed_ice", [](uint32_t s) { return Ice(Hex(0x8DAEE8), s); });
    add("clay", [](uint32_t s) { return Speckle(Hex(0xA0A6B2), 0.06f, s); });
    add("sand", [](uint32_t s) { return Speckle(Hex(0xDBCF9E), 0.08f, s); });
    add("red_sand", [](uint32_t s) { return Speckle(Hex(0xBE6621), 0.1f, s); });
    add("sandstone_top", [](uint32_t s) { return Speckle(Hex(0xD8CA92), 0.05f, s); });
    add("sandstone_side", [](uint32_t s) { return Layers(Hex(0xD6C68C), s); });
    add("red_sandstone_top", [](uint32_t s) { return Speckle(Hex(0xB9621F), 0.05f, s); });
    add("red_sandstone_side", [](uint32_t s) { return Layers(Hex(0xB5601E), s); });
    add("bedrock", [](uint32_t s) { return Blotches(Hex(0x555555), Hex(0x222222), s); });
    add("obsidian", [](uint32_t s) { return Blotches(Hex(0x1B1529), Hex(0x3B2A5A), s); });
    add("netherrack", [](uint32_t s) { return Speckle(Hex(0x6F3434), 0.25f, s); });
    add("end_stone", [](uint32_t s) { return Blotches(Hex(0xDDDFA5), Hex(0xC9CB8E), s); });
    add("basalt", [](uint32_t s) { return Layers(Hex(0x4D4D52), s); });
    // Ores and metal blocks.
    const std::pair<const char*, uint32_t> ores[] = {{"coal", 0x2A2A2A}, {"iron", 0xD8AF93}, {"gold", 0xF5D545},
                                                      {"diamond", 0x5CE1E6}, {"emerald", 0x2ED35E}, {"redstone", 0xD01010},
                                                      {"lapis", 0x2050B0}, {"copper", 0xD0784A}};
    // All the _ore tiles come first and the _block tiles follow in a second loop, so the two tiles
    // of one material are not neighbours in the atlas.
    for (const auto& [name, rgb] : ores) {
        // Converted into a plain local because C++17 does not let a lambda capture a structured
        // binding, and because the table is gone once the constructor ends.
        const glm::vec4 colour = Hex(rgb);
        add(std::string(name) + "_ore", [colour](uint32_t s) { return Ore(Hex(0x7F7F7F), colour, s); });
    }
    for (const auto& [name, rgb] : ores) {
        const glm::vec4 colour = Hex(rgb);
        // The string_view makes this compare text; two const char pointers would compare
        // addresses. Names not listed here, coal and redstone included, get the MetalBlock recipe.
        const bool gem = std::string_view(name) == "diamond" || std::string_view(name) == "emerald" || std::string_view(name) == "lapis";
        add(std::string(name) + "_block", [colour, gem](uint32_t s) { return gem ? GemBlock(colour, s) : MetalBlock(colour, s); });
    }
    // Woods.
    for (const Wood& wood : Woods) {
        // These copies are what the four lambdas capture. LogTop takes both planks and bark, so
        // the cut end shares its colours with the planks and the log side.
        const glm::vec4 planks = Hex(wood.planks), bark = Hex(wood.bark), leaves = Hex(wood.leaves);
        add(std::string(wood.name) + "_planks", [planks](uint32_t s) { return Planks(planks, s); });
        add(std::string(wood.name) + "_log", [bark](uint32_t s) { return LogSide(bark, s); });
        add(std::string(wood.name) + "_log_top", [planks, bark](uint32_t s) { return LogTop(planks, bark, s); });
        add(std::string(wood.name) + "_leaves", [leaves](uint32_t s) { return Leaves(leaves, s); });
    }
    add("bookshelf", [](uint32_t s) { return Bookshelf(s); });
    // Masonry.
    add("bricks", [](uint32_t s) { return Bricks(Hex(0x96503E), Hex(0xB5AFA2), s); });
    add("stone_bricks", [](uint32_t s) { return StoneBricks(Hex(0x7E7E7E), 0.0f, s); });
    add("mossy_stone_bricks", [](uint32_t s) { return StoneBricks(Hex(0x7A7A74), 0.35f, s); });
    add("cracked_stone_bricks", [](uint32_t s) {
        RgbaImage image = StoneBricks(Hex(0x777777), 0.0f, s);
        // Draws a dark crack one pixel per row, drifting right by one column every two rows, with
        // every third pixel pushed one further to look jagged. It starts at (4, 2), goes on to (3,
        // 3), (4, 4) and (5, 5), and ends at (8, 13), so it stays inside the 16x16 tile.
        for (int i = 0; i < 12; ++i) image.Set(3 + i / 2 + (i % 3 == 0 ? 1 : 0), 2 + i, Hex(0x3A3A3A));
        return image;
    });
    add("nether_bricks", [](uint32_t s) { return Bricks(Hex(0x40202A), Hex(0x201015), s); });
    add("mud_bricks", [](uint32_t s) { return Bricks(Hex(0x8B6B4F), Hex(0x6B5040), s); });
    add("quartz", [](uint32_t s) { return Speckle(Hex(0xEBE5DE), 0.03f, s); });
    add("quartz_tiles", [](uint32_t s) { return Tiles(Hex(0xE8E2DA), s); });
    add("prismarine", [](uint32_t s) { return Blotches(Hex(0x63A89A), Hex(0x4E8C8A), s); });
    add("dark_prismarine", [](uint32_t s) { return Tiles(Hex(0x33594B), s); });
    add("purpur", [](uint32_t s) { return Tiles(Hex(0xA77BA7), s); });
    add("stone_tiles", [](uint32_t s) { return Tiles(Hex(0x9A9A9A), s); });
    add("smooth_stone", [](uint32_t s) { return Speckle(Hex(0xA0A0A0), 0.04f, s); });
    add("polished_granite", [](uint32_t s) { return Tiles(Hex(0x9C6A56), s); });
    add("polished_diorite", [](uint32_t s) { return Tiles(Hex(0xC4C4C6), s); });
    add("polished_andesite", [](uint32_t s) { return Tiles(Hex(0x848687), s); });
    add("chiseled_stone_bricks", [](uint32_t s) { return GemBlock(Hex(0x7A7A7A), s); });
    add("cut_sandstone", [](uint32_t s) { return Tiles(Hex(0xD8C890), s); });
    add("snow_bricks", [](uint32_t s) { return Bricks(Hex(0xEEF3F6), Hex(0xB8C4CC), s); });
    add("blue_ice", [](uint32_t s) { return Ice(Hex(0x74A8F8), s); });
    add("dark_bricks", [](uint32_t s) { return Bricks(Hex(0x3E3A3C), Hex(0x1E1C1E), s); });
    add("white_bricks", [](uint32_t s) { return Bricks(Hex(0xE0DCD4), Hex(0x9A968E), s); });
    add("marble", [](uint32_t s) { return Blotches(Hex(0xEDEBE6), Hex(0xBFC3C8), s); });
    add("slate", [](uint32_t s) { return Layers(Hex(0x4A5058), s); });
    add("limestone", [](uint32_t s) { return Speckle(Hex(0xCFC4A4), 0.1f, s); });
    add("moss_block", [](uint32_t s) { return GrassTop(Hex(0x56783A), s); });
    // Hay, pumpkins and melons borrow the log recipes. For the tops, the second colour takes the
    // place of the bark.
    add("hay_side", [](uint32_t s) { return LogSide(Hex(0xC8A82A), s); });
    add("hay_top", [](uint32_t s) { return LogTop(Hex(0xC8A82A), Hex(0x8A6E1A), s); });
    add("glowstone", [](uint32_t s) { return Blotches(Hex(0xF0C050), Hex(0xFFF0A0), s); });
    add("pumpkin_side", [](uint32_t s) { return LogSide(Hex(0xE08A1A), s); });
    add("pumpkin_top", [](uint32_t s) { return LogTop(Hex(0xD07A10), Hex(0x6A8A2A), s); });
    add("melon_side", [](uint32_t s) { return LogSide(Hex(0x6AA02A), s); });
    add("melon_top", [](uint32_t s) { return LogTop(Hex(0x8AB83A), Hex(0x4A7A1A), s); });
    add("sponge", [](uint32_t s) { return Blotches(Hex(0xC8C040), Hex(0x9A9420), s); });
    // Glass and water.
    add("glass", [](uint32_t) { return Glass(Hex(0xDDEEFF)); });
    add("water", [](uint32_t s) { return Water(s); });
    // Colours.
    for (const Dye& dye : Dyes()) {
        // The colour is copied into each of the four closures, so none of them refers back to the
        // dye list.
        const glm::vec4 c = Hex(dye.rgb);
        add(std::string("wool_") + dye.name, [c](uint32_t s) { return Wool(c, s); });
        add(std::string("concrete_") + dye.name, [c](uint32_t s) { return Concrete(c, s); });
        add(std::string("terracotta_") + dye.name, [c](uint32_t s) { return Terracotta(c, s); });
        // Glass takes no seed, but the tile still uses up a number, which keeps seed and index in
        // step for the tiles after it.
        add(std::string("glass_") + dye.name, [c](uint32_t) { return Glass(c); });
    }
    // Plants.
    add("tall_grass", [](uint32_t s) { return TallGrass(Hex(0x5FA83A), s); });
    add("grass_tuft", [](uint32_t s) { return TallGrass(Hex(0x7DB84A), s + 50); });
    add("flower_red", [](uint32_t s) { return Flower(Hex(0xD42A2A), Hex(0x2A2A10), s); });
    add("flower_yellow", [](uint32_t s) { return Flower(Hex(0xF5D22A), Hex(0xC08010), s); });
    add("flower_blue", [](uint32_t s) { return Flower(Hex(0x3A7AE8), Hex(0xF0F0A0), s); });
    add("fern", [](uint32_t s) { return Fern(Hex(0x4E9A3A), s); });
    // Furniture and items.
    for (const char* wood : {"oak", "birch", "spruce"}) {
        // Comparing with a string_view on one side compares text, not pointers. Any name other
        // than oak and birch falls through to the last colour, so a wood added to the loop needs
        // its own case here.
        const glm::vec4 planks = Hex(wood == std::string_view("oak") ? 0xB08A55 : wood == std::string_view("birch") ? 0xD4C48A : 0x7A5A36);
        // The first flag picks the half of the door: false for the lower tile, true for the upper.
        add(std::string("door_") + wood + "_lower", [planks](uint32_t s) { return Door(planks, false, true, s); });
        add(std::string("door_") + wood + "_upper", [planks](uint32_t s) { return Door(planks, true, true, s); });
    }
    add("door_iron_lower", [](uint32_t s) { return Door(Hex(0xC8C8C8), false, false, s); });
    add("door_iron_upper", [](uint32_t s) { return Door(Hex(0xC8C8C8), true, true, s); });
    add("ladder", [](uint32_t s) { return Ladder(Hex(0x9C7A48), s); });
    add("window", [](uint32_t) { return Window(Hex(0xE8E8E8)); });
    add("window_wood", [](uint32_t) { return Window(Hex(0x8A6A3E)); });
    // Only the first entry spells out std::pair; the element type is deduced from it and the bare
    // braces after it convert to that type. The u suffix makes the deduced colour type unsigned.
    for (const auto& [name, rgb] : {std::pair{"red", 0xB82A2Au}, {"blue", 0x2A48B8u}, {"green", 0x3A8A2Au}, {"yellow", 0xE0B82Au}}) {
        const glm::vec4 c = Hex(rgb);
        add(std::string("blanket_") + name, [c](uint32_t s) { return Blanket(c, s); });
    }
    for (const auto& [name, rgb] : {std::pair{"red", 0xA8322Eu}, {"blue", 0x34509Au}, {"green", 0x4A7A3Au}, {"brown", 0x7A5236u}, {"gray", 0x6A6A70u}}) {
        const glm::vec4 c = Hex(rgb);
        add(std::string("fabric_") + name, [c](uint32_t s) { return Fabric(c, s); });
    }
    // Each entry holds the name, the cloth colour and the emblem colour, in that order; swapping
    // the last two still compiles and inverts the banner.
    for (const auto& [name, cloth, emblem] : {std::tuple{"white", 0xEEEEEEu, 0x2A48B8u}, {"red", 0xB82A2Au, 0xF5D22Au},
                                              {"blue", 0x2A48B8u, 0xEEEEEEu}, {"green", 0x3A8A2Au, 0xF5D22Au},
                                              {"yellow", 0xF0C828u, 0xB82A2Au}, {"black", 0x1E1E24u, 0xE8701Au}}) {
        const glm::vec4 c = Hex(cloth), e = Hex(emblem);
        add(std::string("banner_") + name, [c, e](uint32_t s) { return Banner(c, e, s); });
    }
    add("dynamite_side", [](uint32_t s) { return DynamiteSide(s); });
    add("dynamite_top", [](uint32_t s) { return DynamiteTop(s); });
    add("savepoint_top", [](uint32_t s) { return SavePoint(true, s); });
    add("savepoint_side", [](uint32_t s) { return SavePoint(false, s); });
    // Creature skins, and the first-person arm.
    add("fur_cow", [](uint32_t s) { return Fur(Hex(0xF0EEE8), Hex(0x2A2420), s); });
    add("fur_pig", [](uint32_t s) { return Fur(Hex(0xF0A0A8), Hex(0xE08890), s); });
    add("fur_sheep", [](uint32_t s) { return Wool(Hex(0xF2F2EE), s); });
    add("skin_sheep", [](uint32_t s) { return Speckle(Hex(0xD8C0A8), 0.05f, s); });
    add("feathers_parrot", [](uint32_t s) { return Fur(Hex(0xD02A20), Hex(0x2AA040), s); });
    add("feathers_gull", [](uint32_t s) { return Fur(Hex(0xF4F4F4), Hex(0xA8ACB4), s); });
    add("scales_clown", [](uint32_t s) { return Fur(Hex(0xF07A1A), Hex(0xF8F8F8), s); });
    add("scales_blue", [](uint32_t s) { return Fur(Hex(0x2A6AD0), Hex(0x1A3A80), s); });
    add("hoof", [](uint32_t s) { return Speckle(Hex(0x3A2E26), 0.08f, s); });
    add("beak", [](uint32_t s) { return Speckle(Hex(0xF0B020), 0.06f, s); });
    // The strict bounds make the dark square cover 5 to 10 on both axes: six pixels, with five
    // light ones on each side, so it is centred in the 16 pixel tile.
    add("eye", [](uint32_t) {
        RgbaImage image(TileSize, TileSize);
        for (int y = 0; y < TileSize; ++y)
            for (int x = 0; x < TileSize; ++x) image.Set(x, y, (x > 4 && x < 11 && y > 4 && y < 11) ? Hex(0x101010) : Hex(0xF8F8F8));
        return image;
    });
    add("skin", [](uint32_t s) { return Speckle(Hex(0xE0AC84), 0.04f, s); });
    add("sleeve", [](uint32_t s) { return Wool(Hex(0x3A7AC8), s); });
}

// The map is keyed by std::string and its default hash cannot look up a string_view, hence the
// temporary string.
int AtlasPainter::TileIndex(std::string_view name) const {
    const auto it = m_indexByName.find(std::string(name));
    return it == m_indexByName.end() ? -1 : it->second;
}

// Runs the recipe anew on each call; nothing is cached. A bad index throws std::out_of_range, and
// so does the -1 from TileIndex, since the cast turns it into a huge number.
RgbaImage AtlasPainter::PaintTile(int index) const { return m_painters.at(static_cast<size_t>(index))(); }

// Line n, counted from zero, names tile n. The last name is followed by a newline too, so a reader
// that splits on newlines has to expect an empty tail.
std::string AtlasPainter::TileList() const {
    std::string list;
    for (const std::string& name : m_names) list += name + "\n";
    return list;
}

// Fills the grid row by row from the top left: tile 0 is in the corner, and tile TilesPerRow is
// the first of the second row. Cells past the last tile keep the zero bytes of a new image and are
// fully transparent.
RgbaImage AtlasPainter::Paint() const {
    RgbaImage atlas(BlockAtlas::PixelSize, BlockAtlas::PixelSize);
    for (int i = 0; i < tileCount(); ++i)
        atlas.Blit(PaintTile(i), (i % BlockAtlas::TilesPerRow) * TileSize, (i / BlockAtlas::TilesPerRow) * TileSize);
    return atlas;
}

}  // namespace Cubrix
