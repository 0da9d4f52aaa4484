/*
 * Passes links that OpenURL has already checked to SDL, where 0 means success, and logs refusals.
 */
#include "platform/services/UrlOpenerSdl.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Cubrix {

bool UrlOpenerSdl::OpenAllowed(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("The link could not be opened: ") + SDL_GetError());
    return false;
}

}  // namespace Cubrix
