#pragma once
// The headless link opener: keeps the links it was asked to open.

#include <vector>

#include "platform/services/UrlOpener.h"

namespace Cubrix {

class UrlOpenerHeadless : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return m_opened; }

protected:
    bool OpenAllowed(const std::string& url) override {
        m_opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string> m_opened;
};

}  // namespace Cubrix
