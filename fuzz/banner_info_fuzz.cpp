// "BannerInfo.pix" is read from the world folder: any text must either load or be refused, and a
// loaded table must survive a save and a reload.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/BannerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = Cubrix::BannerInfo::FromJson(text);
    if (!table) return 0;
    for (const auto& chunk : *table) {
        (void)chunk.GetChunkIndex();
        for (const auto& banner : chunk.listBannerData) (void)banner.GetVoxelIndex();
    }
    const auto again = Cubrix::BannerInfo::FromJson(Cubrix::BannerInfo::ToJson(*table));
    if (!again || again->size() != table->size()) std::abort();
    return 0;
}
