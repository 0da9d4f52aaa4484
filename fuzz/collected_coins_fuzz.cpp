// "CollectedCoins.pix" is read from the world folder: any text gives the positions that read, and
// those written back read again as the same positions, undamaged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "environment/CoinCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::CoinCollection;
    const auto decoded = CoinCollection::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto again = CoinCollection::Decode(CoinCollection::Encode(decoded.positions));
    if (again.damaged || again.positions != decoded.positions) std::abort();
    return 0;
}
