/*
 * Keeps the open panels in a stack shared by all of them, pushed in OnEnable and erased in
 * OnDisable. The first panel to open records and frees the mouse capture, and the last to close
 * restores it. Update lets only the top panel answer the back key.
 */
#include "platform/ui/ModalPanel.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/InputField.h"

namespace Cubrix {

namespace {
std::vector<Ref<ModalPanel>> g_open;
bool g_resumeCapture = false;
int g_backTakenFrame = -1;

void Prune() {
    std::erase_if(g_open, [](const Ref<ModalPanel>& panel) { return !panel; });
}
}  // namespace

bool ModalPanel::AnyOpen() {
    Prune();
    return !g_open.empty();
}

bool ModalPanel::BackKeyTaken() { return g_backTakenFrame == Time::frameCount(); }

void ModalPanel::ForgetCapture() { g_resumeCapture = false; }

void ModalPanel::OnEnable() {
    if (!AnyOpen()) {
        // Read only by the first panel; a later one would find the mouse already free and
        // overwrite the answer.
        g_resumeCapture = Input::mouseCaptured();
        if (g_resumeCapture) Input::SetMouseCaptured(false);
    }
    g_open.emplace_back(this);
    m_openedFrame = Time::frameCount();
    // The fields wake with the panel; the first frame gives one the keyboard.
    m_focusPending = true;
}

void ModalPanel::Update() {
    if (m_focusPending) {
        m_focusPending = false;
        FocusFirstField();
    }
    Prune();
    // The back key that opened this panel is not the one that closes it.
    if (g_open.empty() || g_open.back().get() != this || m_openedFrame == Time::frameCount()) return;
    if (!Input::backKeyUp() || BackKeyTaken()) return;
    // Once this panel hides, the one below becomes topmost and may update in the same frame; the
    // mark stops it from closing too.
    g_backTakenFrame = Time::frameCount();
    if (onBack) onBack();
    else gameObject().SetActive(false);
}

void ModalPanel::OnDisable() {
    // Panels can close in any order, so this one is removed wherever it stands.
    std::erase_if(g_open, [this](const Ref<ModalPanel>& panel) { return !panel || panel.get() == this; });
    if (!g_open.empty() || !g_resumeCapture) return;
    g_resumeCapture = false;
    Input::SetMouseCaptured(true);
}

void ModalPanel::FocusFirstField() {
    if (InputField* field = GetComponentInChildren<InputField>()) field->ActivateInputField();
}

}  // namespace Cubrix
