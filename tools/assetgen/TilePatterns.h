#pragma once
// Drawing recipes for the 16x16 block tiles: each paints one kind of surface (stone, planks,
// bricks, wool, glass, plants...) from a few colours and a seed. Deterministic: the same
// arguments always give the same pixels, so the shipped atlas never changes by accident.

#include <cstdint>

#include <glm/glm.hpp>

#include "assetgen/RgbaImage.h"

namespace Cubrix::TilePatterns {

inline constexpr int TileSize = 16;

glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f);

// Ground and rock.
RgbaImage Speckle(glm::vec4 base, float variation, uint32_t seed);
RgbaImage Blotches(glm::vec4 base, glm::vec4 other, uint32_t seed);
RgbaImage Ore(glm::vec4 stone, glm::vec4 ore, uint32_t seed);
RgbaImage Cobble(glm::vec4 base, uint32_t seed);
RgbaImage Layers(glm::vec4 base, uint32_t seed);
RgbaImage GrassTop(glm::vec4 grass, uint32_t seed);
RgbaImage GrassSide(glm::vec4 grass, glm::vec4 dirt, uint32_t seed);
// Wood.
RgbaImage Planks(glm::vec4 wood, uint32_t seed);
RgbaImage LogSide(glm::vec4 bark, uint32_t seed);
RgbaImage LogTop(glm::vec4 wood, glm::vec4 bark, uint32_t seed);
RgbaImage Leaves(glm::vec4 leaf, uint32_t seed);
RgbaImage Bookshelf(uint32_t seed);
// Masonry and metal.
RgbaImage Bricks(glm::vec4 brick, glm::vec4 mortar, uint32_t seed);
RgbaImage StoneBricks(glm::vec4 stone, float moss, uint32_t seed);
RgbaImage Tiles(glm::vec4 base, uint32_t seed);
RgbaImage MetalBlock(glm::vec4 metal, uint32_t seed);
RgbaImage GemBlock(glm::vec4 gem, uint32_t seed);
// Coloured materials.
RgbaImage Wool(glm::vec4 colour, uint32_t seed);
RgbaImage Concrete(glm::vec4 colour, uint32_t seed);
RgbaImage Terracotta(glm::vec4 colour, uint32_t seed);
RgbaImage Glass(glm::vec4 tint);
RgbaImage Water(uint32_t seed);
RgbaImage Ice(glm::vec4 tint, uint32_t seed);
// Sprites on a transparent ground, drawn as crossed quads.
RgbaImage TallGrass(glm::vec4 grass, uint32_t seed);
RgbaImage Flower(glm::vec4 petal, glm::vec4 centre, uint32_t seed);
RgbaImage Fern(glm::vec4 leaf, uint32_t seed);
// Furniture and items.
RgbaImage Door(glm::vec4 wood, bool upper, bool window, uint32_t seed);
RgbaImage Ladder(glm::vec4 wood, uint32_t seed);
RgbaImage Window(glm::vec4 frame);
RgbaImage Blanket(glm::vec4 colour, uint32_t seed);
RgbaImage Fabric(glm::vec4 colour, uint32_t seed);
RgbaImage Banner(glm::vec4 cloth, glm::vec4 emblem, uint32_t seed);
RgbaImage DynamiteSide(uint32_t seed);
RgbaImage DynamiteTop(uint32_t seed);
RgbaImage SavePoint(bool top, uint32_t seed);
RgbaImage Fur(glm::vec4 base, glm::vec4 patches, uint32_t seed);

}  // namespace Cubrix::TilePatterns
