#include "content/AdsBuilder.h"

#include "ads/AdsManager.h"
#include "ads/BannerAds.h"
#include "ads/PauseAdsWithVideosManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/Global.h"
#include "shell/UIController.h"

namespace Cubrix {

namespace {

// Above the HUD, below the advertising service's own overlays.
constexpr int kPanelOrder = 100;
constexpr glm::vec4 kPanelBox{0.12f, 0.14f, 0.18f, 0.97f};
constexpr glm::vec4 kPlayColor{0.25f, 0.65f, 0.3f, 1.0f};
constexpr glm::vec4 kCloseColor{0.35f, 0.35f, 0.4f, 1.0f};
constexpr glm::vec4 kVideoColor{0.95f, 0.7f, 0.15f, 0.95f};

RectTransform& Widget(const std::string& name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Caption(RectTransform& parent, const std::string& name, const std::string& text, int size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Stretch();
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

template <class T>
Button& PanelButton(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 position,
                    glm::vec2 size, glm::vec4 color, T& target, void (T::*operation)()) {
    RectTransform& rect = Widget(name, parent, {0.5f, 0.5f}, position, size);
    rect.gameObject().AddComponent<Image>().color = color;
    Caption(rect, "Text", caption, static_cast<int>(size.y * 0.36f));
    Button& button = rect.gameObject().AddComponent<Button>();
    button.onClick.AddListener([ref = Ref<T>(&target), operation] {
        if (T* live = ref.get()) (live->*operation)();
    });
    return button;
}

RectTransform& OverlayCanvas(const char* name) {
    GameObject& root = GameObject::Create(name);
    RectTransform& rect = root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = kPanelOrder;
    return rect;
}

RectTransform& Backdrop(RectTransform& canvas, const std::string& name) {
    RectTransform& panel = RectTransform::Create(name, &canvas);
    panel.Stretch();
    panel.gameObject().AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    panel.gameObject().AddComponent<ModalPanel>();
    return panel;
}

}  // namespace

void AdsBuilder::EnsureManager() {
    if (AdsManager::instance) return;
    GameObject::Create(AdsManager::kObjectName).AddComponent<AdsManager>();
}

void AdsBuilder::BuildPromotionPanel() {
    RectTransform& canvas = OverlayCanvas(kPromotionCanvas);
    BannerAds& banners = canvas.gameObject().AddComponent<BannerAds>();
    RectTransform& panel = Backdrop(canvas, "PanelBaner");
    RectTransform& box = Widget("Box", panel, {0.5f, 0.5f}, {0, 0}, {1240, 860});
    box.gameObject().AddComponent<Image>().color = kPanelBox;
    RectTransform& screen = Widget("Screen", box, {0.5f, 0.5f}, {0, 70}, {1160, 653});
    Image& picture = screen.gameObject().AddComponent<Image>();
    picture.preserveAspect = true;
    PanelButton(box, "Btn_Play", "Play", {-170, -350}, {300, 110}, kPlayColor, banners, &BannerAds::OnClickPlay);
    PanelButton(box, "Btn_Close", "Close", {170, -350}, {300, 110}, kCloseColor, banners, &BannerAds::OnClickClose);
    panel.gameObject().GetComponent<ModalPanel>()->onBack = [ref = Ref<BannerAds>(&banners)] {
        if (ref) ref->OnClickClose();
    };
    banners.m_panelBaner = &panel.gameObject();
    banners.m_screen = &picture;
}

void AdsBuilder::BuildPauseAds() {
    UIController* hud = Global::uiController.get();
    if (!hud || !hud->mainPanel) return;
    RectTransform& canvas = OverlayCanvas(kPauseAdsCanvas);
    PauseAdsWithVideosManager& pause = canvas.gameObject().AddComponent<PauseAdsWithVideosManager>();

    RectTransform& panel = Backdrop(canvas, "PauseAdsPanel");
    RectTransform& box = Widget("Box", panel, {0.5f, 0.5f}, {0, 0}, {900, 620});
    box.gameObject().AddComponent<Image>().color = kPanelBox;
    Text& title = Caption(Widget("Title", box, {0.5f, 0.5f}, {0, 230}, {860, 90}), "Text",
                          "Watch 10 videos: no advertisements for 8 hours", 38);
    title.resizeTextForBestFit = true;
    RectTransform& bar = Widget("Progress", box, {0.5f, 0.5f}, {0, 100}, {700, 60});
    bar.gameObject().AddComponent<Image>().color = {0.25f, 0.25f, 0.3f, 1.0f};
    Image& fill = RectTransform::Create("Fill", &bar).gameObject().AddComponent<Image>();
    fill.GetComponent<RectTransform>()->Stretch();
    fill.color = {0.3f, 0.8f, 0.35f, 1.0f};
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    pause.m_progress = &fill;
    pause.m_progressText = &Caption(bar, "Count", "0/10", 36);

    Button& watch = PanelButton(box, "Btn_Watch", "", {0, -40}, {440, 120}, kVideoColor, pause,
                                &PauseAdsWithVideosManager::OnClickPauseAds);
    pause.m_pauseAdsButton = &watch;
    RectTransform* watchRect = watch.GetComponent<RectTransform>();
    pause.m_buttonText = &Caption(*watchRect, "Caption", "Watch a video", 42).gameObject();
    RectTransform& paused = RectTransform::Create("PausedPanel", watchRect);
    paused.Stretch();
    pause.m_pausedTimer = &Caption(paused, "Timer", "08:00:00", 42);
    paused.gameObject().SetActive(false);
    pause.m_pausedPanel = &paused.gameObject();

    RectTransform& close = Widget("Btn_Close", box, {0.5f, 0.5f}, {0, -210}, {300, 100});
    close.gameObject().AddComponent<Image>().color = kCloseColor;
    Caption(close, "Text", "Close", 38);
    const Ref<GameObject> panelRef(&panel.gameObject());
    close.gameObject().AddComponent<Button>().onClick.AddListener([panelRef] {
        if (GameObject* shown = panelRef.get()) shown->SetActive(false);
    });
    panel.gameObject().SetActive(false);

    // The entry in the HUD: its caption, or the time left while advertisements are paused.
    RectTransform* mainPanel = hud->mainPanel->GetComponent<RectTransform>();
    RectTransform& entry = Widget("Btn_PauseAds", *mainPanel, {1.0f, 1.0f}, {-280, -200}, {150, 110});
    entry.gameObject().AddComponent<Image>().color = {0.2f, 0.2f, 0.25f, 0.75f};
    Caption(entry, "Text", "No ads", 34);
    Caption(entry, "Timer", "", 28).gameObject().SetActive(false);
    Button& entryButton = entry.gameObject().AddComponent<Button>();
    entryButton.onClick.AddListener([panelRef] {
        if (GameObject* shown = panelRef.get()) shown->SetActive(true);
    });
    pause.m_menuButton = &entryButton;
}

}  // namespace Cubrix
