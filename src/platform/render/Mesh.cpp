/*
 * Holds a mesh as float vertex lists with one index list per submesh, and can convert it into a
 * compact interleaved buffer. Pack picks the smallest exact format for positions and texture
 * coordinates, writes vertices and indices, then frees the float lists. From then on the index
 * counts come from the packed ranges and the bounds stay as they were, so normals and bounds must
 * be computed before packing. Clear returns the mesh to its unpacked, empty state.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace Cubrix {

// Set the vertices first, as the bounds are taken from them here. The submesh number must not be
// negative; one past the end grows the list, so 2 on a mesh with one submesh asks for three.
void Mesh::SetTriangles(std::vector<uint32_t> triangles, int submesh) {
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    m_submeshes[static_cast<size_t>(submesh)] = std::move(triangles);
    // Like common engines: setting triangles refits the bounds, so culling sees the new vertices.
    RecalculateBounds();
    MarkChanged();
}

// Joins the lists in submesh order. Pack frees those lists, so a packed mesh returns nothing here.
std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (const auto& list : m_submeshes) all.insert(all.end(), list.begin(), list.end());
    return all;
}

size_t Mesh::triangleCount() const {
    size_t indices = 0;
    for (int s = 0; s < subMeshCount(); ++s) indices += IndexCount(s);
    return indices / 3;
}

size_t Mesh::IndexCount(int submesh) const {
    // An unpacked mesh throws for a submesh out of range, while a packed one answers 0.
    if (!m_packed) return m_submeshes.at(static_cast<size_t>(submesh)).size();
    const auto at = static_cast<size_t>(submesh);
    return at < m_packed->submeshes.size() ? m_packed->submeshes[at].second : 0;
}

// Counts capacity, the memory really held, rather than size. The sizeof operand is not evaluated,
// so an empty submesh list is fine.
size_t PackedMesh::bytes() const {
    return vertexBytes.capacity() + shortIndices.capacity() * sizeof(uint16_t) +
           longIndices.capacity() * sizeof(uint32_t) + submeshes.capacity() * sizeof(submeshes[0]);
}

namespace {

// The fraction bits a float needs to be a whole number of 1/2^bits steps; many for denormals.
int FractionBits(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    const int biasedExponent = static_cast<int>((bits >> 23) & 0xFFu);
    // Tested before the denormal case because zero has exponent 0 too; the mask drops the sign, so
    // -0 also needs no bits.
    if ((bits & 0x7FFFFFFFu) == 0) return 0;
    if (biasedExponent == 0) return std::numeric_limits<int>::max();
    const uint32_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    // For 0.75 the exponent is -1 and the mantissa ends in 22 zero bits: 23 + 1 - 22 = 2, as 0.75
    // is 3/4. Whole numbers such as 6 come out negative and are raised to 0.
    return std::max(0, 23 - (biasedExponent - 127) - std::countr_zero(mantissa));
}

// The fraction bits that hold every value exactly in a 16-bit short, or FloatValues when none do.
template <class Vector>
int FixedPointBits(const std::vector<Vector>& values) {
    constexpr int MostBits = 14;
    int bits = 0;
    float largest = 0.0f;
    for (const Vector& v : values)
        for (int i = 0; i < Vector::length(); ++i) {
            // A single infinity or NaN sends the whole attribute to floats.
            if (!std::isfinite(v[i])) return PackedMesh::FloatValues;
            bits = std::max(bits, FractionBits(v[i]));
            largest = std::max(largest, std::fabs(v[i]));
        }
    // The largest value must still fit once scaled. With 4 bits, 100 becomes 1600 and fits, but
    // 3000 would become 48000, so floats are used. An empty list needs 0 bits.
    if (bits > MostBits || std::ldexp(largest, bits) > static_cast<float>(std::numeric_limits<int16_t>::max()))
        return PackedMesh::FloatValues;
    return bits;
}

template <class Vector>
void Write(std::byte* to, const Vector& value, int bits) {
    constexpr int n = Vector::length();
    if (bits == PackedMesh::FloatValues) {
        float floats[n];
        for (int i = 0; i < n; ++i) floats[i] = value[i];
        std::memcpy(to, floats, sizeof floats);
        return;
    }
    const auto steps = static_cast<float>(1 << bits);  // a power of two: the product is exact
    int16_t shorts[n];
    for (int i = 0; i < n; ++i) shorts[i] = static_cast<int16_t>(value[i] * steps);
    // Copied bytewise because the target is a raw byte buffer; with 2 bits, 0.75 is stored as 3.
    std::memcpy(to, shorts, sizeof shorts);
}

// Clearing keeps a vector's capacity; this hands it back.
template <class T>
void Release(std::vector<T>& list) {
    std::vector<T>().swap(list);
}

int SizeOf(int components, int bits) {
    const int bytes = bits == PackedMesh::FloatValues ? components * 4 : components * 2;
    // Three shorts take 6 bytes and are padded to 8; two shorts take 4 and three floats 12, both
    // without padding.
    return (bytes + 3) / 4 * 4;  // attributes start on four-byte boundaries
}

}  // namespace

bool Mesh::Pack() {
    // The packed vertex has no place for colours, so a mesh with colours stays as it is.
    if (m_packed || !colors.empty()) return false;
    auto packed = std::make_unique<PackedMesh>();
    const size_t count = vertices.size();
    packed->vertexCount = count;
    packed->positionBits = FixedPointBits(vertices);
    packed->uvBits = FixedPointBits(uv);
    packed->uvOffset = SizeOf(3, packed->positionBits);
    packed->normalOffset = packed->uvOffset + SizeOf(2, packed->uvBits);
    // Normals are always three shorts. With shorts throughout, the offsets are 0, 8 and 12 and the
    // stride is 20; with float positions and texture coordinates the stride is 28.
    packed->stride = packed->normalOffset + SizeOf(3, 0);
    packed->vertexBytes.assign(count * static_cast<size_t>(packed->stride), std::byte{0});
    for (size_t i = 0; i < count; ++i) {
        std::byte* vertex = &packed->vertexBytes[i * static_cast<size_t>(packed->stride)];
        Write(vertex, vertices[i], packed->positionBits);
        // Short lists are filled up: missing texture coordinates become zero and missing normals
        // point up.
        Write(vertex + packed->uvOffset, i < uv.size() ? uv[i] : glm::vec2(0.0f), packed->uvBits);
        const glm::vec3 normal = i < normals.size() ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        int16_t shorts[3];
        // Maps -1..1 to -32767..32767, so 0.5 becomes 16384 after rounding. The clamp keeps longer
        // normals from overflowing the short.
        for (int c = 0; c < 3; ++c)
            shorts[c] = static_cast<int16_t>(std::lround(std::clamp(normal[c], -1.0f, 1.0f) * 32767.0f));
        std::memcpy(vertex + packed->normalOffset, shorts, sizeof shorts);
    }

    // Indices out of range are dropped rather than read past the vertex list.
    auto append = [&packed](uint32_t index) {
        if (packed->wideIndices()) packed->longIndices.push_back(index);
        else packed->shortIndices.push_back(static_cast<uint16_t>(index));
    };
    for (auto& list : m_submeshes) {
        const size_t first = packed->wideIndices() ? packed->longIndices.size() : packed->shortIndices.size();
        // One bad index drops its whole triangle, and leftover indices at the end are skipped, so
        // the packed list stays in groups of three.
        for (size_t i = 0; i + 2 < list.size(); i += 3)
            if (list[i] < count && list[i + 1] < count && list[i + 2] < count)
                for (size_t k = 0; k < 3; ++k) append(list[i + k]);
        const size_t end = packed->wideIndices() ? packed->longIndices.size() : packed->shortIndices.size();
        // Stores start and count within the shared index list: submeshes of 6 and 3 indices become
        // (0, 6) and (6, 3).
        packed->submeshes.emplace_back(first, end - first);
        Release(list);
    }
    packed->shortIndices.shrink_to_fit();
    packed->longIndices.shrink_to_fit();
    Release(vertices);
    Release(uv);
    Release(normals);
    m_packed = std::move(packed);
    MarkChanged();
    return true;
}

// Frees the bulk data but keeps the submesh ranges, so IndexCount and triangleCount still answer.
// The mesh still counts as packed, and Pack refuses it.
void Mesh::DropPackedData() {
    if (!m_packed) return;
    Release(m_packed->vertexBytes);
    Release(m_packed->shortIndices);
    Release(m_packed->longIndices);
}

// Smooth normals: each vertex gets the area-weighted sum of the faces that use it.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (const auto& list : m_submeshes) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            // Clockwise front faces in a left-handed frame: this cross product points outward.
            glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // The cross product's length is twice the face's area; leaving it unnormalised is what
            // gives larger faces more weight.
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (auto& normal : normals) {
        float length = glm::length(normal);
        // A vertex with no faces, or whose faces cancel out, points up instead of dividing by
        // zero.
        normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (m_packed) return;  // packing keeps the bounds of the float vertices
    if (vertices.empty()) {
        m_bounds = {};
        return;
    }
    // Starts from a real vertex, not from zero, so a mesh spanning x 5 to 9 does not get bounds
    // that reach back to the origin.
    m_bounds.min = m_bounds.max = vertices.front();
    for (const auto& v : vertices) {
        m_bounds.min = glm::min(m_bounds.min, v);
        m_bounds.max = glm::max(m_bounds.max, v);
    }
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    normals.clear();
    colors.clear();
    m_submeshes.clear();
    // Without the packed form the counts come from the float lists again, and the mesh can be
    // refilled and packed anew.
    m_packed.reset();
    m_bounds = {};
    MarkChanged();
}

}  // namespace Cubrix
