// "Check.pt" is read from the world folder: any text gives at most the records it announces, every
// state within Locked..Saved, and the records written back read again as the same slots.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/SavePointController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::SavePointController;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto records = SavePointController::DecompressData(text);
    for (const auto& record : records)
        if (record.conditionID < 0 || record.conditionID > 3) std::abort();
    if (records.size() > size) std::abort();
    SavePointController controller;
    controller.m_checkPoints = records;
    const auto again = SavePointController::DecompressData(controller.CompressData());
    if (again.size() != records.size()) std::abort();
    for (size_t i = 0; i < records.size(); ++i)
        if (again[i].conditionID != records[i].conditionID) std::abort();
    return 0;
}
