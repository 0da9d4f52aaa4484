#pragma once
// The desktop share sheet: a desktop has no sheet to hand a picture to, so the shared pictures are
// kept where the player finds them, in the pictures folder ($XDG_PICTURES_DIR, else ~/Pictures)
// under "Quarrydale", named by the date and time, and a short in-game message says where.

#include <string>

#include "platform/services/ShareSheet.h"
#include "platform/time/DateTime.h"

namespace Cubrix {

class ShareSheetDesktop : public ShareSheet {
public:
    static constexpr float MessageSeconds = 4.0f;

    void Show(const ShareRequest& request) override;

    // The folder the pictures go to.
    static std::string PicturesFolder();
    // "Quarrydale 2026-12-25 14-05-09.png": sorts by time and needs no quoting in a shell.
    static std::string FileNameFor(const DateTime& time, const std::string& extension);
};

}  // namespace Cubrix
