// Numbers in position lines, the block table and the banner version are read with NumberCodec: any
// text it takes must come back as the same number through its own written form.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/NumberCodec.h"

template <typename T, typename Bits>
void RoundTrip(std::string_view text) {
    T value{};
    if (!Cubrix::NumberCodec::Parse(text, value) || std::isnan(value)) return;
    T back{};
    if (!Cubrix::NumberCodec::Parse(Cubrix::NumberCodec::Format(value), back)) std::abort();
    if (std::bit_cast<Bits>(back) != std::bit_cast<Bits>(value)) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<float, uint32_t>(text);
    RoundTrip<double, uint64_t>(text);
    return 0;
}
