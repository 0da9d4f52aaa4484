/*
 * Opens web pages in copies of a template object, one copy for each LoadWebPage call that gets
 * past its checks, and removes them through Close, which CloseWebView and each copy's own button
 * both reach. Skarn_WebViewObject remembers only the copy opened last, while a button holds a
 * reference to the copy it belongs to. Awake publishes the component as Instance and as the start
 * menu's page opener, and OnDestroy withdraws both. The string functions at the end escape the
 * address for loading and shorten what the view's callbacks write to the log.
 */
#include "shell/WebPageView.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/services/Services.h"
#include "platform/services/WebViewObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/StartMenuLinks.h"

namespace Cubrix {

namespace {

// Gives null instead of asking for a child that is not there, so a template without an indicator
// or close button simply goes without it.
Transform* Child(GameObject& object, int index) {
    return object.transform().childCount() > index ? object.transform().GetChild(index) : nullptr;
}

void ShowLoadingIndicator(const Ref<GameObject>& frame, bool show) {
    if (frame)
        if (Transform* indicator = Child(*frame, 0)) indicator->gameObject().SetActive(show);
}

// The returned callback keeps the `name` pointer, not a copy of the text, so pass a string literal
// or something else that lives as long as the view.
WebViewCallbacks::Call Logged(const char* name, std::string (*safe)(std::string_view)) {
    return [name, safe](const std::string& message) { Log::Info(std::string(name) + "[" + safe(message) + "]"); };
}

// The cast is needed because std::isspace is undefined for negative values, which bytes of
// non-ASCII text can have where char is signed.
bool EndsAddress(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '<' || c == '>'; }

}  // namespace

void WebPageView::ResetLinks() {
    Instance = nullptr;
    showAppOpenAdIfAvailable = nullptr;
    showBanner = nullptr;
}

void WebPageView::Awake() {
    Instance = this;
    DontDestroyOnLoad(gameObject());
    // The start menu's privacy-policy button.
    StartMenuLinks::openWebPage = [manager = Ref<WebPageView>(this)](const std::string& url) {
        if (manager) manager->LoadWebPage(url);
    };
}

void WebPageView::OnDestroy() {
    // A component that woke later has replaced both links with its own, so the end of an older one
    // must leave them alone.
    if (Instance.get() != this) return;
    Instance = nullptr;
    StartMenuLinks::openWebPage = nullptr;
}

void WebPageView::LoadWebPage(const std::string& _URL) {
    if (Services::Device().internetReachability() == Reachability::NotReachable) return;
    if (!m_webViewTemplate) return;
    // Both early returns stand above this line, so a refused call leaves no half-built view
    // behind.
    GameObject& copy = Instantiate(*m_webViewTemplate);
    DontDestroyOnLoad(copy);
    Skarn_WebViewObject = copy.GetComponent<WebViewObject>();
    if (!Skarn_WebViewObject) Skarn_WebViewObject = &copy.AddComponent<WebViewObject>();
    const Ref<GameObject> view(&copy);
    // May be empty. The page is then still loaded, but the indicator, margins and text zoom are
    // skipped.
    const Ref<GameObject> frame(Child(copy, 0) ? &Child(copy, 0)->gameObject() : nullptr);
    if (Transform* close = Child(copy, 1))
        if (Button* button = close->gameObject().GetComponent<Button>())
            // Each view's button closes its own view, also after a newer one opened.
            button->onClick.AddListener([manager = Ref<WebPageView>(this), view] {
                if (manager) manager->Close(view);
            });
    ShowLoadingIndicator(frame, true);

    WebViewCallbacks callbacks;
    callbacks.fromScript = Logged("CallFromJS", WithoutQueries);
    callbacks.error = Logged("CallOnError", WithoutQueries);
    callbacks.httpError = Logged("CallOnHttpError", WithoutQueries);
    callbacks.started = Logged("CallOnStarted", WithoutQueries);
    callbacks.hooked = Logged("CallOnHooked", WithoutQueries);
    callbacks.cookies = Logged("CallOnCookies", CookieNames);
    // `frame` is captured by value because the page finishes loading after LoadWebPage has
    // returned and its locals are gone.
    callbacks.loaded = [frame](const std::string& message) {
        if (showBanner) showBanner(false);
        ShowLoadingIndicator(frame, false);
        Log::Info("CallOnLoaded[" + WithoutQueries(message) + "]");
    };
    WebView& web = Skarn_WebViewObject->View();
    // The callbacks are moved away here, so each handler has to be set above this line.
    web.Init(std::move(callbacks), false, true, "");

    if (frame)
        if (const RectTransform* rect = frame->GetComponent<RectTransform>()) {
            // The box counts y upward from the bottom edge, while the margins are distances from
            // the left, top, right and bottom edges. On a screen of 1000 by 2000, a box from (100,
            // 300) to (900, 1800) gives margins 100, 200, 100 and 300.
            const UIRect box = GetFrameBounds(*rect);
            web.SetMargins(static_cast<int>(box.min.x), static_cast<int>(static_cast<float>(Screen::height()) - box.max().y),
                           static_cast<int>(static_cast<float>(Screen::width()) - box.max().x), static_cast<int>(box.min.y));
            web.SetTextZoom(TextZoomPercent);
            frame->SetActive(true);
        }
    web.SetVisibility(true);
    web.ClearCache(true);
    web.LoadURL(EscapeBlanks(_URL));
}

void WebPageView::CloseWebView() {
    // With no view open this passes an empty reference: Close then destroys nothing but still
    // offers the advertisement.
    Close(Skarn_WebViewObject ? Ref<GameObject>(&Skarn_WebViewObject->gameObject()) : Ref<GameObject>());
}

void WebPageView::Close(const Ref<GameObject>& view) {
    if (GameObject* object = view.get()) {
        // Forgets the view only if it is the newest one. Closing an older view by its button must
        // not make CloseWebView lose the one opened after it.
        if (Skarn_WebViewObject && &Skarn_WebViewObject->gameObject() == object) Skarn_WebViewObject = nullptr;
        Destroy(object);
    }
    if (showAppOpenAdIfAvailable) showAppOpenAdIfAvailable();
}

UIRect WebPageView::GetFrameBounds(const RectTransform& transform) {
    const std::array<glm::vec2, 4> corners = transform.placement().ScreenCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    // Taking the extremes of all four corners also covers a rotated rectangle: corners (0,5),
    // (5,10), (10,5) and (5,0) give the box from (0,0) to (10,10).
    for (const glm::vec2 corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return UIRect::FromMinMax(lo, hi);
}

// Touches blanks only, so sequences that are already escaped are not escaped twice: "a b%20c"
// becomes "a%20b%20c".
std::string WebPageView::EscapeBlanks(std::string_view url) {
    std::string escaped;
    for (const char c : url) {
        if (c == ' ') escaped += "%20";
        else escaped += c;
    }
    return escaped;
}

std::string WebPageView::WithoutQueries(std::string_view message) {
    std::string safe;
    size_t at = 0;
    while (at < message.size()) {
        const size_t scheme = message.find("://", at);
        if (scheme == std::string_view::npos) break;
        size_t end = scheme + 3;
        while (end < message.size() && !EndsAddress(message[end])) ++end;
        const std::string_view address = message.substr(at, end - at);
        // The search begins behind "://", counted from `at`, so a question mark in the words
        // before an address does not cut it short. A fragment is cut the same way and also shows
        // as "?...".
        const size_t cut = address.find_first_of("?#", scheme + 3 - at);
        safe += address.substr(0, cut);
        if (cut != std::string_view::npos) safe += "?...";
        at = end;
    }
    safe += message.substr(at);
    return safe;
}

std::string WebPageView::CookieNames(std::string_view cookies) {
    std::string names;
    size_t at = 0;
    while (at < cookies.size()) {
        size_t end = cookies.find(';', at);
        if (end == std::string_view::npos) end = cookies.size();
        std::string_view cookie = cookies.substr(at, end - at);
        cookie = cookie.substr(0, cookie.find('='));
        const size_t first = cookie.find_first_not_of(' ');
        // Pieces with nothing but blanks before the "=", such as the one between the semicolons of
        // "a=1;;b=2", add neither a name nor a separator.
        if (first != std::string_view::npos) {
            cookie = cookie.substr(first, cookie.find_last_not_of(' ') - first + 1);
            if (!names.empty()) names += "; ";
            names += cookie;
        }
        at = end + 1;
    }
    return names;
}

}  // namespace Cubrix
