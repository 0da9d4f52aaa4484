#pragma once
// The start menu, controller of scene 0: brings up the long-lived services, lists the saved worlds,
// creates, loads and deletes worlds and loads the game scene with the choice in Global. It also runs
// the settings panel, the version check against the content server and the store-review prompt
// (StartMenuOptions.cpp).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/services/ReviewPrompt.h"
#include "state/KeyBindings.h"
#include "state/SettingNotice.h"

namespace Cubrix {

class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Slider;
class SoundController;
class Text;
struct Sprite;

class StartMenu : public Component {
public:
    static constexpr int GameSceneIndex = 1;
    static constexpr float SceneLoadDelay = 1.5f;
    static constexpr float LeaveGameDelay = 0.2f;
    static constexpr float VersionWaitSeconds = 1.1f;
    static constexpr const char* PrivacyPolicyLink = "https://quarrydale.app/privacy";
    static constexpr const char* SocialPageLink = "https://quarrydale.app/community";

    static inline Ref<StartMenu> m_instance;

    Ref<Text> m_versionText;
    Ref<Image> img_Screen;
    std::vector<std::shared_ptr<Sprite>> m_screenList;
    Ref<GameObject> m_loading;
    Ref<GameObject> m_forceUpdate;
    Ref<GameObject> m_menuPanel;
    Ref<Button> m_btnLoad;
    Ref<Button> m_btnLeaveGame;
    Ref<Button> m_btnLeaderBoard;
    Ref<Button> m_btnAchievement;

    // Settings panel. A switch has two children: 0 shows "on", 1 shows "off".
    Ref<GameObject> m_optionsPanel;
    Ref<Slider> m_sliderSensitivity;
    Ref<GameObject> m_btn_Sound;
    Ref<GameObject> m_btn_Notifications;
    Ref<GameObject> m_btn_DayNight;
    Ref<GameObject> m_btn_Fullscreen;
    Ref<Dropdown> m_dropDownUiScale;
    Ref<Dropdown> m_dropDownLanguage;  // entry 0: the system's

    // Keys panel: one button per action (KeyBindings::All()'s order) showing its key.
    Ref<GameObject> m_keysPanel;
    std::vector<Ref<Button>> m_keyButtons;
    Ref<Text> m_keysHint;
    std::optional<GameAction> m_rebinding;  // the action waiting for its new key
    Ref<Dropdown> m_dropDownQuality;
    Ref<Dropdown> m_dropDownFPS;  // index 1: every display refresh
    Ref<Button> m_btnApply;

    // Create panel; the info label says why a name can't be used.
    Ref<GameObject> m_createPanel;
    Ref<InputField> m_inpWorldName;
    Ref<Dropdown> m_dropdownTerraintype;
    Ref<Dropdown> m_dropdownWorldSize;
    Ref<Button> m_btnCreateWorld;
    Ref<Text> m_createInfo;

    // Load panel: one copy of m_worldNameTemplate (image, "Text" label, button) per world, in a scrolling
    // content with a grid layout that hangs from the top of its viewport.
    Ref<GameObject> m_loadPanel;
    Ref<RectTransform> m_scrollListWorlds;
    Ref<GameObject> m_worldNameTemplate;
    glm::vec4 m_selectedWorldBtnColor{0.45f, 0.75f, 1.0f, 1.0f};
    Ref<Button> m_btn_LoadWorld;
    Ref<Button> m_btn_DeleteWorld;
    Ref<Button> m_btn_ExportWorld;

    bool bOptionsChanged = false;
    std::vector<std::string> m_worldNames;
    Ref<GameObject> m_selectedBtnWorld;
    Ref<SoundController> m_soundController;
    bool bHasVersionData = false;
    std::optional<ReviewInfo> m_reviewInfo;

    // The version reply is one short number; anything longer or slower counts as a failed check.
    size_t m_versionMaxBytes = 32;
    int m_versionTimeoutMs = 8000;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Menu controls.
    void EnableCreate(bool enable);
    void OnChangeWorldName();
    void CorrectWorldName();
    void CreateNewWorld();
    void EnableLoad(bool enable);
    void LoadSelectedWorld();
    // Asks in one dialog (the world's name, Delete, Cancel) before DeleteSelectedWorld.
    void AskDeleteSelectedWorld();
    void DeleteSelectedWorld();
    // World archives (StartMenuArchives.cpp); each tells the player how it went.
    void ExportSelectedWorld();
    void AskImportWorld();
    void ImportWorld(const std::string& archivePath);
    void ImportDroppedWorlds();
    void OpenPP();
    void OnClickFB();
    void OpenStoreLink();
    void OnClickFreeGift();
    void OnClickDailyGifts();
    void OnClickSpinWOF();
    void OnClickShop();
    void OnClickLeaveGame();
    void OnClickAchievement();
    void OnClickLeaderboard();

    void InitializeWorlds();
    void SelectWorld(GameObject& btnWorld);
    static void DeleteWorld(const std::string& worldName);
    void LoadGameScene();
    // The world a list button stands for, from the number after the last "_" of its name.
    std::optional<std::string> WorldOfButton(const GameObject& button) const;
    // True for a text made only of blanks (character 32); a tab counts as a character.
    static bool IsEmptyString(std::string_view s);
    // A typed world name without the blanks around it.
    static std::string TrimmedName(std::string_view typed);
    static int CodePointCount(std::string_view text);
    // `name` made unique among `worlds` (compared without case): "World" -> "World(1)", "World(9)" -> "World(10)".
    static std::string UniqueWorldName(std::string name, const std::vector<std::string>& worlds);
    // The world folders under DataPath whose names are usable, in listing order.
    static std::vector<std::string> ListWorlds();

    // Keys panel (StartMenuKeys.cpp).
    void EnableKeys(bool enable);
    void StartRebinding(GameAction action);
    void RestoreDefaultKeys();
    void ShowKeys();
    void FollowRebinding();

    // Settings panel (StartMenuOptions.cpp).
    void EnableOptions(bool enable);
    void ChangeBtnValue(GameObject& btn);
    void OnSensitivityChange(Text& outText);
    void OptionsChanged();
    void SaveOptions();
    int GetVSyncID() const;
    static void ActivateButton(GameObject& btn, int index);
    static int GetActiveButton(const GameObject& btn);

    // Version check and review prompt (StartMenuOptions.cpp).
    Routine GetVersion();
    void EndLoading();
    // The server's version text as a number: one short, finite decimal ("1.5"), blanks around allowed.
    static std::optional<float> ParseVersion(std::string_view text);
    void ShowInAppReview();

private:
    void ApplyStoredFlags();
    void InitOptions();
    void UpdateWorldScrollList(bool updatePos);
    Routine IE_UpdateWorldScrollList(bool updatePos);
    void ShowCreateProblem(const std::string& problem);
    void SetLoadButtonsInteractable(bool interactable);
    Routine InAppReviewRoutineAndroid();

    std::vector<Ref<GameObject>> m_worldButtons;
    SettingSubscription m_frameRateNotice;  // the frame cap follows the frame-rate setting
    bool m_appVersionKnown = false;
    bool m_loadingScene = false;
};

}  // namespace Cubrix
