#pragma once
// Web pages shown in the game: each view is placed over the screen inside margins and reports its
// progress through callbacks on the main thread. A view is made by the service and closed by
// destroying it; WebViewObject carries one on a scene object.
//
//   std::unique_ptr<WebView> view = Services::WebPages().Create();
//   view->Init(callbacks, false, true, "");
//   view->SetMargins(left, top, right, bottom);
//   view->SetVisibility(true);
//   view->LoadURL("https://quarrydale.app/privacy");

#include <functional>
#include <memory>
#include <string>

namespace Cubrix {

// Each gets the callback's message: the script's message, the error text, the status code, or the
// page's address (loaded, started, hooked), or the page's cookies.
struct WebViewCallbacks {
    using Call = std::function<void(const std::string& message)>;
    Call fromScript;
    Call error;
    Call httpError;
    Call loaded;
    Call started;
    Call hooked;
    Call cookies;
};

class WebView {
public:
    virtual ~WebView() = default;

    // An empty user agent keeps the platform's own.
    virtual void Init(WebViewCallbacks callbacks, bool transparent, bool zoom, const std::string& userAgent) = 0;
    // Screen pixels between each screen edge and the page.
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void SetTextZoom(int percent) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual void ClearCache(bool includeDiskFiles) = 0;
    virtual void LoadURL(const std::string& url) = 0;
};

class WebViewService {
public:
    virtual ~WebViewService() = default;

    virtual std::unique_ptr<WebView> Create() = 0;
};

}  // namespace Cubrix
