#pragma once
// The desktop link opener: SDL_OpenURL, which hands the link to the desktop's browser.

#include "platform/services/UrlOpener.h"

namespace Cubrix {

class UrlOpenerSdl : public UrlOpener {
protected:
    bool OpenAllowed(const std::string& url) override;
};

}  // namespace Cubrix
