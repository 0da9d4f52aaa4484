/*
 * Runs the menu in which worlds are created, opened and deleted. Awake brings up the services and
 * fills the list through InitializeWorlds. ListWorlds reads the folders on disk into m_worldNames,
 * and each list button carries its index there in its own name, which WorldOfButton turns back
 * into a world; names and buttons must therefore be rebuilt together. Creating and loading both
 * store the world's name and the load type in Global, then meet in LoadGameScene, whose
 * m_loadingScene flag turns away further requests.
 */
#include "shell/StartMenu.h"

#include <algorithm>
#include <filesystem>

#include "environment/SoundController.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/net/HttpClient.h"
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
#include "state/Global.h"
#include "state/Settings.h"
#include "shell/StartMenuLinks.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// Calling an empty std::function throws, so a link that nobody has set is passed over.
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

// Folding makes "World" and "world" the same name, as they are on a file system that ignores case.
bool SameFolderName(const std::string& a, const std::string& b) { return Utf8::FoldCase(a) == Utf8::FoldCase(b); }

}  // namespace

void StartMenu::Awake() {
    Global::CleanPreviousData();
    Services::Device().SetKeepScreenOn(true);
    Services::AnalyticsLog().CheckDependencies([](bool ready) {
        if (!ready) {
            Log::Error("Analytics could not resolve its dependencies: NotAvailable");
            return;
        }
        // The analytics hook is set here, inside the callback, so events are forwarded to the
        // service only once it has reported ready.
        Global::m_analyticsApp = [](std::string_view name, std::string_view parameter, std::string_view value) {
            Services::AnalyticsLog().LogEvent(name, parameter, value);
        };
    });
    m_appVersionKnown = Global::TryConvert(Application::version(), Global::m_appVersion);
    if (!m_appVersionKnown) Log::Error(std::string("The app's version \"") + Application::version() + "\" is not a number");
    Call(StartMenuLinks::ensureLocalNotifications);
    Call(StartMenuLinks::ensureReminderScheduler);

    m_instance = this;
    // The loading cover goes up before the version check starts, so the menu is already covered
    // while that coroutine waits.
    SetActive(m_loading, true);
    StartCoroutine(GetVersion());

    // Range leaves out its upper bound, so the list's size is a valid limit: three pictures give
    // an index of 0, 1 or 2. The empty test keeps the index from reaching into an empty list.
    if (img_Screen && !m_screenList.empty())
        img_Screen->sprite = m_screenList[static_cast<size_t>(Random::Range(0, static_cast<int>(m_screenList.size())))];
    Call(StartMenuLinks::ensureAdsManager);

    m_soundController = GetComponent<SoundController>();
    InitializeWorlds();
    Application::SetVSyncCount(GetVSyncID());
    // The setting can change after this menu is gone; the callback holds a Ref and tests it
    // instead of using a bare this.
    m_frameRateNotice = Settings::FullFrameRate.Subscribe([menu = Ref<StartMenu>(this)] {
        if (menu) Application::SetVSyncCount(menu->GetVSyncID());
    });
    if (m_versionText) m_versionText->text = std::string("V ") + Application::version();
    if (m_btnLeaderBoard) m_btnLeaderBoard->gameObject().SetActive(true);
    if (m_btnAchievement) m_btnAchievement->gameObject().SetActive(true);

    Call(StartMenuLinks::startGameServices);
    Global::SetAchievements();
    Call(StartMenuLinks::submitLeaderboards);
}

void StartMenu::Start() { ApplyStoredFlags(); }

void StartMenu::Update() {
    ImportDroppedWorlds();
    FollowRebinding();
}

void StartMenu::OnDestroy() {
    // Another menu may have registered itself since; its registration is left in place.
    if (m_instance.get() == this) m_instance = nullptr;
}

void StartMenu::ApplyStoredFlags() {
    Settings::Sound.Load();
    Settings::Reminders.Load();
    Settings::DayAndNight.Load();
}

// --- Create panel -------------------------------------------------------------------------------

void StartMenu::EnableCreate(bool enable) {
    SetActive(m_createPanel, enable);
    SetActive(m_menuPanel, !enable);
    if (m_inpWorldName) m_inpWorldName->SetTextWithoutNotify("");
    // The field has just been emptied, so the button stays off until OnChangeWorldName accepts a
    // name.
    SetInteractable(m_btnCreateWorld, false);
    ShowCreateProblem("");
}

void StartMenu::OnChangeWorldName() {
    const std::string typed = m_inpWorldName ? m_inpWorldName->text() : std::string();
    const std::string name = TrimmedName(typed);
    // An empty field has not been typed in yet; blanks alone are a name refused.
    std::string problem = typed.empty() ? std::string() : Global::WorldNameProblem(name);
    // Decided before the length notice below is added: a name exactly at the limit is still valid,
    // so its notice appears while the button stays usable.
    SetInteractable(m_btnCreateWorld, !name.empty() && problem.empty());
    // The field stops taking letters at its limit; saying so is kinder than ignoring keys.
    if (const int limit = m_inpWorldName ? m_inpWorldName->characterLimit : 0;
        problem.empty() && limit > 0 && CodePointCount(typed) >= limit)
        problem = "A name has at most " + std::to_string(limit) + " characters.";
    ShowCreateProblem(problem);
}

void StartMenu::ShowCreateProblem(const std::string& problem) {
    if (m_createInfo) m_createInfo->text = problem;
}

void StartMenu::CorrectWorldName() {
    if (!m_inpWorldName) return;
    // Compares with m_worldNames, the list as last read, while CreateNewWorld reads the disk
    // again. Trimming alone can also change the text, so "World " is written back as "World" even
    // when no such world exists.
    const std::string unique = UniqueWorldName(TrimmedName(m_inpWorldName->text()), m_worldNames);
    if (unique != m_inpWorldName->text()) m_inpWorldName->SetText(unique);
}

std::string StartMenu::UniqueWorldName(std::string name, const std::vector<std::string>& worlds) {
    auto taken = [&worlds](const std::string& candidate) {
        return std::any_of(worlds.begin(), worlds.end(),
                           [&candidate](const std::string& world) { return SameFolderName(world, candidate); });
    };
    // Repeats until the name is free. With "World" and "World(1)" both taken, "World" becomes
    // "World(1)" in the first round and "World(2)" in the second.
    while (taken(name)) {
        const size_t open = name.rfind('(');
        const std::string after = open == std::string::npos ? name : name.substr(open + 1);
        int number = 0;
        // For "World(9)" the text after the last "(" is "9)", cut at ")" to "9". The bracket is
        // then erased and "(10)" added. "World(a)" holds no number there, so it keeps its bracket
        // and becomes "World(a)(1)".
        const bool numbered = Global::TryConvert(after.substr(0, after.find(')')), number);
        if (!numbered) number = 0;
        // The sum below is done in long long, because adding 1 to the largest int would overflow.
        if (numbered && open != std::string::npos) name.erase(open);
        name += "(" + std::to_string(static_cast<long long>(number) + 1) + ")";
    }
    return name;
}

void StartMenu::CreateNewWorld() {
    if (m_loadingScene || !m_inpWorldName || IsEmptyString(m_inpWorldName->text())) return;
    const std::string name = TrimmedName(m_inpWorldName->text());
    // Checked again here, since the button's state reflects the last change of the field and this
    // method can be called without it.
    if (const std::string problem = Global::WorldNameProblem(name); !problem.empty()) {
        ShowCreateProblem(problem);
        SetInteractable(m_btnCreateWorld, false);
        return;
    }
    // A case-folding file system would open the old world in place of a new one.
    const std::vector<std::string> worlds = ListWorlds();
    if (std::any_of(worlds.begin(), worlds.end(), [&name](const std::string& world) { return SameFolderName(world, name); })) {
        ShowCreateProblem("A world of that name exists already.");
        return;
    }
    // A refused name ends the attempt before the terrain, size or load type is touched. These must
    // be set before LoadGameScene, as the game scene starts from them.
    if (!Global::SetWorldName(name)) return;
    if (m_dropdownTerraintype) Engine::TerrainType = m_dropdownTerraintype->value();
    if (m_dropdownWorldSize) Global::WorldSizeIndex = m_dropdownWorldSize->value();
    Global::loadType = Global::LoadType::New;
    LoadGameScene();
}

// --- Load panel ---------------------------------------------------------------------------------

void StartMenu::EnableLoad(bool enable) {
    SetActive(m_loadPanel, enable);
    SetActive(m_menuPanel, !enable);
    // Closing rebuilds the list, which also drops the selection. Opening shows the list as it
    // stands, with the buttons off until SelectWorld turns them on.
    if (enable) SetLoadButtonsInteractable(false);
    else InitializeWorlds();
}

void StartMenu::SetLoadButtonsInteractable(bool interactable) {
    SetInteractable(m_btn_LoadWorld, interactable);
    SetInteractable(m_btn_DeleteWorld, interactable);
    SetInteractable(m_btn_ExportWorld, interactable);
}

std::vector<std::string> StartMenu::ListWorlds() {
    std::error_code error;
    std::filesystem::create_directories(Global::DataPath(), error);
    std::vector<std::string> worlds;
    // The error_code forms report a failure instead of throwing. A failed step ends the loop, and
    // the worlds found so far are still returned.
    for (std::filesystem::directory_iterator it(Global::DataPath(), error), end; !error && it != end; it.increment(error)) {
        // A link could lead a world's files out of the data folder.
        if (it->is_symlink(error) || !it->is_directory(error)) continue;
        std::string name = it->path().filename().string();
        if (Global::IsValidWorldName(name)) worlds.push_back(std::move(name));
        else Log::Warning("The folder \"" + PrintableText(name) + "\" in the worlds folder can't be a world's name; it is not listed");
    }
    if (error) Log::Error("The worlds folder " + Global::DataPath() + " could not be listed: " + error.message());
    return worlds;
}

void StartMenu::InitializeWorlds() {
    m_worldNames = ListWorlds();
    for (const Ref<GameObject>& button : m_worldButtons) {
        if (GameObject* object = button.get()) {
            // Destroy takes effect later, so the old button is hidden at once and does not show
            // beside its replacement.
            object->SetActive(false);
            Destroy(object);
        }
    }
    m_worldButtons.clear();
    m_selectedBtnWorld = nullptr;
    if (m_scrollListWorlds && m_worldNameTemplate) {
        for (size_t i = 0; i < m_worldNames.size(); ++i) {
            GameObject& button = Instantiate(*m_worldNameTemplate, &m_scrollListWorlds->transform());
            // The suffix is the index into m_worldNames that WorldOfButton reads back, so the
            // order of creation must match the list.
            button.SetName(m_worldNameTemplate->name() + "_" + std::to_string(i));
            if (Transform* label = button.transform().Find("Text"))
                if (Text* text = label->gameObject().GetComponent<Text>()) {
                    // A world's name is the player's own text: markup in it is shown as typed, and
                    // a name that matches a menu word is not translated.
                    text->richText = false;
                    text->translate = false;
                    text->text = m_worldNames[i];
                }
            if (Button* click = button.GetComponent<Button>())
                click->onClick.AddListener([menu = Ref<StartMenu>(this), self = Ref<GameObject>(&button)] {
                    if (menu && self) menu->SelectWorld(*self);
                });
            m_worldButtons.emplace_back(&button);
        }
    }
    SetInteractable(m_btnLoad, !m_worldNames.empty());
    UpdateWorldScrollList(true);
}

// True returns a long list to its top after a rebuild; false keeps the scroll position when one
// world is deleted.
void StartMenu::UpdateWorldScrollList(bool updatePos) { StartCoroutine(IE_UpdateWorldScrollList(updatePos)); }

Routine StartMenu::IE_UpdateWorldScrollList(bool updatePos) {
    co_await WaitForFixedUpdate();
    // Fetched after the wait, because the content may have been destroyed in the meantime.
    RectTransform* content = m_scrollListWorlds.get();
    if (!content) co_return;
    const auto* grid = content->GetComponent<GridLayoutGroup>();
    const size_t buttons = static_cast<size_t>(std::count_if(m_worldButtons.begin(), m_worldButtons.end(),
                                                             [](const Ref<GameObject>& button) { return static_cast<bool>(button); }));
    // Counts one row per button still alive, which holds for a grid of one column. Five buttons
    // with cells 80 high and a spacing of 10 give 450.
    const float height = (grid ? grid->cellSize.y + grid->spacing.y : 0.0f) * static_cast<float>(buttons);
    content->sizeDelta.y = height;
    const RectTransform* parent = content->parentRect();
    const float parentHeight = parent ? parent->rect().height() : 0.0f;
    // The list hangs from the top of its viewport: back at 0 it shows the first world.
    if (updatePos && height > parentHeight - 10.0f) content->anchoredPosition.y = 0.0f;
}

void StartMenu::SelectWorld(GameObject& btnWorld) {
    if (m_selectedBtnWorld.get() == &btnWorld) return;
    // The previous button takes its colour back from the template, so no original colour has to be
    // stored per button.
    if (Image* previous = ButtonImage(m_selectedBtnWorld.get()))
        if (const Image* original = ButtonImage(m_worldNameTemplate.get())) previous->color = original->color;
    m_selectedBtnWorld = &btnWorld;
    if (Image* image = ButtonImage(&btnWorld)) image->color = m_selectedWorldBtnColor;
    if (m_soundController) m_soundController->PlaySound(0);
    SetLoadButtonsInteractable(true);
}

std::optional<std::string> StartMenu::WorldOfButton(const GameObject& button) const {
    const std::string& name = button.name();
    int index = 0;
    // With no "_" in the name, rfind gives npos and adding 1 wraps to 0, so the whole name is
    // tried as a number. Text that is no number, or an index outside the list, yields no world.
    if (!Global::TryConvert(std::string_view(name).substr(name.rfind('_') + 1), index)) return std::nullopt;
    if (index < 0 || static_cast<size_t>(index) >= m_worldNames.size()) return std::nullopt;
    return m_worldNames[static_cast<size_t>(index)];
}

void StartMenu::LoadSelectedWorld() {
    if (m_loadingScene || !m_selectedBtnWorld) return;
    const std::optional<std::string> world = WorldOfButton(*m_selectedBtnWorld);
    if (!world || !Global::SetWorldName(*world)) return;
    Global::loadType = Global::LoadType::Existed;
    LoadGameScene();
}

void StartMenu::AskDeleteSelectedWorld() {
    if (!m_selectedBtnWorld) return;
    const std::optional<std::string> world = WorldOfButton(*m_selectedBtnWorld);
    if (!world) return;
    InGameDialog::Show("Delete world", "Delete \"" + *world + "\"?\nIt can't be brought back.", {"Cancel", "Delete"},
                       [menu = Ref<StartMenu>(this), button = m_selectedBtnWorld](int choice) {
                           if (choice != 1 || !menu || !button) return;
                           menu->m_selectedBtnWorld = button;
                           menu->DeleteSelectedWorld();
                       });
}

void StartMenu::DeleteSelectedWorld() {
    GameObject* button = m_selectedBtnWorld.get();
    if (!button) return;
    const std::optional<std::string> world = WorldOfButton(*button);
    if (!world) return;
    DeleteWorld(*world);
    button->SetActive(false);
    Destroy(button);
    // The name stays in m_worldNames: removing it would shift the indices after it, and the
    // remaining buttons would stand for the wrong worlds.
    m_selectedBtnWorld = nullptr;
    UpdateWorldScrollList(false);
    SetLoadButtonsInteractable(false);
}

void StartMenu::DeleteWorld(const std::string& worldName) {
    // The name becomes part of a path that is removed with all its contents, so it must first pass
    // as a plain world name.
    if (!Global::IsValidWorldName(worldName)) return;
    const std::filesystem::path folder = std::filesystem::path(Global::DataPath()) / worldName;
    std::error_code error;
    // symlink_status looks at the entry itself, so a link to a folder is not taken for a world. A
    // folder that no longer exists ends here too, without an error.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return;
    std::filesystem::remove_all(folder, error);
    if (error) Log::Error("The world \"" + worldName + "\" could not be deleted: " + error.message());
}

bool StartMenu::IsEmptyString(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string StartMenu::TrimmedName(std::string_view typed) {
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // For "  My World " the first letter is at 2 and the last at 9, so 9 - 2 + 1 = 8 characters
    // are kept. The last search can't fail, as a character other than a blank was found above.
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

int StartMenu::CodePointCount(std::string_view text) {
    // Every byte but a UTF-8 continuation byte starts a character.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// --- Scene load and other buttons ---------------------------------------------------------------

void StartMenu::LoadGameScene() {
    if (m_loadingScene) return;
    // Set for the whole delay before the scene changes, so a second press can't queue another load
    // or replace the world already chosen.
    m_loadingScene = true;
    SetActive(m_loading, true);
    if (StartMenuLinks::rollAppOpenChance) StartMenuLinks::rollAppOpenChance("LoadingMain");
    Invoke("LoadScene", SceneLoadDelay, [] { SceneManager::LoadScene(GameSceneIndex); });
}

void StartMenu::OpenPP() {
    if (StartMenuLinks::openWebPage) StartMenuLinks::openWebPage(PrivacyPolicyLink);
}
void StartMenu::OnClickFB() { Services::Links().OpenURL(SocialPageLink); }
void StartMenu::OpenStoreLink() { Services::Links().OpenURL(Global::m_storeLink); }
void StartMenu::OnClickFreeGift() { Call(StartMenuLinks::showFreeGift); }
void StartMenu::OnClickDailyGifts() { Call(StartMenuLinks::openDailyQuest); }
void StartMenu::OnClickSpinWOF() { Call(StartMenuLinks::showWheel); }
void StartMenu::OnClickShop() { Call(StartMenuLinks::openShop); }
void StartMenu::OnClickLeaveGame() { Invoke("LeaveGame", LeaveGameDelay, [] { Global::QuitNative(); }); }

// The game's own goals panel names every goal; the service's screens list only what was reported.
void StartMenu::OnClickAchievement() {
    if (StartMenuLinks::showAchievements) StartMenuLinks::showAchievements();
    else if (Services::Games().authenticated()) Services::Games().ShowAchievementsUI();
}
void StartMenu::OnClickLeaderboard() {
    if (StartMenuLinks::showAchievements) StartMenuLinks::showAchievements();
    else if (Services::Games().authenticated()) Services::Games().ShowLeaderboardUI();
}

}  // namespace Cubrix
