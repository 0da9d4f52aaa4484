#pragma once
// Small device facts: keep the screen from dimming while the game runs, and whether the network
// can be reached (the last HTTP request's outcome, else whether any non-loopback interface is up).
//
//   Services::Device().SetKeepScreenOn(true);
//   if (Services::Device().internetReachability() == Reachability::NotReachable) ...

#include "platform/net/HttpClient.h"

namespace Cubrix {

class DeviceStatus {
public:
    virtual ~DeviceStatus() = default;

    virtual void SetKeepScreenOn(bool keepOn) = 0;
    virtual bool keepScreenOn() const = 0;
    virtual Reachability internetReachability() const = 0;
};

}  // namespace Cubrix
