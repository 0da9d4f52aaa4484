#pragma once
// Headless device facts: a flag and a scripted reachability.

#include "platform/services/DeviceStatus.h"

namespace Cubrix {

class DeviceStatusHeadless : public DeviceStatus {
public:
    void SetKeepScreenOn(bool keepOn) override { m_keepOn = keepOn; }
    bool keepScreenOn() const override { return m_keepOn; }
    void SetReachability(Reachability reachability) { m_reachability = reachability; }
    Reachability internetReachability() const override { return m_reachability; }

private:
    bool m_keepOn = false;
    Reachability m_reachability = Reachability::Reachable;
};

}  // namespace Cubrix
