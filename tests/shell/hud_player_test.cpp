// The HUD's controls reach the player: hold buttons pressed by a finger set the movement and block
// flags, and the stored fly and sensitivity settings are applied to the player when the HUD starts,
// and a changed sensitivity at once.
#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "content/PlayerRig.h"
#include "platform/ui/Button.h"
#include "player/CharacterData.h"
#include "player/PlayerController.h"
#include "player/SimpleMouseRotator.h"
#include "state/PreferenceKeys.h"
#include "state/Settings.h"

namespace Cubrix {
namespace {

class HudPlayer : public Testing::HudTestScene {
protected:
    // The player first, as the game scene builds it, so its rotators start before the HUD scales them.
    UIController& StartWithPlayer() {
        rig = PlayerRig::Build({0.5f, 2.0f, 0.5f});
        return StartHud();
    }
    void TearDown() override {
        Global::playerController.reset();
        Global::characterData.reset();
        HudTestScene::TearDown();
    }
    // The loading screen covers the controls until the player's loading routine ends.
    void FinishLoading() {
        ASSERT_TRUE(runner().RunUntil([this] { return rig.player->bLoaded; }, 900, 1.0f / 60.0f));
    }
    float Sensitivity() const { return rig.player->firstPerson.cameraRotator->sensitivityX; }

    PlayerRig rig;
};

TEST_F(HudPlayer, HeldButtonsSetTheMovementFlagsUntilReleased) {
    StartWithPlayer();
    FinishLoading();
    PlayerController& player = *rig.player;
    struct Case {
        const char* button;
        bool PlayerController::*flag;
    };
    for (const Case c : {Case{"MainPanel/Btn_Up", &PlayerController::bMoveArrowUp},
                         Case{"MainPanel/Btn_Down", &PlayerController::bMoveArrowDown},
                         Case{"MainPanel/Btn_Left", &PlayerController::bMoveArrowLeft},
                         Case{"MainPanel/Btn_Right", &PlayerController::bMoveArrowRight},
                         Case{"MainPanel/Btn_Jump", &PlayerController::canJump}}) {
        Press(c.button);
        EXPECT_TRUE(player.*c.flag) << c.button;
        Release(c.button);
        EXPECT_FALSE(player.*c.flag) << c.button;
    }
}

TEST_F(HudPlayer, BlockButtonsSelectTheArmEventAndAnyReleaseReturnsToIdle) {
    StartWithPlayer();
    FinishLoading();
    PlayerController& player = *rig.player;
    struct Case {
        const char* button;
        int blockEvent;
    };
    for (const Case c : {Case{"MainPanel/Btn_AddBlock", 1}, Case{"MainPanel/Btn_RemoveBlock", 2},
                         Case{"MainPanel/Btn_Attack", 3}}) {
        Press(c.button);
        EXPECT_EQ(player.CurrentBlockEvent(), c.blockEvent) << c.button;
        Release(c.button);
        EXPECT_EQ(player.CurrentBlockEvent(), 0) << c.button;
    }
    // Remove pressed with a second finger while add is held: letting go of add still stops the arm.
    Press("MainPanel/Btn_AddBlock", 0);
    Press("MainPanel/Btn_RemoveBlock", 1);
    EXPECT_EQ(player.CurrentBlockEvent(), 2);
    Release("MainPanel/Btn_AddBlock", 0);
    EXPECT_EQ(player.CurrentBlockEvent(), 0);
}

TEST_F(HudPlayer, StoredFlyingIsAppliedAtStartAndTheFlyButtonFlipsIt) {
    Global::loadType = Global::LoadType::Existed;  // the world that was left in flight
    PlayerPrefs::SetInt(PreferenceKeys::Flying, 1);
    UIController& hud = StartWithPlayer();
    EXPECT_TRUE(rig.player->bCanFly);
    EXPECT_TRUE(hud.m_flyModeON->activeSelf());
    FinishLoading();
    Tap("MainPanel/Btn_Flying");
    EXPECT_FALSE(rig.player->bCanFly);
    EXPECT_FALSE(hud.m_flyModeON->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying, -1), 0);
}

TEST_F(HudPlayer, StoredSensitivityScalesBothRotatorsWithinTheSettingsRange) {
    struct Case {
        float stored;
        float factor;
    };
    for (const Case c : {Case{1.5f, 1.5f}, Case{9.0f, 2.0f}, Case{0.01f, 0.2f}, Case{-3.0f, 0.2f}}) {
        PlayerPrefs::SetFloat(PreferenceKeys::Sensitivity, c.stored);
        StartWithPlayer();
        const float base = rig.player->simpleRotator->lSensitivityX;
        EXPECT_FLOAT_EQ(Sensitivity(), base * c.factor) << c.stored;
        EXPECT_FLOAT_EQ(rig.player->simpleRotator->sensitivityY, base * c.factor) << c.stored;
        Destroy(&rig.player->gameObject());
        Destroy(&rig.creatures->gameObject());
        Destroy(&hud->gameObject());
        runner().Step();
    }
}

TEST_F(HudPlayer, FreshInstallKeepsTheBaseSensitivity) {
    StartWithPlayer();
    EXPECT_FLOAT_EQ(Sensitivity(), rig.player->simpleRotator->lSensitivityX);
}

TEST_F(HudPlayer, AChangedSensitivityScalesTheBaseSpeedAtOnce) {
    StartWithPlayer();
    const float base = rig.player->simpleRotator->lSensitivityX;
    for (const float factor : {1.5f, 0.5f}) {
        Settings::LookSensitivity.Write(factor);
        EXPECT_FLOAT_EQ(Sensitivity(), base * factor) << factor;
    }
    Destroy(&hud->gameObject());
    runner().Step();
    Settings::LookSensitivity.Write(1.8f);  // no HUD is left to hear it
    EXPECT_FLOAT_EQ(Sensitivity(), base * 0.5f);
}

}  // namespace
}  // namespace Cubrix
