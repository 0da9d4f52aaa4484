#include "player/DesktopControls.h"

#include "blocks/CameraEventsSender.h"
#include "platform/input/Input.h"
#include "platform/ui/ModalPanel.h"
#include "player/HudLinks.h"
#include "player/PlayerController.h"
#include "state/Global.h"
#include "state/KeyBindings.h"

namespace Cubrix {

namespace {
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kAddEvent = 1;
constexpr int kRemoveEvent = 2;
}  // namespace

void DesktopControls::Awake() { m_player = GetComponent<PlayerController>(); }

void DesktopControls::Update() {
    if (!m_player) return;
    // An open dialog holds the game: no swing of the mouse's, no command.
    if (ModalPanel::AnyOpen()) {
        if (m_mouseSwing) EndMouseSwing();
        return;
    }
    if (Input::mouseCaptured()) FollowMouseButtons();
    // Letters typed into a text field (a banner text) are not commands.
    if (Input::textInputActive()) return;
    FollowPadTriggers();
    if (KeyBindings::Down(GameAction::Fly)) ToggleFlying();
    if (KeyBindings::Down(GameAction::Use)) PressToggle();
    if (KeyBindings::Down(GameAction::CaptureMouse)) SetCaptured(!Input::mouseCaptured());
    else if (Input::mouseCaptured() && Input::backKeyDown()) SetCaptured(false);
}

// Releases the mouse when the player goes away, so that the menu is usable again.
void DesktopControls::OnDisable() {
    ModalPanel::ForgetCapture();
    if (Input::mouseCaptured()) SetCaptured(false);
}

void DesktopControls::ToggleFlying() {
    // The HUD's button also stores the choice and updates its icon.
    if (HudLinks::clickFlyingButton) HudLinks::clickFlyingButton();
    else m_player->bCanFly = !m_player->bCanFly;
}

void DesktopControls::PressToggle() {
    if (HudLinks::clickToggleButton) HudLinks::clickToggleButton();
    else if (m_player->cameraEventsSender) m_player->cameraEventsSender->lastClickedButton = ButtonTypes::toggle;
}

void DesktopControls::SetCaptured(bool captured) {
    Input::SetMouseCaptured(captured);
    // A swing that was held when the mouse was let go would otherwise keep going.
    if (!captured && m_player && m_player->CurrentBlockEvent() != 0) EndMouseSwing();
}

void DesktopControls::EndMouseSwing() {
    m_mouseSwing = false;
    if (m_player->CurrentBlockEvent() != 0) m_player->SetCurrentBlockEvent(0);
}

// The triggers are the mouse buttons of a gamepad: right places, left removes, while held.
void DesktopControls::FollowPadTriggers() {
    if (Input::GetKeyDown(KeyCode::PadRightTrigger)) m_player->SetCurrentBlockEvent(kAddEvent);
    if (Input::GetKeyDown(KeyCode::PadLeftTrigger)) m_player->SetCurrentBlockEvent(kRemoveEvent);
    if (Input::GetKeyUp(KeyCode::PadRightTrigger) && m_player->CurrentBlockEvent() == kAddEvent)
        m_player->SetCurrentBlockEvent(0);
    if (Input::GetKeyUp(KeyCode::PadLeftTrigger) && m_player->CurrentBlockEvent() == kRemoveEvent)
        m_player->SetCurrentBlockEvent(0);
}

void DesktopControls::FollowMouseButtons() {
    if (Input::GetMouseButtonDown(kRightButton)) StartMouseSwing(kAddEvent);
    if (Input::GetMouseButtonDown(kLeftButton)) StartMouseSwing(kRemoveEvent);
    if (Input::GetMouseButtonUp(kRightButton) && m_player->CurrentBlockEvent() == kAddEvent) EndMouseSwing();
    if (Input::GetMouseButtonUp(kLeftButton) && m_player->CurrentBlockEvent() == kRemoveEvent) EndMouseSwing();
}

void DesktopControls::StartMouseSwing(int blockEvent) {
    m_mouseSwing = true;
    m_player->SetCurrentBlockEvent(blockEvent);
}

}  // namespace Cubrix
