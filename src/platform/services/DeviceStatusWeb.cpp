/*
 * Passes the keep-awake wish on to the page's JavaScript and answers the network question from the
 * last HTTP outcome or the browser. The wish is held twice: in m_keepOn for the getter, and in an
 * object on Module that the asynchronous wake-lock callbacks read.
 */
#include "platform/services/DeviceStatusWeb.h"

#include <emscripten.h>

namespace Cubrix {

namespace {
// Only an explicit false counts as offline; a missing navigator or an undefined onLine reads as
// online.
EM_JS(int, BrowserOnline, (), { return typeof navigator === "undefined" || navigator.onLine !== false; });

// The lock arrives later, so `wanted` is checked again then: if switched off meanwhile, it is
// released at once.
EM_JS(void, HoldScreenAwake, (int keepOn), {
    if (typeof navigator === "undefined" || !("wakeLock" in navigator)) return;
    const state = Module["cubrixWakeLock"] = Module["cubrixWakeLock"] || {wanted : false, lock : null, listening : false};
    state.wanted = !!keepOn;
    const request = () => {
        if (!state.wanted || state.lock || document.visibilityState !== "visible") return;
        navigator.wakeLock.request("screen").then((lock) => {
            state.lock = lock;
            lock.addEventListener("release", () => { state.lock = null; });
            if (!state.wanted) lock.release();
        }).catch(() => {});
    };
    if (!state.listening) {
        // Registered once, however often the switch is flipped.
        state.listening = true;
        document.addEventListener("visibilitychange", request);
    }
    if (state.wanted) request();
    else if (state.lock) state.lock.release();
});
}  // namespace

void DeviceStatusWeb::SetKeepScreenOn(bool keepOn) {
    m_keepOn = keepOn;
    HoldScreenAwake(keepOn);
}

Reachability DeviceStatusWeb::internetReachability() const {
    const Reachability last = m_http.lastOutcome();
    if (last != Reachability::Unknown) return last;
    return BrowserOnline() ? Reachability::Reachable : Reachability::NotReachable;
}

}  // namespace Cubrix
