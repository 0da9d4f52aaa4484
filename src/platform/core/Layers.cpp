/*
 * Keeps one program-wide table of layer names and a matrix with one 32-bit row for each layer.
 * Both are built on first use. IgnoreCollision writes a pair into both rows, so the matrix stays
 * symmetric and the order of the two layers does not matter. Writes to layers out of range are
 * dropped.
 */
#include "platform/core/Layers.h"

namespace Cubrix {

namespace {
bool Valid(int layer) { return layer >= 0 && layer < Layers::Count; }
}  // namespace

std::array<std::string, Layers::Count>& Layers::Names() {
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> initial{};
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

std::array<uint32_t, Layers::Count>& Layers::Matrix() {
    static std::array<uint32_t, Count> matrix = [] {
        std::array<uint32_t, Count> initial{};
        initial.fill(0xFFFFFFFFu);
        return initial;
    }();
    return matrix;
}

const std::string& Layers::LayerToName(int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return Valid(layer) ? Names()[layer] : none;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name must not match them. When two layers
    // share a name, the lower index wins.
    for (int i = 0; i < Count; ++i)
        if (!name.empty() && Names()[i] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (Valid(layer)) Names()[layer] = std::move(name);
}

void Layers::IgnoreCollision(int layerA, int layerB, bool ignore) {
    if (!Valid(layerA) || !Valid(layerB)) return;
    auto& matrix = Matrix();
    if (ignore) {
        // Ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
        matrix[layerA] &= ~(1u << layerB);
        matrix[layerB] &= ~(1u << layerA);
    } else {
        matrix[layerA] |= 1u << layerB;
        matrix[layerB] |= 1u << layerA;
    }
}

bool Layers::GetIgnoreCollision(int layerA, int layerB) {
    if (!Valid(layerA) || !Valid(layerB)) return false;
    return (Matrix()[layerA] & (1u << layerB)) == 0;
}

uint32_t Layers::CollisionMask(int layer) { return Valid(layer) ? Matrix()[layer] : 0u; }

void Layers::Reset() {
    Names().fill({});
    Names()[0] = "Default";
    Matrix().fill(0xFFFFFFFFu);
}

}  // namespace Cubrix
