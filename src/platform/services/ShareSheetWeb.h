#pragma once
// The browser's share sheet: the Web Share API where the browser can share files (a phone's own
// sheet), else each file is downloaded under the desktop's name for it ("Quarrydale <date>.png").
// A share the player cancels is not downloaded.

#include "platform/services/ShareSheet.h"

namespace Cubrix {

class ShareSheetWeb : public ShareSheet {
public:
    void Show(const ShareRequest& request) override;
};

}  // namespace Cubrix
