#pragma once
// The browser's link opener: a new tab, which gets no handle on the game's page. A browser has no
// store to hand market: links to, so only https: links open.

#include "platform/services/UrlOpener.h"

namespace Cubrix {

class UrlOpenerWeb : public UrlOpener {
protected:
    bool OpenAllowed(const std::string& url) override;
};

}  // namespace Cubrix
