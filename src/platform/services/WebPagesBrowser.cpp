#include "platform/services/WebPagesBrowser.h"

#include "platform/services/UrlOpener.h"
#include "platform/threads/MainThreadQueue.h"

namespace Cubrix {

namespace {

class WebViewBrowser : public WebView {
public:
    WebViewBrowser(MainThreadQueue& mainThread, UrlOpener& links) : m_mainThread(mainThread), m_links(links) {}

    void Init(WebViewCallbacks callbacks, bool, bool, const std::string&) override {
        m_callbacks = std::make_shared<WebViewCallbacks>(std::move(callbacks));
    }
    // The browser has its own window: margins, zoom, visibility and its cache are its own business.
    void SetMargins(int, int, int, int) override {}
    void SetTextZoom(int) override {}
    void SetVisibility(bool) override {}
    void ClearCache(bool) override {}

    void LoadURL(const std::string& url) override {
        Answer(&WebViewCallbacks::started, url);
        if (m_links.OpenURL(url)) Answer(&WebViewCallbacks::loaded, url);
        else Answer(&WebViewCallbacks::error, "the system browser could not open the page");
    }

private:
    // Answers come in a later frame, as a page's do; a view closed meanwhile hears nothing.
    void Answer(WebViewCallbacks::Call WebViewCallbacks::*which, std::string message) {
        m_mainThread.Post([callbacks = std::weak_ptr<WebViewCallbacks>(m_callbacks), which, message = std::move(message)] {
            if (const std::shared_ptr<WebViewCallbacks> live = callbacks.lock(); live && (*live).*which)
                ((*live).*which)(message);
        });
    }

    MainThreadQueue& m_mainThread;
    UrlOpener& m_links;
    std::shared_ptr<WebViewCallbacks> m_callbacks = std::make_shared<WebViewCallbacks>();
};

}  // namespace

std::unique_ptr<WebView> WebPagesBrowser::Create() { return std::make_unique<WebViewBrowser>(m_mainThread, m_links); }

}  // namespace Cubrix
