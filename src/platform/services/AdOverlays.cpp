/*
 * Builds house advertisements out of ordinary interface objects, with texts and pictures from a
 * list in the asset folder. The constructor guarantees at least one ad, which NextAd and
 * ShowBanner rely on. A full-screen ad is built anew for each call and destroyed on closing, while
 * the banner is built once and then shown or hidden until DestroyBanner. Outcomes go back to the
 * caller through callbacks.
 */
#include "platform/services/AdOverlays.h"

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/InGameDialog.h"
#include "platform/storage/AssetFolder.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Cubrix {

namespace {
// Above the game's menus, below the service dialogs.
constexpr int kOverlayOrder = 900;
// Lower than kOverlayOrder, so a full-screen ad covers the banner.
constexpr int kBannerOrder = 800;
// The standard phone banner's shape, centred at the top between the game's corner buttons.
constexpr glm::vec2 kBannerSize{520.0f, 100.0f};

// The canvas outlives scene changes, so whoever creates one must also destroy it: closeAd does so
// for a full-screen ad, DestroyBanner for the banner.
RectTransform& OverlayCanvas(const std::string& name, int order) {
    GameObject& root = GameObject::Create(name);
    RectTransform& rect = root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = order;
    DontDestroyOnLoad(root);
    return rect;
}

RectTransform& Box(RectTransform& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec4 color) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = {0.0f, 0.0f};
    rect.gameObject().AddComponent<Image>().color = color;
    return rect;
}

Text& Label(RectTransform& parent, const std::string& name, const std::string& text, int size, glm::vec2 anchorMin,
            glm::vec2 anchorMax, TextAnchor alignment = TextAnchor::MiddleCenter) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = {-40.0f, 0.0f};
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    // Touches pass through the text to what lies behind it, such as the Close button under its
    // caption.
    label.raycastTarget = false;
    return label;
}

// Null leaves the caller's image without a sprite, so the ad still appears with its text.
std::shared_ptr<Sprite> PictureSprite(const std::string& path) {
    std::shared_ptr<Texture> texture = Texture::LoadPNG(path);
    if (!texture) {
        Log::Warning("House advertisement picture is missing: " + path);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->texture = texture;
    sprite->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return sprite;
}

// Counts a rewarded video down in real time and earns its reward once at zero.
class RewardedCountdown : public Component {
public:
    Ref<Text> label;
    float remaining = AdOverlays::kRewardedSeconds;
    // Also tells whether the countdown is running: once empty, Update does nothing more.
    std::function<void()> onEarned;

    void Update() override {
        if (!onEarned) return;
        // Unscaled time keeps the count going while the game's own time is slowed or stopped.
        remaining -= Time::unscaledDeltaTime();
        if (remaining > 0.0f) {
            // Rounding up shows 9.2 as 10 and 0.3 as 1, so the label never reads 0 while the
            // reward is still pending.
            if (label) label->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s";
            return;
        }
        if (label) label->text = "Reward earned - close to collect";
        // The callback is taken out and the member emptied before the call, so the reward cannot
        // be earned twice. The explicit null is needed because a moved-from std::function has no
        // specified content.
        auto earned = std::move(onEarned);
        onEarned = nullptr;
        earned();
    }
};
}  // namespace

AdOverlays::AdOverlays(std::string folder) : m_folder(std::move(folder)) {
    m_ads = ParseList(AssetFolder::ReadFile(m_folder + "/HouseAds.txt").value_or(""));
    // A missing or empty list gets this one entry, which keeps the modulo in NextAd and the
    // front() in ShowBanner valid.
    if (m_ads.empty()) m_ads.push_back({"", "Quarrydale: build, dig and explore"});
}

AdOverlays::~AdOverlays() = default;

// Each line holds a picture name, a tab and the text: "dig.png", tab, "Dig deep" gives those two
// parts. Lines without a tab or with nothing before it are skipped.
std::vector<HouseAd> AdOverlays::ParseList(const std::string& text) {
    std::vector<HouseAd> ads;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Lists saved with Windows line ends would otherwise carry the '\r' into the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        // The picture is a plain file name: nothing in the list reaches outside its folder.
        if (tab != std::string::npos && tab > 0 && line.find('/') == std::string::npos && line.find('\\') == std::string::npos &&
            line.substr(0, tab) != "..")
            ads.push_back({line.substr(0, tab), line.substr(tab + 1)});
        start = end + 1;
    }
    return ads;
}

const HouseAd& AdOverlays::NextAd() {
    // The counter runs on and the modulo wraps it: three ads come up as 0, 1, 2, 0.
    const HouseAd& ad = m_ads[m_next % m_ads.size()];
    ++m_next;
    return ad;
}

// An ad without a picture gets an empty path instead of the bare folder.
std::string AdOverlays::PicturePath(const HouseAd& ad) const { return ad.picture.empty() ? "" : m_folder + "/" + ad.picture; }

// onClosed must hold a function, since closeAd takes an empty one to mean that the ad is already
// closed. onEarned is used for the rewarded format alone.
void AdOverlays::ShowFullScreen(AdFormat format, std::function<void()> onEarned, std::function<void()> onClosed) {
    const HouseAd& ad = NextAd();
    RectTransform& root = OverlayCanvas(kOverlayName, kOverlayOrder);
    // The backdrop takes every touch, so the game behind does not react.
    Box(root, "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.02f, 0.03f, 0.05f, 0.97f});
    RectTransform& picture = Box(root, "Picture", {0.1f, 0.2f}, {0.9f, 0.85f}, {1.0f, 1.0f, 1.0f, 1.0f});
    if (auto sprite = PictureSprite(PicturePath(ad))) {
        Image& image = *picture.gameObject().GetComponent<Image>();
        image.sprite = sprite;
        image.preserveAspect = true;
    }
    Label(root, "Text", ad.text, 48, {0.0f, 0.08f}, {1.0f, 0.19f});
    const char* kind = format == AdFormat::Rewarded ? "Rewarded video" : format == AdFormat::AppOpen ? "Welcome back" : "Advertisement";
    Label(root, "Kind", kind, 32, {0.02f, 0.9f}, {0.5f, 0.98f}, TextAnchor::MiddleLeft);

    const Ref<GameObject> self(&root.gameObject());
    if (format == AdFormat::Rewarded) {
        auto& countdown = root.gameObject().AddComponent<RewardedCountdown>();
        // This text stands until the countdown's first Update writes the time that remains.
        countdown.label = &Label(root, "Countdown", "Reward in 10 s", 40, {0.3f, 0.88f}, {0.7f, 0.99f});
        countdown.onEarned = std::move(onEarned);
    }
    RectTransform& close = Box(root, "Btn_Close", {0.86f, 0.88f}, {0.98f, 0.98f}, {0.75f, 0.2f, 0.2f, 1.0f});
    Label(close, "Text", "Close", 36, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Shared because closeAd is copied into both the back handler and the button: whichever runs
    // first empties the one callback for both.
    auto closed = std::make_shared<std::function<void()>>(std::move(onClosed));
    auto closeAd = [self, closed] {
        GameObject* overlay = self.get();
        // A second press finds the overlay gone or the callback empty and does nothing, so
        // onClosed runs once.
        if (!overlay || !*closed) return;
        Destroy(overlay);
        auto call = std::move(*closed);
        *closed = nullptr;
        // Comes last, when the overlay is already given up and the callback cleared, so the caller
        // may open another ad from here.
        call();
    };
    // An advertisement holds the game as a dialog does; the back key presses Close.
    root.gameObject().AddComponent<ModalPanel>().onBack = closeAd;
    close.gameObject().AddComponent<Button>().onClick.AddListener(closeAd);
}

void AdOverlays::ShowBanner(bool visible) {
    // Hiding a banner that does not exist builds nothing.
    if (!m_banner && visible) {
        RectTransform& root = OverlayCanvas(kBannerName, kBannerOrder);
        RectTransform& strip = RectTransform::Create("Strip", &root);
        strip.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        strip.pivot = {0.5f, 1.0f};
        strip.sizeDelta = kBannerSize;
        strip.gameObject().AddComponent<Image>().color = {0.95f, 0.8f, 0.25f, 0.95f};
        // Takes the first ad without touching the counter, so the banner does not shift the
        // full-screen rotation.
        const HouseAd& ad = m_ads.front();
        RectTransform& picture = Box(strip, "Picture", {0.0f, 0.0f}, {0.34f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        if (auto sprite = PictureSprite(PicturePath(ad))) {
            Image& image = *picture.gameObject().GetComponent<Image>();
            image.sprite = sprite;
            image.preserveAspect = true;
        }
        // With the label's target off as well, the whole strip lets touches through to the game.
        picture.gameObject().GetComponent<Image>()->raycastTarget = false;
        strip.gameObject().GetComponent<Image>()->raycastTarget = false;
        Text& text = Label(strip, "Text", "Ad | " + ad.text, 26, {0.36f, 0.0f}, {1.0f, 1.0f}, TextAnchor::MiddleLeft);
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 14;
        text.resizeTextMaxSize = 26;
        text.color = {0.1f, 0.08f, 0.02f, 1.0f};
        m_banner = &root.gameObject();
    }
    if (GameObject* banner = m_banner.get()) banner->SetActive(visible);
}

void AdOverlays::DestroyBanner() {
    if (GameObject* banner = m_banner.get()) Destroy(banner);
    // Emptying the reference makes the next ShowBanner(true) build a new banner.
    m_banner = nullptr;
}

void AdOverlays::AskConsent(std::function<void(bool agreed)> onAnswer) {
    InGameDialog::Show("Your privacy", "Quarrydale shows advertisements.\nMay they be chosen for you from how you play?",
                       {"No", "Yes"}, [onAnswer = std::move(onAnswer)](int choice) {
                           // Choices follow the order of the buttons, 0 for No and 1 for Yes; any
                           // value but 1 counts as a refusal.
                           if (onAnswer) onAnswer(choice == 1);
                       });
}

}  // namespace Cubrix
