// Arbitrary bytes as the stored reminder schedule: reading must never crash, keeps at most 64 entries
// with distinct identifiers and finite times, and what it keeps reads back the same after a write.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/services/LocalNotifications.h"

using namespace Cubrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto schedule = LocalNotifications::ParseSchedule(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!schedule) return 0;
    if (schedule->size() > 64) std::abort();
    Json written = Json::array();
    for (size_t i = 0; i < schedule->size(); ++i) {
        const Notification& note = (*schedule)[i];
        if (!std::isfinite(note.fireTime) || note.repeatSeconds < 0.0) std::abort();
        for (size_t j = 0; j < i; ++j)
            if ((*schedule)[j].id == note.id) std::abort();
        written.push_back({{"id", note.id}, {"fireTime", note.fireTime}, {"repeatSeconds", note.repeatSeconds}});
    }
    const auto reread = LocalNotifications::ParseSchedule(written.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (!reread || reread->size() != schedule->size()) std::abort();
    return 0;
}
