#pragma once
// The 32 object layers: their names and which pairs of layers collide.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Cubrix {

class Layers {
public:
    static constexpr int Count = 32;

    static const std::string& LayerToName(int layer);
    static int NameToLayer(std::string_view name);  // -1 when no layer has the name
    static void SetName(int layer, std::string name);

    static void IgnoreCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreCollision(int layerA, int layerB);
    // Bit i set when `layer` collides with layer i.
    static uint32_t CollisionMask(int layer);

    // Back to the start state: "Default" on layer 0, every pair colliding.
    static void Reset();

private:
    static std::array<std::string, Count>& Names();
    static std::array<uint32_t, Count>& Matrix();
};

}  // namespace Cubrix
