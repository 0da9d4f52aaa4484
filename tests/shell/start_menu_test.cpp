// The start menu's world list: listing, unique names, create, load, delete with its confirmation, and
// the names that are refused.
#include <gtest/gtest.h>

#include "StartMenuTestScene.h"
#include "environment/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/services/InGameDialog.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheetHeadless.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {
namespace {

// Checks the naming rules as plain functions first, then the world list through an open menu. The
// fixture's tests put folders under the data path, open the menu, and press its buttons or call
// its methods. The outcome is read from the name, load type and terrain choices in the global
// state, and from whether the game scene loads. Worlds made after opening show up once the list is
// read again, so most tests create them first.
struct NameCase {
    const char* typed;
    std::vector<std::string> worlds;
    const char* unique;
};

TEST(StartMenuNames, TypedNamesBecomeUnique) {
    // A free name stays as typed. A taken one gets a counter, raised until the name is free: with
    // World and World(1) present, World becomes World(2). A number already in the closing brackets
    // is counted on, so World(9) gives World(10), and blanks around it are dropped. Brackets
    // without a number belong to the name, so A(x) becomes A(x)(1). Case is folded in full: ß
    // equals ss, which makes Straße clash with STRASSE.
    const NameCase cases[] = {
        {"World", {}, "World"},
        {"World", {"World"}, "World(1)"},
        {"World", {"World", "World(1)"}, "World(2)"},
        {"World(1)", {"World(1)"}, "World(2)"},
        {"World(9)", {"World(9)"}, "World(10)"},
        {"World(10)", {"World(10)"}, "World(11)"},
        {"W( 3 )", {"W( 3 )"}, "W(4)"},
        {"A(x)", {"A(x)"}, "A(x)(1)"},
        // A file system that folds case would open the old world's folder.
        {"WORLD", {"world"}, "WORLD(1)"},
        {"Straße", {"STRASSE"}, "Straße(1)"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(StartMenu::UniqueWorldName(c.typed, c.worlds), c.unique) << c.typed;
}

TEST(StartMenuNames, OnlyBlanksAreEmpty) {
    EXPECT_TRUE(StartMenu::IsEmptyString(""));
    EXPECT_TRUE(StartMenu::IsEmptyString("   "));
    // Spaces alone count as blank here; a tab makes the name non-empty.
    EXPECT_FALSE(StartMenu::IsEmptyString("\t"));
    EXPECT_FALSE(StartMenu::IsEmptyString(" a "));
}

class StartMenuWorlds : public Testing::StartMenuTestScene {
protected:
    // Finds a button by the world it stands for, not by its label or position, and passes over
    // hidden entries. If there is none, it records a failure and returns the list's own object,
    // because a reference must refer to something; the test then carries on.
    static GameObject& WorldButton(StartMenu& menu, const std::string& world) {
        for (int i = 0; i < menu.m_scrollListWorlds->transform().childCount(); ++i) {
            GameObject& button = menu.m_scrollListWorlds->transform().GetChild(i)->gameObject();
            if (button.activeSelf() && menu.WorldOfButton(button) == world) return button;
        }
        ADD_FAILURE() << "no button for " << world;
        return menu.m_scrollListWorlds->gameObject();
    }
    static std::string Label(GameObject& button) { return button.transform().Find("Text")->gameObject().GetComponent<Text>()->text; }
    // Acts as typing a name and leaving the field. SetText runs the check made on each change, and
    // onEndEdit runs the trimming and renaming. Tests that need a name without the second step
    // call SetText alone, and SetTextWithoutNotify skips both.
    static void Type(StartMenu& menu, const std::string& name) {
        menu.m_inpWorldName->SetText(name);
        menu.m_inpWorldName->onEndEdit.Invoke(name);
    }
};

TEST_F(StartMenuWorlds, LoadButtonWaitsForAWorld) {
    StartMenu& menu = OpenMenu();
    // Opening the menu has to create the worlds folder when there is none.
    EXPECT_TRUE(std::filesystem::is_directory(Global::DataPath()));
    EXPECT_FALSE(menu.m_btnLoad->interactable());
    EXPECT_TRUE(menu.m_worldNames.empty());
    // This folder appears after the menu's first look, so going into the load panel and back must
    // pick it up.
    MakeWorld("Castle");
    menu.EnableLoad(true);
    menu.EnableLoad(false);
    EXPECT_TRUE(menu.m_btnLoad->interactable());
    EXPECT_EQ(Label(WorldButton(menu, "Castle")), "Castle");
}

TEST_F(StartMenuWorlds, CreatePanelEnablesCreateOnlyForUsableNames) {
    StartMenu& menu = OpenMenu();
    menu.EnableCreate(true);
    EXPECT_TRUE(menu.m_createPanel->activeSelf());
    EXPECT_FALSE(menu.m_menuPanel->activeSelf());
    struct Case {
        std::string name;
        bool usable;
    };
    // Blanks around a name don't spoil it, but separators, dot names and control characters such
    // as 7F do. The last name is usable because its line break is gone before the check sees it.
    const Case cases[] = {{"Island", true}, {"   ", false}, {" x ", true},         {"a/b", false},
                          {"..", false},    {"a\\b", false}, {"Del\x7F", false},     {"Two\nLines", true}};
    for (const Case& c : cases) {
        // No onEndEdit follows, so the button and the explanation must react to the change itself.
        menu.m_inpWorldName->SetText(c.name);
        // The field itself drops a line break, so no name it gives can hold one.
        EXPECT_EQ(menu.m_inpWorldName->text().find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(menu.m_btnCreateWorld->interactable(), c.usable) << c.name;
        // A refused name says why, blanks alone too.
        const bool explained = !menu.m_createInfo->text.empty();
        EXPECT_EQ(explained, !c.usable) << c.name;
    }
    menu.EnableCreate(false);
    EXPECT_TRUE(menu.m_menuPanel->activeSelf());
    // Closing the panel empties the field, so the next visit doesn't start with an old name.
    EXPECT_EQ(menu.m_inpWorldName->text(), "");
}

TEST_F(StartMenuWorlds, ANameAtTheFieldsLimitSaysSoAndStaysUsable) {
    StartMenu& menu = OpenMenu();
    menu.EnableCreate(true);
    const int limit = menu.m_inpWorldName->characterLimit;
    // The oversized name below is built from this limit, so it has to be a real one.
    ASSERT_GT(limit, 0);
    // Five characters too many: with a limit of 20, 25 are typed and 20 stay. The count is in code
    // points, so an accented letter counts once however many bytes it takes.
    menu.m_inpWorldName->SetText(std::string(static_cast<size_t>(limit) + 5, 'w'));
    EXPECT_EQ(StartMenu::CodePointCount(menu.m_inpWorldName->text()), limit);
    // The info line holds a notice here, not a refusal, so text in it doesn't by itself mean that
    // Create is disabled.
    EXPECT_NE(menu.m_createInfo->text.find(std::to_string(limit)), std::string::npos) << menu.m_createInfo->text;
    EXPECT_TRUE(menu.m_btnCreateWorld->interactable());
    menu.m_inpWorldName->SetText("Oak");
    EXPECT_TRUE(menu.m_createInfo->text.empty());
}

TEST_F(StartMenuWorlds, ANewWorldsNameLosesTheBlanksAroundIt) {
    MakeWorld("Café");
    StartMenu& menu = OpenMenu();
    menu.EnableCreate(true);
    struct Case {
        const char* typed;
        const char* world;
    };
    // Trimming has to come before the search for a free name. Otherwise " Café " would differ from
    // the existing "Café" and pass as new. The blank inside "Oak Hill" stays.
    for (const Case c : {Case{" Café ", "Café(1)"}, Case{"Oak Hill  ", "Oak Hill"}}) {
        Type(menu, c.typed);
        EXPECT_EQ(menu.m_inpWorldName->text(), c.world) << c.typed;
    }
    menu.m_inpWorldName->SetTextWithoutNotify("  Pine ");  // typed, but the field was never left
    // The end-of-edit step never ran, so creating has to trim the name itself.
    menu.CreateNewWorld();
    EXPECT_EQ(Global::WorldName(), "Pine");
}

TEST_F(StartMenuWorlds, CreatingAWorldCarriesTheChoiceIntoTheGameScene) {
    MakeWorld("World");
    StartMenu& menu = OpenMenu();
    menu.EnableCreate(true);
    Type(menu, "World");
    EXPECT_EQ(menu.m_inpWorldName->text(), "World(1)");
    // The two choices get different values, so swapping them on the way to the game scene would
    // show.
    menu.m_dropdownTerraintype->SetValue(1);
    menu.m_dropdownWorldSize->SetValue(2);
    menu.m_btnCreateWorld->onClick.Invoke();
    EXPECT_TRUE(menu.m_loading->activeSelf());
    EXPECT_EQ(Global::WorldName(), "World(1)");
    EXPECT_EQ(Global::loadType, Global::LoadType::New);
    EXPECT_EQ(Engine::TerrainType, 1);
    EXPECT_EQ(Global::WorldSizeIndex, 2);
    EXPECT_TRUE(GameSceneLoads());
}

TEST_F(StartMenuWorlds, CreateNeverReusesAFolderThatDiffersOnlyInCase) {
    MakeWorld("world");
    StartMenu& menu = OpenMenu();
    menu.EnableCreate(true);
    // Without the end-of-edit step the name isn't made unique, so the clash reaches
    // CreateNewWorld. That trims a name but doesn't rename it: it refuses and says so.
    menu.m_inpWorldName->SetText("WORLD");  // typed, but the field was never left
    menu.CreateNewWorld();
    EXPECT_FALSE(menu.m_createInfo->text.empty());
    // The name the global state has while no world was chosen, so the refused one was not stored.
    EXPECT_EQ(Global::WorldName(), "DefaultWorld");
    EXPECT_FALSE(GameSceneLoads());
}

TEST_F(StartMenuWorlds, RefusedNamesNeverReachTheGameScene) {
    StartMenu& menu = OpenMenu();
    menu.EnableCreate(true);
    for (const char* name : {"../x", "/etc", ".", "   ", "Del\x7F"}) {
        // Skips the field's own checks and leaves CreateNewWorld as the last barrier. Joined to
        // the worlds folder, "../x" would lead to its parent, and an absolute path would replace
        // the folder altogether.
        menu.m_inpWorldName->SetTextWithoutNotify(name);
        menu.CreateNewWorld();
        EXPECT_EQ(Global::WorldName(), "DefaultWorld") << name;
    }
    EXPECT_FALSE(GameSceneLoads());
}

TEST_F(StartMenuWorlds, LoadsTheSelectedWorld) {
    // The middle one of three is chosen below, so code that took the first or the last would fail.
    for (const char* name : {"Alpha", "Beta", "Gamma"}) MakeWorld(name);
    StartMenu& menu = OpenMenu();
    menu.EnableLoad(true);
    EXPECT_FALSE(menu.m_btn_LoadWorld->interactable());
    // Called directly while the button is disabled: with nothing selected, the method must do
    // nothing by itself.
    menu.LoadSelectedWorld();
    EXPECT_FALSE(GameSceneLoads());

    WorldButton(menu, "Beta").GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(menu.m_btn_LoadWorld->interactable());
    EXPECT_TRUE(menu.m_btn_DeleteWorld->interactable());
    menu.LoadSelectedWorld();
    EXPECT_EQ(Global::WorldName(), "Beta");
    EXPECT_EQ(Global::loadType, Global::LoadType::Existed);
    EXPECT_TRUE(GameSceneLoads());
}

TEST_F(StartMenuWorlds, SelectingTheSameWorldTwicePlaysOneClick) {
    for (const char* name : {"Alpha", "Beta"}) MakeWorld(name);
    StartMenu& menu = OpenMenu();
    AudioSource& voice = *menu.GetComponent<AudioSource>();
    ASSERT_FALSE(menu.m_soundController->clips.empty());
    // The click sounds from the next frame on.
    auto select = [&](const char* world) {
        // Goes straight to SelectWorld and returns whether a click was heard one frame later.
        menu.SelectWorld(WorldButton(menu, world));
        runner.Step();
        return voice.isPlaying();
    };
    EXPECT_TRUE(select("Alpha"));
    EXPECT_EQ(WorldButton(menu, "Alpha").GetComponent<Image>()->color, menu.m_selectedWorldBtnColor);
    // Lets the first click run out. If it were still sounding, the next check couldn't tell a new
    // click from the old one.
    runner.RunFrames(60);
    ASSERT_FALSE(voice.isPlaying());
    EXPECT_FALSE(select("Alpha"));
    EXPECT_TRUE(select("Beta"));
    // Choosing Beta gives Alpha back the template's colour, so one button at a time is marked.
    EXPECT_EQ(WorldButton(menu, "Alpha").GetComponent<Image>()->color, menu.m_worldNameTemplate->GetComponent<Image>()->color);
}

TEST_F(StartMenuWorlds, DeleteAsksOnceThenRemovesTheFolderAndItsButtonOnly) {
    for (const char* name : {"Alpha", "Beta", "Gamma"}) MakeWorld(name);
    // A file inside makes the folder non-empty, so deletion has to remove its contents too.
    Testing::TempFolder::Write(Global::DataPath() + "/Beta/seed", "42");
    StartMenu& menu = OpenMenu();
    menu.EnableLoad(true);
    menu.SelectWorld(WorldButton(menu, "Beta"));

    // Presses one answer of the open dialog after checking that its text names the world in
    // quotes. A failed ASSERT leaves this lambda, not the test. The frame at the end lets the
    // answer take effect before the folders are checked.
    auto answer = [&](int choice) {
        GameObject* dialog = GameObject::Find(InGameDialog::kName);
        ASSERT_TRUE(dialog);
        EXPECT_NE(dialog->transform().Find("Box/Text")->gameObject().GetComponent<Text>()->text.find("\"Beta\""), std::string::npos);
        dialog->transform().Find("Box/Btn_" + std::to_string(choice))->gameObject().GetComponent<Button>()->onClick.Invoke();
        runner.Step();
    };
    menu.m_btn_DeleteWorld->onClick.Invoke();
    answer(0);  // Cancel
    EXPECT_TRUE(WorldExists("Beta"));
    menu.m_btn_DeleteWorld->onClick.Invoke();
    answer(1);  // Delete
    EXPECT_FALSE(WorldExists("Beta"));
    EXPECT_TRUE(WorldExists("Alpha"));
    // Deleting also drops the selection, so neither button can act on the world that is gone.
    EXPECT_FALSE(menu.m_btn_LoadWorld->interactable());
    EXPECT_FALSE(menu.m_btn_DeleteWorld->interactable());
    int shown = 0;
    // Active entries are counted instead of children, because a hidden object may still belong to
    // the list. Each bool adds 0 or 1: three worlds less one leaves 2.
    for (int i = 0; i < menu.m_scrollListWorlds->transform().childCount(); ++i) shown += menu.m_scrollListWorlds->transform().GetChild(i)->gameObject().activeSelf();
    EXPECT_EQ(shown, 2);

    // The buttons left keep their numbers and still open their own worlds.
    menu.SelectWorld(WorldButton(menu, "Gamma"));
    menu.LoadSelectedWorld();
    EXPECT_EQ(Global::WorldName(), "Gamma");
}

// Export writes the chosen world to the documents folder; a dropped archive comes back as a world
// in the list; a refused drop says why. Each ends in a message.
TEST_F(StartMenuWorlds, ExportThenDropBringsTheWorldBackAndSaysSo) {
    // mkdtemp writes the unique ending over the six X characters in place, so it needs a writable
    // string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "cubrix-documents-XXXXXX").string();
    const std::filesystem::path documents = mkdtemp(pattern.data());
    // Has to be set before the export looks for the documents folder; the test then writes to its
    // own folder and not to the user's.
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    MakeWorld("Beta");
    Testing::TempFolder::Write(Global::DataPath() + "/Beta/seed", "42");
    StartMenu& menu = OpenMenu();
    menu.EnableLoad(true);
    EXPECT_FALSE(menu.m_btn_ExportWorld->interactable()) << "export waits for a world";
    menu.SelectWorld(WorldButton(menu, "Beta"));
    // Returns the dialog's text and closes it with its first button. With no dialog it returns an
    // empty string, so the caller's search fails as a normal check and no null is dereferenced.
    auto message = [&]() {
        GameObject* dialog = GameObject::Find(InGameDialog::kName);
        if (!dialog) return std::string();
        const std::string text = dialog->transform().Find("Box/Text")->gameObject().GetComponent<Text>()->text;
        dialog->transform().Find("Box/Btn_0")->gameObject().GetComponent<Button>()->onClick.Invoke();
        runner.Step();
        return text;
    };
    menu.m_btn_ExportWorld->onClick.Invoke();
    const std::string archive = (documents / "Beta.zip").string();
    // Handled by hand because message() would press the first button, and this dialog must be
    // answered with Share.
    GameObject* saved = GameObject::Find(InGameDialog::kName);
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->transform().Find("Box/Text")->gameObject().GetComponent<Text>()->text.find("Saved to " + archive), std::string::npos);
    saved->transform().Find("Box/Btn_1")->gameObject().GetComponent<Button>()->onClick.Invoke();  // Share
    runner.Step();
    const auto& shared = static_cast<ShareSheetHeadless&>(Services::Sharing()).shown();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared.front().files(), std::vector<std::string>{archive});
    ASSERT_TRUE(std::filesystem::exists(archive));

    // The world has to go first, or the drop would meet an existing Beta and be refused. The list
    // is then rebuilt without it.
    StartMenu::DeleteWorld("Beta");
    menu.InitializeWorlds();
    runner.input().DropFile(archive);
    runner.Step();
    EXPECT_NE(message().find("World \"Beta\" imported"), std::string::npos);
    // The file's content shows that the round trip restored the data and not just a folder of that
    // name.
    EXPECT_EQ(Testing::TempFolder::Read(Global::DataPath() + "/Beta/seed"), "42");
    runner.RunFrames(2);
    // The call is itself the check: it records a failure if the list has no button for Beta.
    WorldButton(menu, "Beta");

    runner.input().DropFile(archive);
    runner.Step();
    EXPECT_NE(message().find("already exists"), std::string::npos) << "a second drop clashes";
    // No such file was written, so the refusal can't depend on what it contains.
    runner.input().DropFile((documents / "notes.txt").string());
    runner.Step();
    EXPECT_NE(message().find("Only a world archive"), std::string::npos);
    // The variable belongs to the whole process, so later tests would otherwise see a folder that
    // is gone.
    unsetenv("XDG_DOCUMENTS_DIR");
    std::filesystem::remove_all(documents);
}

TEST_F(StartMenuWorlds, DeletingAVanishedWorldOnlyRemovesItsButton) {
    MakeWorld("Ghost");
    StartMenu& menu = OpenMenu();
    menu.SelectWorld(WorldButton(menu, "Ghost"));
    // The folder disappears behind the menu's back while its button is still selected.
    std::filesystem::remove_all(std::filesystem::path(Global::DataPath()) / "Ghost");
    // This is the step behind the confirmation, called directly, so no dialog has to be answered.
    menu.DeleteSelectedWorld();
    runner.Step();
    EXPECT_FALSE(menu.m_selectedBtnWorld);
    // A delete that went wrong on a missing folder must not take the worlds folder with it.
    EXPECT_TRUE(std::filesystem::is_directory(Global::DataPath()));
}

TEST_F(StartMenuWorlds, LinksAndLooseFilesAreNotWorlds) {
    MakeWorld("Real");
    Testing::TempFolder::Write(Global::DataPath() + "/notes.txt", "x");
    std::filesystem::create_directories(folder / "elsewhere");
    // A plain directory test follows links and would accept this one, so the listing has to look
    // at the link itself.
    std::filesystem::create_directory_symlink(folder / "elsewhere", std::filesystem::path(Global::DataPath()) / "Linked");
    StartMenu& menu = OpenMenu();
    EXPECT_EQ(menu.m_worldNames, std::vector<std::string>{"Real"});
}

// A folder made outside the game may have any name; one the game would refuse is not offered.
TEST_F(StartMenuWorlds, AFolderNamedWithALineBreakIsNotListedAndItsNameIsLoggedOnOneLine) {
    MakeWorld("Real");
    std::filesystem::create_directories(std::filesystem::path(Global::DataPath()) / "Two\nLines");
    // Capture starts before the menu opens, because the folder is read and reported during
    // start-up.
    LogCapture log;
    StartMenu& menu = OpenMenu();
    menu.EnableLoad(true);
    EXPECT_EQ(menu.m_worldNames, std::vector<std::string>{"Real"});
    bool reported = false;
    // The line break is byte 0A and appears as \x0a, so a folder's name can't split a warning in
    // two. Other warnings may come as well, so one match among them is enough.
    for (const std::string& line : log.texts(LogLevel::Warning)) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        reported |= line.starts_with("The folder \"Two\\x0aLines\" in the worlds folder can't be a world's name");
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(Global::DataPath()) / "Two\nLines")) << "left alone";
}

TEST_F(StartMenuWorlds, ALongListIsAsTallAsItsRowsAndStartsAtTheFirst) {
    for (int i = 0; i < 12; ++i) MakeWorld("World " + std::to_string(i));
    StartMenu& menu = OpenMenu();
    menu.EnableLoad(true);
    RectTransform& content = *menu.m_scrollListWorlds;
    const GridLayoutGroup& grid = *content.GetComponent<GridLayoutGroup>();
    runner.RunFrames(3);
    // One row per world, each with its spacing, the last one included: cells of 50 with a spacing
    // of 10 would give 12 * 60 = 720.
    EXPECT_FLOAT_EQ(content.sizeDelta.y, 12 * (grid.cellSize.y + grid.spacing.y));
    content.anchoredPosition.y = 300.0f;  // scrolled down the list
    // Leaving the panel has to undo the scrolling, so the list is back at its top for the next
    // visit.
    menu.EnableLoad(false);
    runner.RunFrames(3);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0.0f);
}

TEST_F(StartMenuWorlds, FirstFrameReadsTheStoredSwitches) {
    PlayerPrefs::SetInt(PreferenceKeys::AudioOn, 0);
    PlayerPrefs::SetInt(PreferenceKeys::DayNight, 0);
    // The switches are statics and keep values between tests. With all three set to true, a false
    // can come only from the stored 0, and push, which has no stored value here, must stay true.
    Global::bAudioOn = Global::bCanSendPush = Global::bDayNight = true;
    OpenMenu();
    EXPECT_FALSE(Global::bAudioOn);
    EXPECT_TRUE(Global::bCanSendPush);
    EXPECT_FALSE(Global::bDayNight);
    // Start-up leaves this key behind as its mark that the clean-up step was reached.
    EXPECT_TRUE(PlayerPrefs::HasKey(PreferenceKeys::CleanPreviousData));
}

}  // namespace
}  // namespace Cubrix
