// Stored reward dates ("LastPlayedDate", "GiftTakeTime", ...) read with a stored culture name, and
// the stored achievement counters. The first line of the input is the culture name.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/Culture.h"
#include "rewards/AchievementData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string culture(input.substr(0, newline == std::string_view::npos ? 0 : newline));
    const std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);
    if (auto date = Cubrix::Culture::ParseGeneral(culture.empty() ? "en-US" : culture, text)) {
        (void)Cubrix::Culture::FormatGeneral(culture.empty() ? "en-US" : culture, *date);
    }
    (void)Cubrix::AchievementData::ParseSaveData(text);
    return 0;
}
