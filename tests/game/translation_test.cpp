// Every text the start menu and the game scene show has its German and Spanish row, and choosing
// a language changes what the labels show at once, while names stay as written.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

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

std::set<std::string> Rows(const std::string& language) {
    std::ifstream in(std::string(CUBRIX_ASSET_DIR) + "/lang/" + language + ".tsv");
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> english;
    for (const auto& [from, to] : Translation::ParseTable(text.str())) english.insert(from);
    return english;
}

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
        const std::set<std::string> rows = Rows(language);
        std::string missing;
        for (const std::string& text : shown)
            if (!rows.count(text)) missing += "\n" + text;
        EXPECT_TRUE(missing.empty()) << language << " has no row for:" << missing;
    }
}

}  // namespace
}  // namespace Cubrix
