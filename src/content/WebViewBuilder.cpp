#include "content/WebViewBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/services/WebViewObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/WebPageView.h"

namespace Cubrix {

namespace {

constexpr int kOverTheMenus = 800;  // over the HUD and the menus, under the service dialogs
constexpr float kFrameInset = 60.0f;
constexpr glm::vec2 kCloseSize{150.0f, 110.0f};

Text& Label(RectTransform& parent, const char* name, const char* text, int fontSize, glm::vec2 anchorMin,
            glm::vec2 anchorMax, float padding = 30.0f) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = {-2.0f * padding, 0.0f};
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

GameObject& BuildTemplate() {
    GameObject& root = GameObject::CreateTemplate("WebView");
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = kOverTheMenus;
    root.AddComponent<WebViewObject>();

    // Child 0: the frame the page covers; it takes the touches meant for the page.
    RectTransform& frame = RectTransform::Create("Frame", &canvasRect);
    frame.Stretch();
    frame.sizeDelta = {-2.0f * kFrameInset, -2.0f * kFrameInset};
    frame.gameObject().AddComponent<Image>().color = {0.93f, 0.94f, 0.96f, 1.0f};
    Text& loading = Label(frame, "Loading", "Loading...", 48, {0.0f, 0.45f}, {1.0f, 0.6f});
    loading.color = {0.2f, 0.22f, 0.26f, 1.0f};
    // Seen where the page opens in the system browser instead of over the frame.
    Text& note = Label(frame, "Info", "The page opens in your web browser.\nClose this to go back to the game.", 36,
                       {0.0f, 0.25f}, {1.0f, 0.45f});
    note.color = {0.2f, 0.22f, 0.26f, 1.0f};

    // Child 1: the close button, over the frame's top right corner.
    RectTransform& close = RectTransform::Create("Btn_Close", &canvasRect);
    close.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    close.anchoredPosition = {-kFrameInset - kCloseSize.x * 0.5f - 20.0f, -kFrameInset - kCloseSize.y * 0.5f - 20.0f};
    close.sizeDelta = kCloseSize;
    close.gameObject().AddComponent<Image>().color = {0.1f, 0.11f, 0.14f, 0.9f};
    close.gameObject().AddComponent<Button>();
    Label(close, "Text", "Close", 40, {0.0f, 0.0f}, {1.0f, 1.0f}, 8.0f);
    DontDestroyOnLoad(root);
    return root;
}

}  // namespace

WebPageView& WebViewBuilder::EnsureManager() {
    if (WebPageView* running = WebPageView::Instance.get()) return *running;
    GameObject& object = GameObject::Create(ManagerName);
    object.SetActive(false);
    WebPageView& manager = object.AddComponent<WebPageView>();
    manager.m_webViewTemplate = &BuildTemplate();
    object.SetActive(true);
    return manager;
}

}  // namespace Cubrix
