#pragma once
// Shows a web page (the privacy policy) in a web view over a frame of the interface, with a loading
// indicator and a close button. Lives for the whole run (WebPageView::Instance).
//
//   if (WebPageView* pages = WebPageView::Instance.get()) pages->LoadWebPage(link);
//
// The template's child 0 is the frame, whose child 0 is the loading indicator; its child 1 is the
// close button. Its log lines keep page addresses without their query and cookies without values.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace Cubrix {

class GameObject;
class RectTransform;
class WebViewObject;

class WebPageView : public Component {
public:
    static inline Ref<WebPageView> Instance;
    Ref<GameObject> m_webViewTemplate;
    Ref<WebViewObject> Skarn_WebViewObject;

    static constexpr int TextZoomPercent = 100;

    // The advertising manager's part: an app-open advertisement when the view closes (if one is
    // allowed and ready), and the banner hidden while a page shows. Set by the manager when it
    // wakes, cleared when it goes; unset, they are skipped.
    static inline std::function<void()> showAppOpenAdIfAvailable;
    static inline std::function<void(bool enable)> showBanner;
    static void ResetLinks();

    void Awake() override;
    void OnDestroy() override;

    // Opens `_URL` (blanks as "%20") in a new view; nothing happens without a network.
    void LoadWebPage(const std::string& _URL);
    // Closes the view opened last and offers an app-open advertisement.
    void CloseWebView();
    // The screen-aligned box around the rectangle's four corners.
    static UIRect GetFrameBounds(const RectTransform& transform);

    static std::string EscapeBlanks(std::string_view url);
    // A message fit for the log: every address without its query and fragment.
    static std::string WithoutQueries(std::string_view message);
    // "a=1; b=2" -> "a; b": the cookies' names without their values.
    static std::string CookieNames(std::string_view cookies);

private:
    void Close(const Ref<GameObject>& view);
};

}  // namespace Cubrix
