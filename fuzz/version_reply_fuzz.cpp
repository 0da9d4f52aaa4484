// The content server's version reply is read by the start menu's version check.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/StartMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<float> version = Cubrix::StartMenu::ParseVersion(text)) {
        if (!std::isfinite(*version) || *version < 0.0f) std::abort();
    }
    return 0;
}
