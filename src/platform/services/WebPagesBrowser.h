#pragma once
// Desktop web views: an embedded browser engine is not worth its weight on a desktop, which has a
// browser of its own. Loading a page hands it to the system browser through the link opener (https:
// only) and reports it started and loaded, or an error when the opener refused it; the game keeps
// its own frame and close button on screen until the player closes the view.

#include "platform/services/WebView.h"

namespace Cubrix {

class MainThreadQueue;
class UrlOpener;

class WebPagesBrowser : public WebViewService {
public:
    WebPagesBrowser(MainThreadQueue& mainThread, UrlOpener& links) : m_mainThread(mainThread), m_links(links) {}

    std::unique_ptr<WebView> Create() override;

private:
    MainThreadQueue& m_mainThread;
    UrlOpener& m_links;
};

}  // namespace Cubrix
