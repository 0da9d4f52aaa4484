#pragma once
// Desktop device facts: SDL's screen-saver switch, the HTTP client's last outcome and getifaddrs.

#include "platform/services/DeviceStatus.h"

namespace Cubrix {

class DeviceStatusDesktop : public DeviceStatus {
public:
    explicit DeviceStatusDesktop(const HttpClient& http) : m_http(http) {}

    void SetKeepScreenOn(bool keepOn) override;
    bool keepScreenOn() const override { return m_keepOn; }
    Reachability internetReachability() const override;

private:
    const HttpClient& m_http;
    bool m_keepOn = false;
};

}  // namespace Cubrix
