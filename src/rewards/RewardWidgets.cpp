/*
 * Finds widgets under a panel by path and changes their text, visibility, button state or
 * animation, and turns time spans into countdown text and whole minutes. The path-based setters
 * resolve their target through Child, and a null object or missing component makes a call do
 * nothing. Nothing is cached, so every call searches again.
 */
#include "rewards/RewardWidgets.h"

#include <algorithm>
#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Cubrix::RewardWidgets {

// An empty path yields the root itself, which lets SetText write to a label the caller already
// holds.
GameObject* Child(GameObject* root, std::string_view path) {
    if (!root || path.empty()) return root;
    Transform* child = root->transform().Find(path);
    return child ? &child->gameObject() : nullptr;
}

void SetText(GameObject* root, std::string_view path, const std::string& text) {
    if (GameObject* target = Child(root, path)) {
        if (Text* label = target->GetComponent<Text>()) label->text = text;
    }
}

void SetShown(GameObject* root, std::string_view path, bool shown) {
    if (GameObject* target = Child(root, path)) target->SetActive(shown);
}

void SetInteractable(GameObject* button, bool interactable) {
    if (!button) return;
    if (Button* widget = button->GetComponent<Button>()) widget->SetInteractable(interactable);
}

bool IsInteractable(GameObject* button) {
    Button* widget = button ? button->GetComponent<Button>() : nullptr;
    return widget && widget->interactable();
}

void PlayState(GameObject* animated, const std::string& state) {
    if (!animated) return;
    if (Animator* animator = animated->GetComponent<Animator>()) animator->Play(state);
}

// The label offers the tripled total: an amount of 200 reads "600".
void ShowDoubleButton(GameObject* button, int amount, bool videoReady) {
    SetInteractable(button, videoReady);
    PlayState(button, videoReady ? "Blink" : "Idle");
    SetText(button, "Text_Reward", videoReady ? std::to_string(amount * 3) : "N/A");
    PlayState(Child(button, "Text_Collect"), videoReady ? "VideoIdle" : "VideoLoad");
}

// For example 90.2 seconds round up to 91 and read "00:01:31". The two digits are a minimum width,
// so 100 hours read "100:00:00".
std::string Countdown(Ticks span) {
    // Rounded up, so a countdown reads 00:00:00 only when the wait is over.
    const auto seconds = std::max<int64_t>(0, std::chrono::ceil<std::chrono::seconds>(span).count());
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// A span of 61 seconds gives 2.
int MinutesRoundedUp(Ticks span) {
    if (span <= Ticks::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::minutes>(span).count());
}

}  // namespace Cubrix::RewardWidgets
