#pragma once
// The web page view of the whole run: the manager object and its view template (a frame with a
// loading indicator and a note, and a close button), made once and kept across scene loads.

namespace Cubrix {

class WebPageView;

class WebViewBuilder {
public:
    static constexpr const char* ManagerName = "HTMLManager";

    // The running manager, made when none exists yet.
    static WebPageView& EnsureManager();
};

}  // namespace Cubrix
