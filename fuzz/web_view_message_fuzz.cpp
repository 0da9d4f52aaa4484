// The web view's messages come from the pages it shows; before they are logged, every address loses
// its query and every cookie its value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/WebPageView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string names = Cubrix::WebPageView::CookieNames(text);
    if (names.find('=') != std::string::npos) std::abort();
    const std::string safe = Cubrix::WebPageView::WithoutQueries(text);
    if (safe.size() > text.size() + 3 * (text.size() / 4 + 1)) std::abort();
    const std::string escaped = Cubrix::WebPageView::EscapeBlanks(text);
    if (escaped.find(' ') != std::string::npos) std::abort();
    return 0;
}
