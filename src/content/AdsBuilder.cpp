/*
 * Creates the advertising objects and their panels in code. EnsureManager makes and weights the
 * manager unless one is alive. Each panel builder makes a canvas of its own, puts the controlling
 * component on it, lays out the widgets and hands the component pointers to those it works with,
 * so component and panel share one object tree. BuildPauseAds also places a button in the HUD, so
 * the HUD's main panel has to exist before it runs.
 */
#include "content/AdsBuilder.h"

#include "ads/AdsManager.h"
#include "ads/BannerAds.h"
#include "ads/PauseAdsWithVideosManager.h"
#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UIController.h"
#include "state/Global.h"

namespace Cubrix {

namespace {

using namespace UiKit;

// Above the HUD, below the advertising service's own overlays.
constexpr int kPanelOrder = 100;
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kPanelBox{0.12f, 0.14f, 0.18f, 0.97f};
constexpr glm::vec4 kPlayColor{0.25f, 0.65f, 0.3f, 1.0f};
constexpr glm::vec4 kCloseColor{0.35f, 0.35f, 0.4f, 1.0f};
constexpr glm::vec4 kVideoColor{0.95f, 0.7f, 0.15f, 0.95f};

RectTransform& OverlayCanvas(const char* name) { return AddCanvas(GameObject::Create(name), kPanelOrder); }

}  // namespace

void AdsBuilder::EnsureManager() {
    if (AdsManager::instance) return;
    SetWeights(GameObject::Create(AdsManager::kObjectName).AddComponent<AdsManager>());
}

// Each list adds up to 100, so its weights read as percentages. Ten shop visits in five minutes at
// a weight of 4 come to 0.4 advertisements on average.
void AdsBuilder::SetWeights(AdsManager& manager) {
    manager.m_adWeightApOpenAd = AppOpenWeights;
    manager.m_adWeightInterstitial = InterstitialWeights;
    manager.m_adWeightInterstitialShop = InterstitialShopWeights;
    manager.m_adWeightMixed = MixedWeights;
}

void AdsBuilder::BuildPromotionPanel() {
    RectTransform& canvas = OverlayCanvas(kPromotionCanvas);
    BannerAds& banners = canvas.gameObject().AddComponent<BannerAds>();
    const MessageBox panel = AddMessageBox(canvas, "PanelBaner", kShade, {1240, 860}, kPanelBox);
    // The frame is 16:9 (1160 by 653), and keeping the aspect leaves pictures of another shape
    // unstretched inside it.
    Image& picture = Fill(Place("Screen", panel.box, kCentre, {0, 70}, {1160, 653}), glm::vec4(1.0f));
    picture.preserveAspect = true;
    ClickButton(panel.box, "Btn_Play", "Play", kCentre, {-170, -350}, {300, 110}, kPlayColor,
                Call(banners, &BannerAds::OnClickPlay));
    ClickButton(panel.box, "Btn_Close", "Close", kCentre, {170, -350}, {300, 110}, kCloseColor,
                Call(banners, &BannerAds::OnClickClose));
    Dialog(panel.layer, Call(banners, &BannerAds::OnClickClose));
    banners.m_panelBaner = &panel.layer.gameObject();
    banners.m_screen = &picture;
}

void AdsBuilder::BuildPauseAds() {
    UIController* hud = Global::uiController.get();
    // Checked before the canvas is made, so a scene without a HUD is not left with a half-built
    // panel.
    if (!hud || !hud->mainPanel) return;
    RectTransform& canvas = OverlayCanvas(kPauseAdsCanvas);
    PauseAdsWithVideosManager& pause = canvas.gameObject().AddComponent<PauseAdsWithVideosManager>();

    const MessageBox panel = AddMessageBox(canvas, "PauseAdsPanel", kShade, {900, 620}, kPanelBox);
    // The ten videos and eight hours appear again in the starting texts of Count and Timer below,
    // so change them together.
    Text& title = Label(Place("Title", panel.box, kCentre, {0, 230}, {860, 90}), "Text",
                        "Watch 10 videos: no advertisements for 8 hours", 38);
    title.resizeTextForBestFit = true;
    Image& fill = ProgressBar(panel.box, "Progress", kCentre, {0, 100}, {700, 60}, {0.25f, 0.25f, 0.3f, 1.0f},
                              {0.3f, 0.8f, 0.35f, 1.0f});
    pause.m_progress = &fill;
    pause.m_progressText = &Label(*fill.rectTransform()->parentRect(), "Count", "0/10", 36);

    Button& watch = ClickButton(panel.box, "Btn_Watch", "", kCentre, {0, -40}, {440, 120}, kVideoColor,
                                Call(pause, &PauseAdsWithVideosManager::OnClickPauseAds));
    pause.m_pauseAdsButton = &watch;
    RectTransform& watchRect = *watch.GetComponent<RectTransform>();
    // Caption and PausedPanel lie over each other on the same button. The button is created with
    // an empty text and this label is added apart, so the component can hold it as an object;
    // PausedPanel starts inactive to keep the two from overlapping.
    pause.m_buttonText = &Label(watchRect, "Caption", "Watch a video", 42).gameObject();
    RectTransform& paused = Cover("PausedPanel", watchRect);
    pause.m_pausedTimer = &Label(paused, "Timer", "08:00:00", 42);
    paused.gameObject().SetActive(false);
    pause.m_pausedPanel = &paused.gameObject();

    GameObject& shown = panel.layer.gameObject();
    RectTransform& close = Place("Btn_Close", panel.box, kCentre, {0, -210}, {300, 100});
    Fill(close, kCloseColor);
    Label(close, "Text", "Close", 38);
    Clickable(close, Hide(shown));

    // The entry in the HUD: its caption, or the time left while advertisements are paused.
    RectTransform& entry =
        Place("Btn_PauseAds", *hud->mainPanel->GetComponent<RectTransform>(), kTopRight, {-280, -200}, {150, 110});
    Fill(entry, {0.2f, 0.2f, 0.25f, 0.75f});
    Label(entry, "Text", "No ads", 34);
    Label(entry, "Timer", "", 28).gameObject().SetActive(false);
    // This button belongs to the HUD and the panel to another canvas, so one can go before the
    // other; the Ref is tested at each click instead of keeping a bare pointer.
    pause.m_menuButton = &Clickable(entry, [ref = Ref<GameObject>(&shown)] {
        if (GameObject* live = ref.get()) live->SetActive(true);
    });
}

}  // namespace Cubrix
