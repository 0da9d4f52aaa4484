// The catalogue text arrives from the content server too; any bytes must parse without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shop/BlockCatalogueText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto catalogue = Cubrix::BlockCatalogueText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return catalogue.rows.size() > size ? 1 : 0;
}
