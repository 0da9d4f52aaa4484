#pragma once
// The stored state of one voxel: block id and rotation, 4 bytes.
// Mesh workers read records while the main thread writes them, so both fields are relaxed
// atomics: a reader may see a new id with an old rotation for one build, never a torn value.

#include <atomic>
#include <cstdint>

namespace Cubrix {

// A 16-bit value read and written with relaxed atomic operations; reads and assigns like a uint16_t.
class RelaxedU16 {
public:
    RelaxedU16(uint16_t value = 0) : m_value(value) {}
    RelaxedU16(const RelaxedU16& other) : m_value(other.load()) {}
    RelaxedU16& operator=(const RelaxedU16& other) {
        store(other.load());
        return *this;
    }
    RelaxedU16& operator=(uint16_t value) {
        store(value);
        return *this;
    }
    operator uint16_t() const { return load(); }

    uint16_t load() const { return m_value.load(std::memory_order_relaxed); }
    void store(uint16_t value) { m_value.store(value, std::memory_order_relaxed); }

private:
    std::atomic<uint16_t> m_value;
};

struct CustomVoxelData {
    // Id that chunk reads return for a voxel whose chunk is not loaded; block lookups read it as 0.
    static constexpr uint16_t PlaceholderId = 65535;

    RelaxedU16 data;  // block id: position in Engine::Blocks, 0 = air
    RelaxedU16 dir;   // placement rotation, normally a MeshRotation value

    CustomVoxelData() = default;
    CustomVoxelData(uint16_t setData, uint16_t setDir) : data(setData), dir(setDir) {}
};

static_assert(sizeof(CustomVoxelData) == 4, "a voxel record is 4 bytes");

}  // namespace Cubrix
