// The block catalogue downloaded from the content server: whatever text arrives, the catalogue is
// used only when every row names an offered block on an existing tab at a price of 0 or more, once.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include "platform/ui/Sprite.h"
#include "shop/BlockCatalogueText.h"
#include "shop/BlockLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::BlockLoader;
    constexpr int kTabs = 7;
    static BlockLoader loader = [] {
        BlockLoader made;
        made.m_blockSprites.resize(64);
        for (size_t id = 1; id < made.m_blockSprites.size(); id += 2) made.m_blockSprites[id].sprite = std::make_shared<Cubrix::Sprite>();
        return made;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto catalogue = Cubrix::BlockCatalogueText::Parse(text);
    if (!loader.CatalogueFault(catalogue, kTabs).empty()) return 0;
    if (!catalogue.invalidRows.empty() || catalogue.rows.empty()) std::abort();
    std::set<int> seen;
    for (const auto& row : catalogue.rows) {
        if (row.index <= 0 || row.index >= 64 || row.index % 2 == 0) std::abort();
        if (row.tabID < 0 || row.tabID >= kTabs || row.price < 0) std::abort();
        if (!seen.insert(row.index).second) std::abort();
    }
    return 0;
}
