// Stored reward dates are read back with the culture named in the preferences: the input's first
// line is that culture name, the rest the date text. A date that reads must format and read again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::Culture;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string cultureName(input.substr(0, lineEnd));
    const std::string_view dateText = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    const auto date = Culture::ParseGeneral(cultureName, dateText);
    if (!date) return 0;
    if (!Culture::ParseGeneral(cultureName, Culture::FormatGeneral(cultureName, *date))) std::abort();
    return 0;
}
