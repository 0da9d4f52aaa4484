// The window's keys reach the game by their place on the keyboard: on an AZERTY layout the keys
// marked Z Q S D walk, and the number row picks hotbar slots without Shift. Gamepads plug in and
// out while the game runs; SDL's virtual joystick stands in for one.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "state/KeyBindings.h"

namespace Cubrix {
namespace {

class SdlKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        m_runtime.AddSubsystem(m_input);
    }
    void TearDown() override {
        m_runtime.RemoveSubsystem(m_input);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    void Frame() { m_runtime.RunFrame(1.0f / 60.0f, 1.0f / 60.0f); }
    void Press(SDL_Scancode place, SDL_Keycode printed) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = place;
        event.key.keysym.sym = printed;
        SDL_PushEvent(&event);
        m_runtime.RunFrame(1.0f / 60.0f, 1.0f / 60.0f);
    }
    Runtime m_runtime;
    SdlInput m_input;
};

TEST_F(SdlKeys, AreReadByTheirPlaceNotTheirLetter) {
    struct Case {
        SDL_Scancode place;
        SDL_Keycode printedOnAzerty;
        KeyCode expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, SDLK_z, KeyCode::W},          {SDL_SCANCODE_A, SDLK_q, KeyCode::A},
        {SDL_SCANCODE_S, SDLK_s, KeyCode::S},          {SDL_SCANCODE_D, SDLK_d, KeyCode::D},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, KeyCode::Alpha1}, {SDL_SCANCODE_0, SDLK_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F11, SDLK_F11, KeyCode::F11},    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KeyCode::Escape},
    };
    for (const Case& c : cases) {
        Press(c.place, c.printedOnAzerty);
        EXPECT_TRUE(Input::GetKeyDown(c.expected)) << SDL_GetScancodeName(c.place);
    }
}

TEST_F(SdlKeys, AFileDroppedOnTheWindowIsThereForOneFrame) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup("/home/player/Documents/Island.zip");
    SDL_PushEvent(&event);
    Frame();
    EXPECT_EQ(Input::droppedFiles(), std::vector<std::string>{"/home/player/Documents/Island.zip"});
    Frame();
    EXPECT_TRUE(Input::droppedFiles().empty());
}

// A tap on E (use) quicker than a frame, as xdotool or a loaded machine delivers it: down and up
// in one poll, even twice over, and every press still has its frame, then its release.
TEST_F(SdlKeys, ATapQuickerThanAFrameKeepsEveryPress) {
    auto queue = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_E;
        event.key.keysym.sym = SDLK_e;
        SDL_PushEvent(&event);
    };
    for (int taps : {1, 2}) {
        for (int tap = 0; tap < taps; ++tap) {
            queue(SDL_KEYDOWN);
            queue(SDL_KEYUP);
        }
        for (int tap = 0; tap < taps; ++tap) {
            Frame();
            EXPECT_TRUE(KeyBindings::Down(GameAction::Use)) << taps << " taps, press " << tap;
            Frame();
            EXPECT_TRUE(Input::GetKeyUp(KeyCode::E)) << taps << " taps, release " << tap;
            EXPECT_FALSE(Input::GetKey(KeyCode::E));
        }
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::E)) << "a press too many after " << taps << " taps";
    }
}

class SdlPad : public SdlKeys {
protected:
    void PlugIn() {
        m_device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(m_device, 0) << SDL_GetError();
        Frame();
        m_joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(m_device));
        ASSERT_NE(m_joystick, nullptr) << "the game did not open the pad";
    }
    void Unplug() {
        SDL_JoystickDetachVirtual(m_device);
        Frame();
    }
    SDL_Joystick* m_joystick = nullptr;
    int m_device = -1;
};

TEST_F(SdlPad, ButtonsSticksAndTriggersArriveAndUnpluggingLetsGo) {
    EXPECT_FALSE(Input::padConnected());
    PlugIn();
    EXPECT_TRUE(Input::padConnected());

    SDL_JoystickSetVirtualButton(m_joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: forward
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_RIGHTX, 4000);   // inside the dead zone
    SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadSouth));
    EXPECT_FLOAT_EQ(Input::leftStick().y, 1.0f) << "y up, as on the screen";
    EXPECT_FLOAT_EQ(Input::rightStick().x, 0.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadRightTrigger));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 1.0f);

    Unplug();
    EXPECT_FALSE(Input::padConnected());
    EXPECT_FALSE(Input::GetKey(KeyCode::PadSouth)) << "nothing stays held by a pad that is gone";
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::PadRightTrigger));
    EXPECT_EQ(Input::leftStick(), glm::vec2(0.0f));

    PlugIn();
    EXPECT_TRUE(Input::padConnected()) << "plugged in again";
    Unplug();
}

}  // namespace
}  // namespace Cubrix
