#include "content/WebViewBuilder.h"

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/services/WebViewObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/WebPageView.h"

namespace Cubrix {

namespace {

constexpr int kOverTheMenus = 800;  // over the HUD and the menus, under the service dialogs
constexpr float kFrameInset = 60.0f;
constexpr glm::vec2 kCloseSize{150.0f, 110.0f};
constexpr glm::vec4 kWords{0.2f, 0.22f, 0.26f, 1.0f};

// A label across a band of its parent, `padding` in from either side.
Text& Band(RectTransform& parent, const char* name, const char* text, int fontSize, glm::vec2 anchorMin,
           glm::vec2 anchorMax, float padding = 30.0f) {
    Text& label = UiKit::Label(parent, name, text, fontSize);
    RectTransform& rect = *label.rectTransform();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = {-2.0f * padding, 0.0f};
    return label;
}

GameObject& BuildTemplate() {
    GameObject& root = GameObject::CreateTemplate("WebView");
    RectTransform& canvasRect = UiKit::AddCanvas(root, kOverTheMenus);
    root.AddComponent<WebViewObject>();

    // Child 0: the frame the page covers; it takes the touches meant for the page.
    RectTransform& frame = UiKit::Panel("Frame", canvasRect, {0.93f, 0.94f, 0.96f, 1.0f});
    frame.sizeDelta = {-2.0f * kFrameInset, -2.0f * kFrameInset};
    Band(frame, "Loading", "Loading...", 48, {0.0f, 0.45f}, {1.0f, 0.6f}).color = kWords;
    // Seen where the page opens in the system browser instead of over the frame.
    Band(frame, "Info", "The page opens in your web browser.\nClose this to go back to the game.", 36, {0.0f, 0.25f},
         {1.0f, 0.45f})
        .color = kWords;

    // Child 1: the close button, over the frame's top right corner.
    RectTransform& close = UiKit::Place(
        "Btn_Close", canvasRect, UiKit::kTopRight,
        {-kFrameInset - kCloseSize.x * 0.5f - 20.0f, -kFrameInset - kCloseSize.y * 0.5f - 20.0f}, kCloseSize);
    UiKit::Fill(close, {0.1f, 0.11f, 0.14f, 0.9f});
    close.gameObject().AddComponent<Button>();
    Band(close, "Text", "Close", 40, {0.0f, 0.0f}, {1.0f, 1.0f}, 8.0f);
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
