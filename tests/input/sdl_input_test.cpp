// The window's keys reach the game by their place on the keyboard: on an AZERTY layout the keys
// marked Z Q S D walk, and the number row picks hotbar slots without Shift.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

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

}  // namespace
}  // namespace Cubrix
