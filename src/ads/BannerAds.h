#pragma once
// The promotion-banner panel: now and then, once no loading screen is up, it shows a random picture
// of one of the maker's other games with a play button that opens the game's store link.

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace Cubrix {

class GameObject;
class Image;
struct Sprite;

class BannerAds : public Component {
public:
    Ref<GameObject> m_panelBaner;
    Ref<Image> m_screen;
    int m_currentGameID = -1;
    int m_currentBannerID = -1;

    static constexpr int kShowChancePercent = 50;
    static constexpr int kFirstRunsWithoutBanners = 5;
    static constexpr int kShowsPerRun = 5;

    void Start() override;

    void ShowBanner();
    void OnClickPlay();
    void OnClickClose();

    // Whether a run that has loaded the data `gameStarted` times and shown `shownThisRun` banners may show one.
    static bool MayShow(int gameStarted, int shownThisRun);

private:
    Routine IE_BannerAds();
    // A picture the memory budget dropped is decoded again off the frame, then shown.
    Routine IE_ShowDecoded(std::shared_ptr<Sprite> picture);
    void Present(std::shared_ptr<Sprite> picture);
    static bool NoLoadingScreenUp();
    std::string ShownValue() const;
};

}  // namespace Cubrix
