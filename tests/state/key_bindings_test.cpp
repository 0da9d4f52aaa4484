// Keys the player chooses: stored by name, never one key for two actions, the back key and F11
// kept, a damaged stored name read as the default, and the fixed extras always on.
#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/KeyBindings.h"

namespace Cubrix {
namespace {

class KeyBindingsTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so each one has its own folder.
    Testing::TempFolder data;
};

TEST_F(KeyBindingsTest, BindingStoresTheNameAndSwapsAKeyAlreadyTaken) {
    EXPECT_EQ(KeyBindings::KeyOf(GameAction::Forward), KeyCode::W);
    // Forward goes from W to Z. When jump then takes Z, forward receives jump's former Space, so
    // both actions keep a key, no key serves two, and W is left without an action.
    ASSERT_TRUE(KeyBindings::Bind(GameAction::Forward, KeyCode::Z));
    EXPECT_EQ(PlayerPrefs::GetString("Bind_Forward"), "Z");
    ASSERT_TRUE(KeyBindings::Bind(GameAction::Jump, KeyCode::Z));
    EXPECT_EQ(KeyBindings::KeyOf(GameAction::Jump), KeyCode::Z);
    EXPECT_EQ(KeyBindings::KeyOf(GameAction::Forward), KeyCode::Space) << "forward takes jump's old key";
    KeyBindings::RestoreDefaults();
    EXPECT_EQ(KeyBindings::KeyOf(GameAction::Forward), KeyCode::W);
    EXPECT_EQ(KeyBindings::KeyOf(GameAction::Jump), KeyCode::Space);
}

TEST_F(KeyBindingsTest, KeysThatMayNotBeBoundAndDamagedNames) {
    // A refused key must also leave the binding as it was, here the default E.
    for (const KeyCode key : {KeyCode::Escape, KeyCode::F11, KeyCode::PadSouth, KeyCode::None}) {
        EXPECT_FALSE(KeyBindings::Bind(GameAction::Use, key)) << KeyName(key);
        EXPECT_EQ(KeyBindings::KeyOf(GameAction::Use), KeyCode::E);
    }
    // The list holds an empty and an unknown name, real names of keys that may not be bound, and a
    // lower-case "w", since names must match exactly. All of them read as the default F, although
    // they were written past Bind.
    for (const char* stored : {"", "Hyper", "Escape", "F11", "Pad North", "w"}) {
        PlayerPrefs::SetString("Bind_Fly", stored);
        EXPECT_EQ(KeyBindings::KeyOf(GameAction::Fly), KeyCode::F) << '"' << stored << '"';
    }
}

TEST_F(KeyBindingsTest, EveryKeyNameReadsBack) {
    // Runs over the keys between None and Count, leaving both out. Two keys sharing a name would
    // fail here, as one name can only read back as one of them.
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        ASSERT_FALSE(KeyName(key).empty()) << k;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
}

TEST_F(KeyBindingsTest, TheChosenKeyAndTheExtrasBothWork) {
    HeadlessRunner runner;
    KeyBindings::Bind(GameAction::Descend, KeyCode::Q);
    // Q is the chosen key; C and PadEast are the fixed extras. Each is released and stepped before
    // the next goes down, so it is tested alone.
    for (const KeyCode key : {KeyCode::Q, KeyCode::C, KeyCode::PadEast}) {
        runner.input().KeyDown(key);
        runner.Step();
        EXPECT_TRUE(KeyBindings::Held(GameAction::Descend)) << KeyName(key);
        runner.input().KeyUp(key);
        runner.Step();
    }
    // Shift no longer lets the player descend, so choosing a key replaces the default and leaves
    // only the extras beside it.
    runner.input().KeyDown(KeyCode::LeftShift);
    runner.Step();
    EXPECT_FALSE(KeyBindings::Held(GameAction::Descend)) << "the old key is free again";
}

}  // namespace
}  // namespace Cubrix
