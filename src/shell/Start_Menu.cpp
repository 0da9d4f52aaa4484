/*
 * Runs the start menu, from bringing up services in Awake to loading the game scene. The create
 * and load panels both set the world's name and load type in Global and then call LoadGameScene,
 * where m_LoadingScene blocks a second load. ListWorlds reads the folders on disk, and
 * InitializeWorlds keeps the result in m_WorldNames and makes one button for each name. A button
 * finds its world by the index in its own name, so names and buttons must be rebuilt together.
 * m_SelectedBtnWorld carries the choice from SelectWorld to loading or deleting.
 */
#include "shell/Start_Menu.h"

#include <algorithm>
#include <filesystem>

#include "environment/SoundController.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/InGameDialog.h"
#include "platform/services/Services.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"
#include "shell/StartMenuLinks.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// The test is needed because calling an empty std::function throws.
void Call(const std::function<void()>& link) {
    if (link) link();
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

Image* ButtonImage(GameObject* button) { return button ? button->GetComponent<Image>() : nullptr; }

// Compares as a case-folding file system would, so "World" and "world" count as the same folder.
bool SameFolderName(const std::string& a, const std::string& b) { return Utf8::FoldCase(a) == Utf8::FoldCase(b); }

}  // namespace

void Start_Menu::Awake() {
    Global::CleanPreviousData();
    Services::Device().SetKeepScreenOn(true);
    // Global::m_AnalyticsApp is set only once the service reports ready. The callback captures
    // nothing of the menu, so it doesn't depend on the menu still existing.
    Services::AnalyticsLog().CheckDependencies([](bool ready) {
        if (!ready) {
            Log::Error("Analytics could not resolve its dependencies: NotAvailable");
            return;
        }
        Global::m_AnalyticsApp = [](std::string_view name, std::string_view parameter, std::string_view value) {
            Services::AnalyticsLog().LogEvent(name, parameter, value);
        };
    });
    m_AppVersionKnown = Global::TryConvert(Application::version, Global::m_AppVersion);
    if (!m_AppVersionKnown) Log::Error(std::string("The app's version \"") + Application::version + "\" is not a number");
    Call(StartMenuLinks::ensureLocalNotifications);
    Call(StartMenuLinks::ensureReminderScheduler);

    m_Instance = this;
    SetActive(m_Loading, true);
    StartCoroutine(GetVersion());

    if (img_Screen && !m_ScreenList.empty())
        img_Screen->sprite = m_ScreenList[static_cast<size_t>(Random::Range(0, static_cast<int>(m_ScreenList.size())))];
    Call(StartMenuLinks::ensureAdsManager);

    m_SoundController = GetComponent<SoundController>();
    InitializeWorlds();
    Application::SetVSyncCount(GetVSyncID());
    if (m_VersionText) m_VersionText->text = std::string("V ") + Application::version;
    if (m_BtnLeaderBoard) m_BtnLeaderBoard->gameObject().SetActive(true);
    if (m_BtnAchievement) m_BtnAchievement->gameObject().SetActive(true);

    Call(StartMenuLinks::startGameServices);
    Global::SetAchievements();
    Call(StartMenuLinks::submitLeaderboards);
}

void Start_Menu::Start() { ApplyStoredFlags(); }

void Start_Menu::OnDestroy() {
    if (m_Instance.get() == this) m_Instance = nullptr;
}

void Start_Menu::ApplyStoredFlags() {
    Global::bAudioOn = PlayerPrefs::GetInt(PreferenceKeys::AudioOn, 1) == 1;
    Global::bCanSendPush = PlayerPrefs::GetInt(PreferenceKeys::Notifications, 1) == 1;
    Global::bDayNight = PlayerPrefs::GetInt(PreferenceKeys::DayNight, 1) == 1;
}

// --- Create panel -------------------------------------------------------------------------------

void Start_Menu::EnableCreate(bool enable) {
    SetActive(m_CreatePanel, enable);
    SetActive(m_MenuPanel, !enable);
    // The text is cleared without a notification, so the button and the message are reset by hand
    // below.
    if (m_InpWorldName) m_InpWorldName->SetTextWithoutNotify("");
    SetInteractable(m_BtnCreateWorld, false);
    ShowCreateProblem("");
}

void Start_Menu::OnChangeWorldName() {
    const std::string name = m_InpWorldName ? m_InpWorldName->text() : std::string();
    // A blank name only disables the button; a message appears just for a name that isn't blank
    // and has a problem.
    const bool blank = IsEmptyString(name);
    const std::string problem = blank ? std::string() : Global::WorldNameProblem(name);
    SetInteractable(m_BtnCreateWorld, !blank && problem.empty());
    ShowCreateProblem(problem);
}

void Start_Menu::ShowCreateProblem(const std::string& problem) {
    if (m_CreateInfo) m_CreateInfo->text = problem;
}

// Compares with the last listing, not with the disk, so CreateNewWorld lists the folders again
// before it relies on the name.
void Start_Menu::CorrectWorldName() {
    if (!m_InpWorldName) return;
    const std::string unique = UniqueWorldName(m_InpWorldName->text(), m_WorldNames);
    if (unique != m_InpWorldName->text()) m_InpWorldName->SetText(unique);
}

// Counts up a number in brackets until no listed world matches. With "Base" and "Base(1)" listed,
// "Base" becomes "Base(1)" and then "Base(2)".
std::string Start_Menu::UniqueWorldName(std::string name, const std::vector<std::string>& worlds) {
    auto taken = [&worlds](const std::string& candidate) {
        return std::any_of(worlds.begin(), worlds.end(),
                           [&candidate](const std::string& world) { return SameFolderName(world, candidate); });
    };
    while (taken(name)) {
        const size_t open = name.rfind('(');
        const std::string after = open == std::string::npos ? name : name.substr(open + 1);
        int number = 0;
        const bool numbered = Global::TryConvert(after.substr(0, after.find(')')), number);
        if (!numbered) number = 0;
        // Only a bracket that held a number is replaced: a taken "Base(old)" becomes
        // "Base(old)(1)". A bare number has no bracket to cut and counts on from itself, so a
        // taken "7" becomes "7(8)".
        if (numbered && open != std::string::npos) name.erase(open);
        // Widened before adding, since the largest int plus one would overflow.
        name += "(" + std::to_string(static_cast<long long>(number) + 1) + ")";
    }
    return name;
}

void Start_Menu::CreateNewWorld() {
    if (m_LoadingScene || !m_InpWorldName || IsEmptyString(m_InpWorldName->text())) return;
    const std::string name = m_InpWorldName->text();
    if (const std::string problem = Global::WorldNameProblem(name); !problem.empty()) {
        ShowCreateProblem(problem);
        SetInteractable(m_BtnCreateWorld, false);
        return;
    }
    // A case-folding file system would open the old world in place of a new one.
    const std::vector<std::string> worlds = ListWorlds();
    if (std::any_of(worlds.begin(), worlds.end(), [&name](const std::string& world) { return SameFolderName(world, name); })) {
        ShowCreateProblem("A world of that name exists already.");
        return;
    }
    // Terrain, size and load type are written only after the name is accepted, so a refused name
    // leaves them as they were.
    if (!Global::SetWorldName(name)) return;
    if (m_DropdownTerraintype) Engine::TerrainType = m_DropdownTerraintype->value();
    if (m_DropdownWorldSize) Global::WorldSizeIndex = m_DropdownWorldSize->value();
    Global::loadType = Global::LoadType::New;
    LoadGameScene();
}

// --- Load panel ---------------------------------------------------------------------------------

void Start_Menu::EnableLoad(bool enable) {
    SetActive(m_LoadPanel, enable);
    SetActive(m_MenuPanel, !enable);
    // Opening keeps Load and Delete disabled until a world is picked; closing lists the worlds
    // again, which also drops the selection.
    if (enable) SetLoadButtonsInteractable(false);
    else InitializeWorlds();
}

void Start_Menu::SetLoadButtonsInteractable(bool interactable) {
    SetInteractable(m_Btn_LoadWorld, interactable);
    SetInteractable(m_Btn_DeleteWorld, interactable);
}

std::vector<std::string> Start_Menu::ListWorlds() {
    std::error_code error;
    // Made first so that a missing folder lists as empty. An error here isn't tested, because the
    // iterator below reuses the variable and reports its own.
    std::filesystem::create_directories(Global::DataPath(), error);
    std::vector<std::string> worlds;
    // The error_code overloads report a failure without throwing. A failed step ends the loop, and
    // the names found so far are still returned.
    for (std::filesystem::directory_iterator it(Global::DataPath(), error), end; !error && it != end; it.increment(error)) {
        // A link could lead a world's files out of the data folder.
        if (it->is_symlink(error) || !it->is_directory(error)) continue;
        std::string name = it->path().filename().string();
        if (Global::IsValidWorldName(name)) worlds.push_back(std::move(name));
        else Log::Warning("The folder \"" + name + "\" in the worlds folder can't be a world's name; it is not listed");
    }
    if (error) Log::Error("The worlds folder " + Global::DataPath() + " could not be listed: " + error.message());
    return worlds;
}

// Replaces names and buttons in one go, because WorldOfButton takes the index in a button's name
// as a position in m_WorldNames.
void Start_Menu::InitializeWorlds() {
    m_WorldNames = ListWorlds();
    for (const Ref<GameObject>& button : m_WorldButtons) {
        if (GameObject* object = button.get()) {
            object->SetActive(false);
            Destroy(object);
        }
    }
    m_WorldButtons.clear();
    m_SelectedBtnWorld = nullptr;
    if (m_ScrollListWorlds && m_PF_WorldName) {
        for (size_t i = 0; i < m_WorldNames.size(); ++i) {
            GameObject& button = Instantiate(*m_PF_WorldName, &m_ScrollListWorlds->transform());
            button.SetName(m_PF_WorldName->name() + "_" + std::to_string(i));
            if (Transform* label = button.transform().Find("Text"))
                if (Text* text = label->gameObject().GetComponent<Text>()) text->text = m_WorldNames[i];
            if (Button* click = button.GetComponent<Button>())
                click->onClick.AddListener([menu = Ref<Start_Menu>(this), self = Ref<GameObject>(&button)] {
                    // Both handles are tested at the click, since the menu or the button may be
                    // gone by then.
                    if (menu && self) menu->SelectWorld(*self);
                });
            m_WorldButtons.emplace_back(&button);
        }
    }
    SetInteractable(m_BtnLoad, !m_WorldNames.empty());
    UpdateWorldScrollList(true);
}

void Start_Menu::UpdateWorldScrollList(bool updatePos) { StartCoroutine(IE_UpdateWorldScrollList(updatePos)); }

Routine Start_Menu::IE_UpdateWorldScrollList(bool updatePos) {
    co_await WaitForFixedUpdate();
    // Fetched after the wait, as the list may have gone in the meantime.
    RectTransform* content = m_ScrollListWorlds.get();
    if (!content) co_return;
    const auto* grid = content->GetComponent<GridLayoutGroup>();
    // DeleteSelectedWorld leaves the destroyed button's handle in m_WorldButtons, so only handles
    // that still point to an object add height.
    const size_t buttons = static_cast<size_t>(std::count_if(m_WorldButtons.begin(), m_WorldButtons.end(),
                                                             [](const Ref<GameObject>& button) { return static_cast<bool>(button); }));
    // Three buttons with cells 80 high and 10 apart give 3 * 90 = 270; without a grid the height
    // is 0.
    const float height = (grid ? grid->cellSize.y + grid->spacing.y : 0.0f) * static_cast<float>(buttons);
    content->sizeDelta.y = height;
    const RectTransform* parent = content->parentRect();
    const float parentHeight = parent ? parent->rect().height() : 0.0f;
    // The list hangs from the top of its viewport: back at 0 it shows the first world.
    if (updatePos && height > parentHeight - 10.0f) content->anchoredPosition.y = 0.0f;
}

void Start_Menu::SelectWorld(GameObject& btnWorld) {
    if (m_SelectedBtnWorld.get() == &btnWorld) return;
    // The prefab supplies the unselected colour, so no button has to remember its own.
    if (Image* previous = ButtonImage(m_SelectedBtnWorld.get()))
        if (const Image* original = ButtonImage(m_PF_WorldName.get())) previous->color = original->color;
    m_SelectedBtnWorld = &btnWorld;
    if (Image* image = ButtonImage(&btnWorld)) image->color = m_SelectedWorldBtnColor;
    if (m_SoundController) m_SoundController->PlaySound(0);
    SetLoadButtonsInteractable(true);
}

// Reads back the index InitializeWorlds put after the last underscore: "World_Item_3" gives 3. A
// name without a readable index, or an index outside the list, gives no world.
std::optional<std::string> Start_Menu::WorldOfButton(const GameObject& button) const {
    const std::string& name = button.name();
    int index = 0;
    // Without an underscore, npos + 1 wraps to 0 and the whole name is tried as a number.
    if (!Global::TryConvert(std::string_view(name).substr(name.rfind('_') + 1), index)) return std::nullopt;
    if (index < 0 || static_cast<size_t>(index) >= m_WorldNames.size()) return std::nullopt;
    return m_WorldNames[static_cast<size_t>(index)];
}

void Start_Menu::LoadSelectedWorld() {
    if (m_LoadingScene || !m_SelectedBtnWorld) return;
    const std::optional<std::string> world = WorldOfButton(*m_SelectedBtnWorld);
    if (!world || !Global::SetWorldName(*world)) return;
    Global::loadType = Global::LoadType::Existed;
    LoadGameScene();
}

void Start_Menu::AskDeleteSelectedWorld() {
    if (!m_SelectedBtnWorld) return;
    const std::optional<std::string> world = WorldOfButton(*m_SelectedBtnWorld);
    if (!world) return;
    InGameDialog::Show("Delete world", "Delete \"" + *world + "\"?\nIt can't be brought back.", {"Cancel", "Delete"},
                       [menu = Ref<Start_Menu>(this), button = m_SelectedBtnWorld](int choice) {
                           // Choice 1 is "Delete", the second entry of the list above.
                           if (choice != 1 || !menu || !button) return;
                           // The selection may have changed while the dialog was open, so the
                           // button it asked about is selected again before the deletion.
                           menu->m_SelectedBtnWorld = button;
                           menu->DeleteSelectedWorld();
                       });
}

void Start_Menu::DeleteSelectedWorld() {
    GameObject* button = m_SelectedBtnWorld.get();
    if (!button) return;
    const std::optional<std::string> world = WorldOfButton(*button);
    if (!world) return;
    // m_WorldNames keeps the deleted name until the next InitializeWorlds; erasing it here would
    // shift the indexes that the remaining buttons carry.
    DeleteWorld(*world);
    button->SetActive(false);
    Destroy(button);
    m_SelectedBtnWorld = nullptr;
    UpdateWorldScrollList(false);
    SetLoadButtonsInteractable(false);
}

void Start_Menu::DeleteWorld(const std::string& worldName) {
    // The name is joined to the data folder and removed with all its contents, so one that isn't a
    // valid world name must stop here.
    if (!Global::IsValidWorldName(worldName)) return;
    const std::filesystem::path folder = std::filesystem::path(Global::DataPath()) / worldName;
    std::error_code error;
    // symlink_status looks at the entry itself, so a link standing in a world's place is left
    // alone, as ListWorlds also skips links.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return;
    std::filesystem::remove_all(folder, error);
    if (error) Log::Error("The world \"" + worldName + "\" could not be deleted: " + error.message());
}

// An empty string and one made up of spaces both count as empty.
bool Start_Menu::IsEmptyString(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// --- Scene load and other buttons ---------------------------------------------------------------

void Start_Menu::LoadGameScene() {
    if (m_LoadingScene) return;
    // Set at once because the scene loads only after a delay, in which a second click would
    // schedule another load.
    m_LoadingScene = true;
    SetActive(m_Loading, true);
    if (StartMenuLinks::rollAppOpenChance) StartMenuLinks::rollAppOpenChance("LoadingMain");
    Invoke("LoadScene", SceneLoadDelay, [] { SceneManager::LoadScene(GameSceneIndex); });
}

void Start_Menu::OpenPP() {
    if (StartMenuLinks::openWebPage) StartMenuLinks::openWebPage(PrivacyPolicyLink);
}
void Start_Menu::OnClickFB() { Services::Links().OpenURL(SocialPageLink); }
void Start_Menu::OpenStoreLink() { Services::Links().OpenURL(Global::m_StoreLink); }
void Start_Menu::OnClickFreeGift() { Call(StartMenuLinks::showFreeGift); }
void Start_Menu::OnClickDailyGifts() { Call(StartMenuLinks::openDailyQuest); }
void Start_Menu::OnClickSpinWOF() { Call(StartMenuLinks::showWheel); }
void Start_Menu::OnClickShop() { Call(StartMenuLinks::openShop); }
void Start_Menu::OnClickLeaveGame() { Invoke("LeaveGame", LeaveGameDelay, [] { Global::QuitNative(); }); }

void Start_Menu::OnClickAchievement() {
    // Without a sign-in the click does nothing.
    if (Services::Games().authenticated()) Services::Games().ShowAchievementsUI();
}
void Start_Menu::OnClickLeaderboard() {
    if (Services::Games().authenticated()) Services::Games().ShowLeaderboardUI();
}

}  // namespace Cubrix
