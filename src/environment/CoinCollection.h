#pragma once
// The coins already collected in the open world, so a chunk that comes back does not pay twice.
// Kept in the world folder as one "x,y,z" line per coin (the voxel it stood in) and written whole
// with the world save. A coin counts as collected when one was taken in the same column and the
// same chunk row, so building on its spot does not bring it back a block higher.

#include <string>
#include <string_view>
#include <vector>

#include "world/Index.h"

namespace Cubrix {

class CoinCollection {
public:
    static constexpr const char* FileName = "CollectedCoins.pix";

    struct Decoded {
        std::vector<Index> positions;
        bool damaged = false;  // some line did not read as three whole numbers
    };

    static std::string Encode(const std::vector<Index>& positions);
    static Decoded Decode(std::string_view text);

    // Reads the world's file; a damaged one is set aside as "<file>.damaged-<time>", keeping what read.
    void Load(const std::string& worldPath);
    bool Save(const std::string& worldPath) const;

    void Add(const Index& position) { m_positions.push_back(position); }
    bool Contains(int32_t x, int32_t chunkRow, int32_t z, int32_t chunkSide) const;
    const std::vector<Index>& Positions() const { return m_positions; }

private:
    std::vector<Index> m_positions;
};

}  // namespace Cubrix
