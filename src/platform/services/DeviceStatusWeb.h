#pragma once
// The browser's device facts: the Wake Lock API keeps the screen on where the browser has it
// (asked again whenever the page shows, as a hidden page loses it), and the network counts as
// reachable by the last HTTP request's outcome, else by navigator.onLine.

#include "platform/services/DeviceStatus.h"

namespace Cubrix {

class DeviceStatusWeb : public DeviceStatus {
public:
    explicit DeviceStatusWeb(const HttpClient& http) : m_http(http) {}

    void SetKeepScreenOn(bool keepOn) override;
    bool keepScreenOn() const override { return m_keepOn; }
    Reachability internetReachability() const override;

private:
    const HttpClient& m_http;
    bool m_keepOn = false;
};

}  // namespace Cubrix
