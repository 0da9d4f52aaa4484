// The web view's messages come from the pages it shows; before they are logged, every address loses
// its query and every cookie its value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/Skarn_HTMLManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string names = Cubrix::Skarn_HTMLManager::CookieNames(text);
    if (names.find('=') != std::string::npos) std::abort();
    const std::string safe = Cubrix::Skarn_HTMLManager::WithoutQueries(text);
    if (safe.size() > text.size() + 3 * (text.size() / 4 + 1)) std::abort();
    const std::string escaped = Cubrix::Skarn_HTMLManager::EscapeBlanks(text);
    if (escaped.find(' ') != std::string::npos) std::abort();
    return 0;
}
