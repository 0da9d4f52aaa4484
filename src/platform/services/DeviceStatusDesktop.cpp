/*
 * Answers reachability from the HTTP client's last result first and looks at the network
 * interfaces only while that is unknown.
 */
#include "platform/services/DeviceStatusDesktop.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace Cubrix {

namespace {
bool AnyNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed query counts as no interface, which internetReachability turns into NotReachable.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops at the first match; entries can come without an address, and those do not count.
    for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next)
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}
}  // namespace

void DeviceStatusDesktop::SetKeepScreenOn(bool keepOn) {
    m_keepOn = keepOn;
    if (keepOn) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

Reachability DeviceStatusDesktop::internetReachability() const {
    const Reachability last = m_http.lastOutcome();
    if (last != Reachability::Unknown) return last;
    return AnyNetworkInterfaceUp() ? Reachability::Reachable : Reachability::NotReachable;
}

}  // namespace Cubrix
