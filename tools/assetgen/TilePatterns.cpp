/*
 * Paints 16x16 block textures pixel by pixel from a few colours and a seed. Hash turns a position
 * and seed into fixed pseudo-random bits, Random scales them to a fraction, and Smooth blends them
 * into soft patches; nearly all recipes turn such values into a brightness for Shade. Recipes
 * often start from another one, such as Speckle, Planks or Wool, and paint over it, so the order
 * of drawing decides what shows. Row 0 is the top of the tile. Small offsets added to the seed
 * keep the separate random choices within a tile from echoing each other.
 */
#include "assetgen/TilePatterns.h"

#include <algorithm>
#include <cmath>

namespace Cubrix::TilePatterns {
namespace {

constexpr int S = TileSize;
const glm::vec4 Clear{0.0f};

// Works in unsigned arithmetic, where overflow wraps by definition, so negative coordinates are
// fine too. Any change to these constants or shifts repaints every seeded tile.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Uniform in [0, 1).
float Random(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f; }

// Value noise that wraps every tile, so neighbouring blocks join without seams.
float Smooth(float x, float y, int cells, uint32_t seed) {
    // Converts pixels to lattice units. With 4 cells each cell is 4 pixels wide, so x = 15 lands
    // at 3.75.
    const float fx = x * static_cast<float>(cells) / S, fy = y * static_cast<float>(cells) / S;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // Wraps lattice corners, so corner 4 of 4 is corner 0 again and the right edge leads into the
    // left. Adding cells before the second remainder handles negative indices.
    auto corner = [&](int cx, int cy) { return Random(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed); };
    // Smoothstep weights flatten the blend at each corner, which hides the lattice lines.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = glm::mix(corner(x0, y0), corner(x0 + 1, y0), sx);
    const float bottom = glm::mix(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), sx);
    return glm::mix(top, bottom, sy);
}

// Scales the colour but keeps alpha, so shading leaves transparency alone. Factors above 1
// brighten and nothing is clamped here.
glm::vec4 Shade(glm::vec4 c, float factor) { return glm::vec4(glm::vec3(c) * factor, c.a); }

RgbaImage Fill(glm::vec4 c) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) image.Set(x, y, c);
    return image;
}

void Border(RgbaImage& image, glm::vec4 c) {
    for (int i = 0; i < S; ++i) {
        image.Set(i, 0, c);
        image.Set(i, S - 1, c);
        image.Set(0, i, c);
        image.Set(S - 1, i, c);
    }
}

// Both corners are included, and parts outside the tile are cut off. A rectangle from 7 to 8 is
// therefore two pixels wide.
void Rect(RgbaImage& image, int x0, int y0, int x1, int y1, glm::vec4 c) {
    for (int y = std::max(0, y0); y <= std::min(S - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(S - 1, x1); ++x) image.Set(x, y, c);
}

}  // namespace

// Takes 0xRRGGBB and gives channels from 0 to 1. Alpha is already a fraction, so the 255 in the
// fourth slot divides to 1 before being multiplied by it.
glm::vec4 Hex(uint32_t rgb, float alpha) {
    return glm::vec4(static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                     static_cast<float>(rgb & 0xFF), 255.0f) / 255.0f * glm::vec4(1, 1, 1, alpha);
}

RgbaImage Speckle(glm::vec4 base, float variation, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Soft patches carry 60% and single-pixel grain 40%, so n stays between 0 and 1. The
            // brightness then stays within variation of 1: 0.15 gives 0.85 to 1.15.
            const float n = Smooth(static_cast<float>(x), static_cast<float>(y), 4, seed) * 0.6f + Random(x, y, seed + 1) * 0.4f;
            image.Set(x, y, Shade(base, 1.0f + (n - 0.5f) * 2.0f * variation));
        }
    return image;
}

// The patches use their own smooth noise, so they don't follow the base's light and dark areas. A
// higher threshold makes them smaller and rarer.
RgbaImage Blotches(glm::vec4 base, glm::vec4 other, uint32_t seed) {
    RgbaImage image = Speckle(base, 0.12f, seed);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (Smooth(static_cast<float>(x), static_cast<float>(y), 4, seed + 7) > 0.62f)
                image.Set(x, y, Shade(other, 0.9f + Random(x, y, seed + 3) * 0.2f));
    return image;
}

RgbaImage Ore(glm::vec4 stone, glm::vec4 ore, uint32_t seed) {
    RgbaImage image = Speckle(stone, 0.15f, seed);
    for (int cluster = 0; cluster < 5; ++cluster) {
        // Centres fall between 2 and 12, so a 3x3 cluster stays between 1 and 13 and never touches
        // the tile's edge.
        const int cx = 2 + static_cast<int>(Random(cluster, 0, seed + 11) * 11);
        const int cy = 2 + static_cast<int>(Random(cluster, 1, seed + 11) * 11);
        // The centre and its four direct neighbours are always ore, and each corner appears about
        // 40% of the time. The upper left corner, when present, is a bright glint.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx == 0 || dy == 0 || Random(cx + dx, cy + dy, seed) > 0.6f))
                    image.Set(cx + dx, cy + dy, Shade(ore, dx == -1 && dy == -1 ? 1.25f : 0.85f + Random(dx, dy, seed + cluster) * 0.3f));
    }
    return image;
}

RgbaImage Cobble(glm::vec4 base, uint32_t seed) {
    RgbaImage image(S, S);
    // Nearest of a few wrapped seed points: each cell is one stone with a dark rim.
    glm::vec2 points[9];
    // One point per cell of a 3x3 grid, kept between 0.2 and 0.8 of the cell. This spreads the
    // stones evenly while still looking irregular.
    for (int i = 0; i < 9; ++i)
        points[i] = glm::vec2((static_cast<float>(i % 3) + 0.2f + Random(i, 0, seed) * 0.6f) * S / 3.0f,
                              (static_cast<float>(i / 3) + 0.2f + Random(i, 1, seed) * 0.6f) * S / 3.0f);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float best = 1e9f, second = 1e9f;
            int owner = 0;
            // Also measures to copies of each point one tile away, so stones carry on across the
            // edges. The owner is the same for every copy, so a stone keeps one tone on both
            // sides.
            for (int i = 0; i < 9; ++i)
                for (int wy = -1; wy <= 1; ++wy)
                    for (int wx = -1; wx <= 1; ++wx) {
                        const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - points[i] - glm::vec2(wx * S, wy * S));
                        if (d < best) { second = best; best = d; owner = i; }
                        else if (d < second) second = d;
                    }
            const float tone = 0.8f + Random(owner, 5, seed) * 0.35f + Random(x, y, seed + 2) * 0.1f;
            // Nearly equal distances mean the pixel lies between two stones. Distances 3.0 and 3.9
            // differ by 0.9 and give a rim; 2.0 and 4.0 give stone.
            image.Set(x, y, second - best < 1.2f ? Shade(base, 0.45f) : Shade(base, tone));
        }
    return image;
}

// Fixed bands cross the full width, and the bright top row meets the dark bottom row of a block
// stacked above. About a fifth of the columns drop the third band by one pixel, so it looks
// uneven.
RgbaImage Layers(glm::vec4 base, uint32_t seed) {
    RgbaImage image = Speckle(base, 0.06f, seed);
    for (int x = 0; x < S; ++x) {
        image.Set(x, 0, Shade(base, 1.12f));
        image.Set(x, 5, Shade(base, 0.86f));
        image.Set(x, 10 + (Random(x, 0, seed) > 0.8f ? 1 : 0), Shade(base, 0.88f));
        image.Set(x, S - 1, Shade(base, 0.8f));
    }
    return image;
}

RgbaImage GrassTop(glm::vec4 grass, uint32_t seed) {
    RgbaImage image = Speckle(grass, 0.18f, seed);
    // Some picks may land on the same pixel, so there are at most 20 bright blades.
    for (int i = 0; i < 20; ++i)
        image.Set(static_cast<int>(Random(i, 0, seed + 5) * S), static_cast<int>(Random(i, 1, seed + 5) * S), Shade(grass, 1.3f));
    return image;
}

RgbaImage GrassSide(glm::vec4 grass, glm::vec4 dirt, uint32_t seed) {
    RgbaImage image = Speckle(dirt, 0.15f, seed);
    for (int x = 0; x < S; ++x) {
        // Grass hangs 3 to 5 pixels down, chosen per column, which gives the ragged lower edge.
        const int depth = 3 + static_cast<int>(Random(x, 0, seed + 9) * 3);
        for (int y = 0; y < depth; ++y) image.Set(x, y, Shade(grass, 0.9f + Random(x, y, seed) * 0.25f));
    }
    return image;
}

RgbaImage Planks(glm::vec4 wood, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y) {
        const int board = y / 4;
        // The step of 7 staggers the end joints from board to board: board 0 has its joint at 0 to
        // 4, board 1 at 7 to 11.
        const int joint = (board * 7 + static_cast<int>(Random(board, 0, seed) * 5)) % S;
        for (int x = 0; x < S; ++x) {
            // The smooth part uses the board's first row, so all rows of a board share it.
            // Dividing x by 3 stretches the fine grain into short horizontal streaks.
            float tone = 0.9f + Smooth(static_cast<float>(x), static_cast<float>(board * 4), 2, seed + board) * 0.15f +
                         (Random(x / 3, y, seed + 4) - 0.5f) * 0.08f;
            // The dark line under each board must come after the tone above, since it replaces it.
            if (y % 4 == 3) tone = 0.6f;
            if (x == joint && y % 4 != 3) tone = 0.65f;
            image.Set(x, y, Shade(wood, tone));
        }
    }
    return image;
}

RgbaImage LogSide(glm::vec4 bark, uint32_t seed) {
    RgbaImage image(S, S);
    for (int x = 0; x < S; ++x) {
        // The tone is set per column, with every third one darker as a groove. The y / 3 below
        // adds patches three pixels tall.
        const float stripe = Random(x, 0, seed) * 0.35f + (x % 3 == 0 ? -0.15f : 0.0f);
        for (int y = 0; y < S; ++y)
            image.Set(x, y, Shade(bark, 0.75f + stripe + (Random(x, y / 3, seed + 1) - 0.5f) * 0.12f));
    }
    return image;
}

RgbaImage LogTop(glm::vec4 wood, glm::vec4 bark, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The true centre of a 16-pixel tile is 7.5, between pixels.
            const float r = glm::length(glm::vec2(x - 7.5f, y - 7.5f));
            const bool edge = x == 0 || y == 0 || x == S - 1 || y == S - 1;
            // Rings repeat every 2.5 pixels, and the random shift roughens them. At r = 5.3 with a
            // shift of 0.1, the remainder is 0.4, which is a dark ring.
            const float ring = std::fmod(r + Random(x, y, seed) * 0.4f, 2.5f) < 0.9f ? 0.82f : 1.0f;
            image.Set(x, y, edge ? Shade(bark, 0.8f + Random(x, y, seed + 1) * 0.2f) : Shade(wood, ring));
        }
    return image;
}

RgbaImage Leaves(glm::vec4 leaf, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float n = Random(x, y, seed);
            // About 16% of the pixels become holes with zero alpha.
            if (n < 0.16f) image.Set(x, y, Clear);
            else image.Set(x, y, Shade(leaf, 0.7f + Smooth(static_cast<float>(x), static_cast<float>(y), 4, seed + 3) * 0.5f));
        }
    return image;
}

RgbaImage Bookshelf(uint32_t seed) {
    RgbaImage image = Planks(Hex(0xA0804F), seed);
    const glm::vec4 colours[] = {Hex(0x8E2C2C), Hex(0x2F5D8C), Hex(0x3F7A3A), Hex(0xC8A24A), Hex(0x6B3F8C)};
    for (int shelf = 0; shelf < 2; ++shelf) {
        // Books fill rows 1 to 6 and 9 to 14, leaving planks visible at rows 0, 7, 8 and 15.
        const int top = 1 + shelf * 8, bottom = top + 5;
        for (int x = 1; x < S - 1; ++x) {
            // x / 2 makes books two pixels wide, and both columns share colour and height. Their
            // right column is darker, which sets neighbours apart.
            const glm::vec4 book = colours[(x / 2 + shelf * 3 + static_cast<int>(Random(x / 2, shelf, seed) * 3)) % 5];
            const int height = top + (Random(x / 2, shelf + 4, seed) > 0.7f ? 1 : 0);
            for (int y = height; y <= bottom; ++y) image.Set(x, y, Shade(book, x % 2 == 0 ? 1.0f : 0.85f));
        }
    }
    return image;
}

RgbaImage Bricks(glm::vec4 brick, glm::vec4 mortar, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int row = y / 4;
            // Odd rows shift by half a brick. In row 1, x = 3 becomes 7 and is mortar, while in
            // row 0 mortar falls at x = 7.
            const int shifted = x + (row % 2) * 4;
            const bool joint = y % 4 == 3 || shifted % 8 == 7;
            image.Set(x, y, joint ? Shade(mortar, 0.95f + Random(x, y, seed) * 0.1f)
                                  : Shade(brick, 0.85f + Random(shifted / 8, row, seed) * 0.2f + Random(x, y, seed + 1) * 0.08f));
        }
    return image;
}

RgbaImage StoneBricks(glm::vec4 stone, float moss, uint32_t seed) {
    RgbaImage image(S, S);
    const glm::vec4 mossColour = Hex(0x5E7B3A);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int row = y / 8;
            // A stone is as wide as the tile, so row 0 has its upright joint at x = 15 and row 1
            // at x = 7.
            const int shifted = x + (row % 2) * 8;
            const bool joint = y % 8 == 7 || shifted % 16 == 15;
            glm::vec4 c = joint ? Shade(stone, 0.55f) : Shade(stone, 0.9f + Random(x, y, seed) * 0.15f + (y % 8 == 0 ? 0.1f : 0.0f));
            // Moss is the noise level below which it grows, over joints as well as stone. Smooth
            // never goes below 0, so a moss of 0 gives none.
            if (Smooth(static_cast<float>(x), static_cast<float>(y), 4, seed + 2) < moss) c = Shade(mossColour, 0.85f + Random(x, y, seed + 3) * 0.3f);
            image.Set(x, y, c);
        }
    return image;
}

RgbaImage Tiles(glm::vec4 base, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const bool joint = x % 8 == 7 || y % 8 == 7;
            const bool bevel = x % 8 == 0 || y % 8 == 0;
            // The joint test comes first, so a pixel that is both joint and bevel, such as x = 8,
            // y = 7, is drawn as joint.
            image.Set(x, y, Shade(base, joint ? 0.7f : bevel ? 1.12f : 0.95f + Random(x, y, seed) * 0.08f));
        }
    return image;
}

RgbaImage MetalBlock(glm::vec4 metal, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float tone = 0.95f + Random(x, y, seed) * 0.06f;
            // Light top and left, dark bottom and right make the block look raised. The dark test
            // runs second and wins the two shared corners.
            if (x == 0 || y == 0) tone = 1.25f;
            if (x == S - 1 || y == S - 1) tone = 0.7f;
            // Adds to the tone instead of replacing it, so the diagonal glints keep the edge
            // shading beneath them.
            if ((x + y) % 11 == 0 && x > 2 && x < S - 3) tone += 0.15f;
            image.Set(x, y, Shade(metal, tone));
        }
    return image;
}

RgbaImage GemBlock(glm::vec4 gem, uint32_t seed) {
    RgbaImage image = MetalBlock(gem, seed);
    // The two diagonals never share a pixel, because the width is even, so their order doesn't
    // matter.
    for (int i = 2; i < S - 2; ++i) {
        image.Set(i, i, Shade(gem, 1.35f));
        image.Set(i, S - 1 - i, Shade(gem, 0.8f));
    }
    return image;
}

RgbaImage Wool(glm::vec4 colour, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Two crossing diagonal patterns imitate thread. The 16 keeps the value positive, and
            // it also sets where the darker lines fall, as it isn't a multiple of 6.
            const float weave = ((x + y) % 4 < 2 ? 0.04f : -0.04f) + ((x - y + 16) % 6 == 0 ? -0.05f : 0.0f);
            image.Set(x, y, Shade(colour, 0.96f + weave + (Random(x, y, seed) - 0.5f) * 0.1f));
        }
    return image;
}

RgbaImage Concrete(glm::vec4 colour, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) image.Set(x, y, Shade(colour, 0.97f + (Random(x, y, seed) - 0.5f) * 0.05f));
    return image;
}

RgbaImage Terracotta(glm::vec4 colour, uint32_t seed) {
    const glm::vec4 clay = glm::mix(colour, Hex(0x9A6047), 0.35f);
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            image.Set(x, y, Shade(clay, 0.85f + Smooth(static_cast<float>(x), static_cast<float>(y), 2, seed) * 0.12f + Random(x, y, seed + 1) * 0.06f));
    return image;
}

RgbaImage Glass(glm::vec4 tint) {
    // The tint's own alpha is ignored: the pane is nearly clear and the rim nearly solid. The two
    // streaks are drawn last as slanting reflections.
    RgbaImage image = Fill(glm::vec4(glm::vec3(tint), 0.18f));
    Border(image, glm::vec4(glm::vec3(tint) * 0.8f + 0.2f, 0.95f));
    for (int i = 3; i < 8; ++i) image.Set(i, 10 - i, glm::vec4(1, 1, 1, 0.6f));
    for (int i = 9; i < 12; ++i) image.Set(i, 20 - i, glm::vec4(1, 1, 1, 0.5f));
    return image;
}

RgbaImage Water(uint32_t seed) {
    RgbaImage image(S, S);
    const glm::vec4 deep = Hex(0x2456C8, 0.72f);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float wave = Smooth(static_cast<float>(x), static_cast<float>(y), 4, seed);
            glm::vec4 c = Shade(deep, 0.85f + wave * 0.3f);
            // Picks pixels where the noise is close to one level, from about 0.515 to 0.585. That
            // traces thin curved lines, like contours on a map, and they join across tiles as the
            // noise does.
            if (std::fabs(wave - 0.55f) < 0.035f) c = glm::vec4(0.55f, 0.75f, 1.0f, 0.8f);
            image.Set(x, y, c);
        }
    return image;
}

RgbaImage Ice(glm::vec4 tint, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            glm::vec4 c = Shade(tint, 0.92f + Random(x, y, seed) * 0.12f);
            // The sum gives slanted bright cracks, and the offset of 0 to 2 per 4x4 area breaks
            // them up. At x = 3, y = 2 with offset 0 the sum is 13, so the pixel is bright.
            if ((x * 3 + y * 2 + static_cast<int>(Random(x / 4, y / 4, seed) * 3)) % 13 == 0) c = Shade(tint, 1.25f);
            image.Set(x, y, c);
        }
    return image;
}

RgbaImage TallGrass(glm::vec4 grass, uint32_t seed) {
    RgbaImage image = Fill(Clear);
    for (int blade = 0; blade < 7; ++blade) {
        // Blades start between columns 1 and 14, so a lean of one pixel still fits the tile.
        const int x0 = 1 + blade * 2 + static_cast<int>(Random(blade, 0, seed) * 2);
        const int height = 6 + static_cast<int>(Random(blade, 1, seed) * 9);
        const int lean = Random(blade, 2, seed) > 0.5f ? 1 : -1;
        for (int h = 0; h < height; ++h) {
            // Only the upper half of a blade leans. It grows up from the bottom row and gets
            // lighter towards the tip.
            const int x = std::clamp(x0 + (h > height / 2 ? lean : 0), 0, S - 1);
            image.Set(x, S - 1 - h, Shade(grass, 0.7f + static_cast<float>(h) / static_cast<float>(height) * 0.5f));
        }
    }
    return image;
}

RgbaImage Flower(glm::vec4 petal, glm::vec4 centre, uint32_t seed) {
    RgbaImage image = Fill(Clear);
    const glm::vec4 stem = Hex(0x3D8B2F);
    // The stem goes first so that the petals cover its top. It steps one pixel right below row 12.
    for (int y = 7; y < S; ++y) image.Set(7 + (y > 12 ? 1 : 0), y, stem);
    image.Set(6, 11, stem);
    image.Set(5, 10, stem);
    image.Set(9, 12, stem);
    image.Set(10, 11, stem);
    // Paints a 5x5 square without its four corners, which gives a round bloom over rows 3 to 7.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (std::abs(dx) + std::abs(dy) <= 3 && !(std::abs(dx) == 2 && std::abs(dy) == 2))
                image.Set(7 + dx, 5 + dy, Shade(petal, 0.85f + Random(dx, dy, seed) * 0.3f));
    image.Set(7, 5, centre);
    return image;
}

RgbaImage Fern(glm::vec4 leaf, uint32_t seed) {
    RgbaImage image = Fill(Clear);
    for (int y = 2; y < S; ++y) {
        image.Set(7, y, Shade(leaf, 0.8f));
        // Fronds get longer towards the top: 2 pixels at row 14, 5 at row 8, and 6 from row 6 up.
        const int reach = std::min(6, (S - y) / 2 + 1);
        if (y % 2 == 0)
            for (int i = 1; i <= reach; ++i) {
                // Dividing i by 3 lifts the frond tips by up to two rows. At y = 2 the tip reaches
                // row 0 exactly, so longer or steeper fronds would leave the tile.
                image.Set(7 - i, y - i / 3, Shade(leaf, 0.9f + Random(i, y, seed) * 0.25f));
                image.Set(7 + i, y - i / 3, Shade(leaf, 0.9f + Random(y, i, seed) * 0.25f));
            }
    }
    return image;
}

RgbaImage Door(glm::vec4 wood, bool upper, bool window, uint32_t seed) {
    RgbaImage image = Planks(wood, seed);
    Border(image, Shade(wood, 0.6f));
    // The pane comes first and the bar splits it. The window choice has no effect on the lower
    // half.
    if (upper && window) Rect(image, 3, 3, 12, 10, glm::vec4(0.75f, 0.88f, 1.0f, 1.0f));
    if (upper && window) Rect(image, 7, 3, 8, 10, Shade(wood, 0.6f));
    if (!upper) {
        Rect(image, 3, 3, 12, 12, Shade(wood, 0.8f));
        // The handle sits near the top of the lower half, so it ends up about mid-door.
        image.Set(12, 1, Hex(0xD8C070));
        image.Set(12, 2, Hex(0x9E8840));
    }
    return image;
}

RgbaImage Ladder(glm::vec4 wood, uint32_t seed) {
    RgbaImage image = Fill(Clear);
    for (int y = 0; y < S; ++y) {
        Rect(image, 2, y, 3, y, Shade(wood, 0.85f + Random(2, y, seed) * 0.2f));
        Rect(image, 12, y, 13, y, Shade(wood, 0.85f + Random(12, y, seed) * 0.2f));
    }
    // Rungs start at rows 1, 5, 9 and 13. A spacing of 4 divides the tile height, so stacked
    // ladders keep an even rhythm.
    for (int rung = 1; rung < S; rung += 4) Rect(image, 4, rung, 11, rung + 1, Shade(wood, rung % 8 == 1 ? 1.0f : 0.9f));
    return image;
}

RgbaImage Window(glm::vec4 frame) {
    RgbaImage image = Fill(glm::vec4(0.7f, 0.85f, 1.0f, 0.3f));
    Border(image, frame);
    // Thickens the top of the frame to two pixels. The crossbars then cut the glass into four
    // panes.
    Rect(image, 1, 1, S - 2, 1, frame);
    Rect(image, 7, 0, 8, S - 1, frame);
    Rect(image, 0, 7, S - 1, 8, frame);
    image.Set(3, 4, glm::vec4(1, 1, 1, 0.7f));
    image.Set(4, 3, glm::vec4(1, 1, 1, 0.7f));
    image.Set(11, 12, glm::vec4(1, 1, 1, 0.7f));
    return image;
}

RgbaImage Blanket(glm::vec4 colour, uint32_t seed) {
    RgbaImage image = Wool(colour, seed);
    for (int x = 0; x < S; ++x) {
        image.Set(x, 0, Shade(colour, 1.25f));
        image.Set(x, 3, glm::vec4(0.95f, 0.95f, 0.92f, 1.0f));
        image.Set(x, 4, glm::vec4(0.95f, 0.95f, 0.92f, 1.0f));
    }
    return image;
}

RgbaImage Fabric(glm::vec4 colour, uint32_t seed) {
    RgbaImage image = Wool(colour, seed);
    // Darker dots at 3, 9 and 15 in both directions.
    for (int y = 3; y < S; y += 6)
        for (int x = 3; x < S; x += 6) image.Set(x, y, Shade(colour, 0.6f));
    return image;
}

RgbaImage Banner(glm::vec4 cloth, glm::vec4 emblem, uint32_t seed) {
    RgbaImage image = Wool(cloth, seed);
    Rect(image, 0, 0, S - 1, 1, Hex(0x6B4A2B));
    for (int y = 4; y < 12; ++y) {
        // Half the diamond's width goes 0, 1, 2, 3, 3, 2, 1, 0 down the rows, so it is 2 to 8
        // pixels wide around the centre line.
        const int half = y < 8 ? y - 4 : 11 - y;
        Rect(image, 7 - half, y, 8 + half, y, emblem);
    }
    for (int x = 0; x < S; x += 2) image.Set(x, S - 1, Shade(cloth, 0.7f));
    return image;
}

RgbaImage DynamiteSide(uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Three columns of stick, then one dark gap, four times across.
            const bool stick = x % 4 != 3;
            image.Set(x, y, stick ? Shade(Hex(0xC8302A), 0.9f + Random(x, y, seed) * 0.15f) : Hex(0x7A1A16));
        }
    // The label covers the sticks, and the dark marks go on top of it, so this order matters.
    Rect(image, 0, 6, S - 1, 9, Hex(0xE8E0C8));
    for (int x = 2; x < S - 2; x += 3) Rect(image, x, 7, x + 1, 8, Hex(0x202020));
    return image;
}

RgbaImage DynamiteTop(uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Only the middle 2x2 of each 4x4 cell escapes the ring, giving 16 stick ends. The
            // dark centre square lies where four of them meet.
            const bool ring = (x % 4 == 0 || x % 4 == 3) || (y % 4 == 0 || y % 4 == 3);
            image.Set(x, y, ring ? Hex(0x9C2420) : Shade(Hex(0xE0C89A), 0.9f + Random(x, y, seed) * 0.1f));
        }
    Rect(image, 7, 7, 8, 8, Hex(0x303030));
    return image;
}

RgbaImage SavePoint(bool top, uint32_t seed) {
    RgbaImage image = Speckle(Hex(0x5A5F73), 0.1f, seed);
    Border(image, Hex(0x2E3140));
    const glm::vec4 glow = Hex(0x55E8FF);
    if (top) {
        // A cross and two dimmer diagonals form a star inside the border. The side face gets a
        // glowing bar with a paler core instead.
        for (int i = 3; i < 13; ++i) {
            image.Set(i, 7, glow);
            image.Set(7, i, glow);
            image.Set(i, i, Shade(glow, 0.75f));
            image.Set(i, 15 - i, Shade(glow, 0.75f));
        }
    } else {
        Rect(image, 2, 6, 13, 9, Shade(glow, 0.85f));
        Rect(image, 4, 7, 11, 8, glm::vec4(0.85f, 1.0f, 1.0f, 1.0f));
    }
    return image;
}

RgbaImage Fur(glm::vec4 base, glm::vec4 patches, uint32_t seed) {
    RgbaImage image(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Three cells per tile make patches about 5 pixels across, and they wrap at the edges.
            const bool patch = Smooth(static_cast<float>(x), static_cast<float>(y), 3, seed) > 0.6f;
            image.Set(x, y, Shade(patch ? patches : base, 0.9f + Random(x, y, seed + 1) * 0.15f));
        }
    return image;
}

}  // namespace Cubrix::TilePatterns
