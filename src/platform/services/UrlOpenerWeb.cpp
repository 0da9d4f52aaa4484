#include "platform/services/UrlOpenerWeb.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace Cubrix {

namespace {
// A blocked pop-up gives no window; with noopener every browser gives none, so that cannot tell.
EM_JS(void, OpenInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
}  // namespace

bool UrlOpenerWeb::OpenAllowed(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "https") {
        Log::Warning("A browser opens no store links; only https: links open in a new tab");
        return false;
    }
    OpenInNewTab(url.c_str());
    return true;
}

}  // namespace Cubrix
