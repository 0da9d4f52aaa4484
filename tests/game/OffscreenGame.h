#pragma once
// The game as the desktop program runs it, drawn into the offscreen window: a returning player who has
// claimed today's reward (no claim box over the view), at the nearest view distance, which keeps the
// spawn area quick to mesh on a two-core machine.

#include <cstdint>
#include <initializer_list>

#include "content/Scenes.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RendererGL.h"
#include "platform/time/DateTime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix::Testing {

struct ReturningPlayer {
    explicit ReturningPlayer(uint32_t seedState) {
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        PlayerPrefs::SetInt(PreferenceKeys::Quality, 0);
        ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, 0);
        Global::SaveDate(PreferenceKeys::LastPlayedDate, DateTime::Now());
        Random::InitState(seedState);
    }
};

struct OffscreenGame {
    explicit OffscreenGame(uint32_t seedState) : player(seedState) {
        for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&input, &events, &ui, &renderer})
            runtime.AddSubsystem(*subsystem);
        RegisterScenes(runtime);
    }
    ~OffscreenGame() {
        for (Subsystem* subsystem : std::initializer_list<Subsystem*>{&renderer, &ui, &events, &input})
            runtime.RemoveSubsystem(*subsystem);
    }

    ReturningPlayer player;
    Runtime runtime;
    HeadlessInput input;
    EventSystem events;
    UIRenderer ui;
    RendererGL renderer;
};

}  // namespace Cubrix::Testing
