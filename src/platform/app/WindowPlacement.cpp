/*
 * Carries the window's placement between runs through PlayerPrefs: Restore must run before the
 * window opens and Remember while it still exists.
 */
#include "platform/app/WindowPlacement.h"

#include "platform/prefs/PlayerPrefs.h"

namespace Cubrix {

void WindowPlacement::Restore(WindowOptions& options) {
    const int width = PlayerPrefs::GetInt(WidthKey, 0);
    const int height = PlayerPrefs::GetInt(HeightKey, 0);
    // Width and height are taken together or not at all: a stored 800x300 fails the height check
    // and leaves both defaults, as does the 0 of a missing key.
    if (width >= MinWidth && height >= MinHeight) {
        options.width = width;
        options.height = height;
    }
    if (PlayerPrefs::HasKey(XKey) && PlayerPrefs::HasKey(YKey))
        options.position = glm::ivec2(PlayerPrefs::GetInt(XKey), PlayerPrefs::GetInt(YKey));
    options.fullscreen = PlayerPrefs::GetInt(FullscreenKey, 0) == 1;
}

void WindowPlacement::Remember(const Window& window) {
    const WindowBounds bounds = window.windowedBounds();
    PlayerPrefs::SetInt(XKey, bounds.x);
    PlayerPrefs::SetInt(YKey, bounds.y);
    PlayerPrefs::SetInt(WidthKey, bounds.width);
    PlayerPrefs::SetInt(HeightKey, bounds.height);
    PlayerPrefs::SetInt(FullscreenKey, window.fullscreen() ? 1 : 0);
    PlayerPrefs::Save();
}

}  // namespace Cubrix
