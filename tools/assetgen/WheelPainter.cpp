#include "assetgen/WheelPainter.h"

#include <cmath>

#include "rewards/FortuneWheelManager.h"

namespace Cubrix {

namespace {

constexpr int kSamples = 4;  // per pixel and axis, so the rim and the lines are smooth

float SectorDegrees() { return 360.0f / FortuneWheelManager::kSectors; }

// The colour at (x, y) from the centre in picture pixels (y down), or clear outside the disc.
glm::vec4 ColourAt(float x, float y, float radius, float outline) {
    const float distance = std::hypot(x, y);
    if (distance > radius) return glm::vec4(0.0f);
    if (distance > radius - outline) return WheelPainter::Outline;
    if (distance < radius * WheelPainter::HubShare) return WheelPainter::Hub;
    // Anticlockwise from the top on screen; the picture's rows run downwards.
    const float degrees = glm::degrees(std::atan2(-x, -y));
    const float fromBorder = std::fmod(std::fmod(degrees + SectorDegrees() / 2.0f, SectorDegrees()) + SectorDegrees(), SectorDegrees());
    const float nearest = std::fmin(fromBorder, SectorDegrees() - fromBorder);
    if (distance * std::sin(glm::radians(nearest)) < outline / 2.0f) return WheelPainter::Outline;
    return FortuneWheelManager::SectorColour(WheelPainter::SectorAt(degrees));
}

}  // namespace

int WheelPainter::SectorAt(float degrees) {
    const int count = FortuneWheelManager::kSectors;
    const int fromTop = static_cast<int>(std::floor((degrees + SectorDegrees() / 2.0f) / SectorDegrees()));
    return ((fromTop - 1) % count + count) % count;
}

RgbaImage WheelPainter::Paint(int size) {
    RgbaImage image(size, size);
    const float radius = static_cast<float>(size) / 2.0f;
    const float outline = std::fmax(1.0f, OutlinePixels * static_cast<float>(size) / PictureSize);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Colours weighted by their cover, so a half-covered rim pixel keeps its colour.
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 at = glm::vec2(x, y) + (glm::vec2(sx, sy) + 0.5f) / static_cast<float>(kSamples) - radius;
                    const glm::vec4 colour = ColourAt(at.x, at.y, radius, outline);
                    sum += glm::vec4(glm::vec3(colour) * colour.a, colour.a);
                }
            const float cover = sum.a / (kSamples * kSamples);
            image.Set(x, y, cover > 0.0f ? glm::vec4(glm::vec3(sum) / sum.a, cover) : glm::vec4(0.0f));
        }
    return image;
}

}  // namespace Cubrix
