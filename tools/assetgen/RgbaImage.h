#pragma once
// A plain 8-bit RGBA picture in memory, rows top to bottom; what the content generators draw into.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    glm::vec4 Get(int x, int y) const {
        const uint8_t* p = &pixels[Offset(x, y)];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
    void Set(int x, int y, glm::vec4 colour) {
        const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
        uint8_t* p = &pixels[Offset(x, y)];
        p[0] = static_cast<uint8_t>(c.r);
        p[1] = static_cast<uint8_t>(c.g);
        p[2] = static_cast<uint8_t>(c.b);
        p[3] = static_cast<uint8_t>(c.a);
    }
    // Copies `tile` in with its top-left corner at (x, y).
    void Blit(const RgbaImage& tile, int x, int y) {
        for (int row = 0; row < tile.height; ++row)
            for (int col = 0; col < tile.width; ++col)
                for (int k = 0; k < 4; ++k)
                    pixels[Offset(x + col, y + row) + static_cast<size_t>(k)] =
                        tile.pixels[tile.Offset(col, row) + static_cast<size_t>(k)];
    }

private:
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
};

}  // namespace Cubrix
