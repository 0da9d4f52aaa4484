#pragma once
// Opens a link in the system browser or store. Only https: links and the store's own market:
// links are opened; anything else is refused with a warning.
//
//   Services::Links().OpenURL(Global::m_storeLink);

#include <string>
#include <string_view>

namespace Cubrix {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the link was handed to the system.
    bool OpenURL(std::string_view url);
    static bool IsAllowed(std::string_view url);

protected:
    virtual bool OpenAllowed(const std::string& url) = 0;
};

}  // namespace Cubrix
