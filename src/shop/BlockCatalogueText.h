#pragma once
// Reads the block catalogue text: one row per line, "index,price,tabID" as decimal integers.
// Rows of another shape are skipped and reported, the rest keep their order.

#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

struct BlockCatalogueText {
    struct Row {
        int index = 0;
        int price = 0;
        int tabID = 0;
    };
    std::vector<Row> rows;
    std::vector<std::string> invalidRows;

    static BlockCatalogueText Parse(std::string_view text);
    // The catalogue shipped with the game; no rows when the file cannot be read.
    static BlockCatalogueText LoadShipped();
    static constexpr int TabCount = 7;
};

}  // namespace Cubrix
