// Every text the start menu and the game scene show has its German and Spanish row, and choosing
// a language changes what the labels show at once, while names stay as written.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/TempFolder.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/AssetFolder.h"
#include "platform/text/Translation.h"
#include "platform/ui/Text.h"
#include "shell/StartMenu.h"
#include "state/Global.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"

namespace Cubrix {
namespace {

// A text to translate holds a letter; numbers, times and prices do not need a row.
bool Wording(const std::string& text) {
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c))) return true;
    return false;
}

class Translations : public ::testing::Test {
protected:
    Translations() {
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        RegisterScenes(runner.runtime());
    }
    ~Translations() override { Translation::Use(Translation::English); }

    std::set<std::string> ShownTexts() {
        std::set<std::string> texts;
        for (GameObject* object : runner.runtime().LiveObjects())
            if (const Text* text = object->GetComponent<Text>(); text && text->translate && Wording(text->text))
                texts.insert(text->text);
        return texts;
    }

    Testing::TempFolder folder;
    HeadlessRunner runner;
};

TEST_F(Translations, EveryTextOfTheMenuAndTheGameHasItsRows) {
    runner.LoadScene(StartMenuScene::Index);
    runner.RunFrames(5);
    std::set<std::string> shown = ShownTexts();
    GameScene::ChooseWorld("Translated");
    runner.LoadScene(GameScene::Index);
    runner.RunUntil([] { return Engine::Initialized && ChunkManager::SpawnAreaMeshed(); }, 3000);
    shown.merge(ShownTexts());
    for (const char* language : {"de", "es"}) {
        ASSERT_TRUE(Translation::Use(language));
        std::string missing;
        for (const std::string& text : shown)
            if (!Translation::Has(text)) missing += "\n" + text;
        EXPECT_TRUE(missing.empty()) << language << " has no row for:" << missing;
    }
}

// The start menu in German: its labels change at once, a world's name stays as the player wrote it.
TEST_F(Translations, ChoosingALanguageChangesTheLabelsButNotTheNames) {
    std::filesystem::create_directories(std::filesystem::path(Global::DataPath()) / "Play");
    runner.LoadScene(StartMenuScene::Index);
    runner.RunFrames(5);
    StartMenu& menu = *StartMenu::m_instance;
    menu.EnableLoad(true);
    runner.RunFrames(2);
    Text* title = menu.m_menuPanel->transform().Find("Btn_Create/Text")->gameObject().GetComponent<Text>();
    Text* world = menu.m_scrollListWorlds->transform().GetChild(0)->Find("Text")->gameObject().GetComponent<Text>();
    ASSERT_TRUE(Translation::Use("de"));
    EXPECT_EQ(Translation::Of(title->text), "Neue Welt");
    EXPECT_EQ(world->text, "Play");
    EXPECT_FALSE(world->translate) << "a world called Play is not Spielen";
    EXPECT_EQ(Translation::Of("Day 12"), "Tag 12");
    EXPECT_EQ(Translation::Of("Day 3 Reward"), "Belohnung Tag 3") << "the longer pattern wins";
    EXPECT_EQ(Translation::Of("Delete \"Beta\"?\nIt can't be brought back."), "\"Beta\" löschen?\nDas lässt sich nicht rückgängig machen.")
        << "a name inside a message";
    EXPECT_EQ(Translation::Of("You won 50 coins!\nNext Free Spin: 04:59"), "Du hast 50 Münzen gewonnen!\nNächster Gratis-Dreh: 04:59")
        << "two holes, filled in order";
    EXPECT_EQ(Translation::Of("No such text"), "No such text");
}

}  // namespace
}  // namespace Cubrix
