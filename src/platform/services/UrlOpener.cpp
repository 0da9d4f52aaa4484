#include "platform/services/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace Cubrix {

namespace {
std::string LowerScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return {};
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    const std::string scheme = LowerScheme(url);
    if (scheme != "https" && scheme != "market") return false;
    if (url.size() <= scheme.size() + 1) return false;
    // Blanks and control characters never belong in a link handed to the system.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return c == ' ' || std::iscntrl(static_cast<unsigned char>(c)); });
}

bool UrlOpener::OpenURL(std::string_view url) {
    if (!IsAllowed(url)) {
        // The scheme only: a link may carry tokens that do not belong in a log.
        Log::Warning("Refused to open a link that is not https: or market: (scheme \"" + LowerScheme(url).substr(0, 16) +
                     "\")");
        return false;
    }
    return OpenAllowed(std::string(url));
}

}  // namespace Cubrix
