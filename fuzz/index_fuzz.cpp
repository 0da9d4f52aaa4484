// Index texts key the caches and name region files; region file names are parsed back on save.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/Index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto index = Cubrix::Index::FromString(text);
    if (index && Cubrix::Index::FromString(index->ToString()) != index) std::abort();
    return 0;
}
