#pragma once
// The small user-interface moves every reward panel makes on its children, found by their fixed
// names ("Timer", "Text_Reward", ...). A missing child is skipped, as the scene may leave one out.

#include <string>
#include <string_view>

#include "platform/time/DateTime.h"

namespace Cubrix {

class GameObject;

namespace RewardWidgets {

// `root` itself for an empty path, else the child at "a/b" under it; null when either is missing.
GameObject* Child(GameObject* root, std::string_view path);
void SetText(GameObject* root, std::string_view path, const std::string& text);
void SetShown(GameObject* root, std::string_view path, bool shown);
void SetInteractable(GameObject* button, bool interactable);
bool IsInteractable(GameObject* button);
void PlayState(GameObject* animated, const std::string& state);

// The reward boxes' "double" button: with a rewarded video ready it blinks and offers amount x 3,
// otherwise it shows "N/A" and cannot be pressed.
void ShowDoubleButton(GameObject* button, int amount, bool videoReady);

// "hh:mm:ss" of a span in whole seconds rounded up (never negative; hours count whole days too).
std::string Countdown(Ticks span);
// Whole minutes of a span rounded up, never negative.
int MinutesRoundedUp(Ticks span);

}  // namespace RewardWidgets
}  // namespace Cubrix
