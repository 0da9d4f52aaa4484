#pragma once
// The headless share sheet: keeps every request it was shown.

#include <vector>

#include "platform/services/ShareSheet.h"

namespace Cubrix {

class ShareSheetHeadless : public ShareSheet {
public:
    void Show(const ShareRequest& request) override { m_shown.push_back(request); }
    const std::vector<ShareRequest>& shown() const { return m_shown; }

private:
    std::vector<ShareRequest> m_shown;
};

}  // namespace Cubrix
