#pragma once
// The touch HUD of the game scene: turns its buttons into the player's movement and action flags,
// applies the stored settings on the first frame, runs the banner-text editor, hides itself for
// screenshots and loads scenes behind the loading screen. Registers as Global::uiController.

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/time/DateTime.h"
#include "state/SettingNotice.h"
#include "world/VoxelInfo.h"

namespace Cubrix {

class Button;
class GameObject;
class InputField;
class SoundController;

class UIController : public Component {
public:
    Ref<GameObject> mainPanel;
    Ref<GameObject> loadingScreen;
    Ref<GameObject> waterEffect;
    Ref<Button> btn_Toggle;
    Ref<Button> m_btnFlying;  // its child graphic "Icon_Fly" shows the fly state
    Ref<GameObject> m_flyModeON;
    // The fly icon's tint while flying is off; the icon keeps its own colour while it is on. It
    // greys the HUD's light blue icon without darkening it, so the label stays readable.
    glm::vec4 m_desaturatedColor{1.0f, 0.76f, 0.7f, 1.0f};
    Ref<GameObject> bannerPanel;
    Ref<InputField> inputField_Banner;
    Ref<SoundController> m_soundController;  // the interface sounds: 0 a click or refusal, 1 coins

    bool bToggleTurnedOn = false;
    DateTime m_giftAvailableTime;
    std::optional<VoxelInfo> m_currentBannerVoxelInfo;

    static constexpr int BannerLineLength = 15;
    static constexpr float ScreenshotHideSeconds = 1.5f;
    static constexpr float ScreenshotCaptureDelay = 1.0f;
    static constexpr float SceneLoadDelay = 0.2f;
    static constexpr int StartMenuSceneIndex = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Press-and-hold buttons: true on press, false on release.
    void MoveArrowUp(bool click);
    void MoveArrowDown(bool click);
    void MoveArrowLeft(bool click);
    void MoveArrowRight(bool click);
    void OnJump(bool click);
    void AddBlock(bool click);
    void RemoveBlock(bool click);
    void AttackEnemy(bool click);

    // Click buttons.
    void OnClickToggle();
    void OnClickFlyingBtn();
    void OnClickShopMenu();
    void OnClickFreeGift();
    void OnClickDailyGifts();
    void OnClickSpinWOF();
    void TakeScreenShot();
    void EnterBannerText();
    // Saves the world at once and goes back to the start menu.
    void OnClickMainMenu();

    // Called by the look-event sender, the banner block and the shop.
    void EnableToggle(bool enable);
    void TurnOnToggle(bool value) { bToggleTurnedOn = value; }
    void ShowBannerText(const VoxelInfo& cVoxelInfo);
    void LoadScene(int index);
    void CancelPlayerMovement();
    void ShowMainPanel();

    // Wraps banner text to lines of at most BannerLineLength characters (code points).
    static std::string GetCorrectedText(std::string_view _Text);

private:
    void LinkPlayer();
    void Initialize();
    void SetBlockEvent(int blockEvent);
    void ShowFlyState(bool flying);
    // Scales the player's look speed by the look-sensitivity setting.
    void ApplySensitivity();
    Routine IE_LoadScene(int index);

    SettingSubscription m_sensitivityNotice;
};

}  // namespace Cubrix
