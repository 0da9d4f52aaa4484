/*
 * Turns the camera's view and the mouse position into events for the block they hit. Each ray
 * yields a voxel, the voxel's id leads to its block template, and the behaviour on that template
 * receives the event along with the voxel's location. A HUD press waits in lastClickedButton until
 * the next look pass, which uses it or drops it. Calls to the HUD and the player go through
 * optional hooks.
 */
#include "blocks/CameraEventsSender.h"

#include <optional>

#include "world/VoxelEvents.h"
#include "blocks/VoxelEventsLinks.h"
#include "blocks/VoxelToggleEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

constexpr float CursorRange = 9999.9f;

void EnableToggle(bool enable) {
    if (VoxelEventsLinks::enableToggle) VoxelEventsLinks::enableToggle(enable);
}

void TurnOnToggle(bool on) {
    if (VoxelEventsLinks::turnOnToggle) VoxelEventsLinks::turnOnToggle(on);
}

GameObject* TemplateOf(const VoxelInfo& voxelInfo) { return Engine::GetVoxelTemplate(voxelInfo.GetVoxel().data); }

// An empty result means no engine, no camera or no block in range; callers treat these alike. The
// engine's ray cast counter starts from zero for each cast.
std::optional<VoxelInfo> CastFromMainCamera(glm::vec3 direction, float range) {
    Engine* engine = Engine::EngineInstance.get();
    Camera* camera = Camera::main();
    if (!engine || !camera) return std::nullopt;
    engine->m_rayCastCallCount = 0;
    return Engine::VoxelRaycast(camera->transform().position(), direction, range, false);
}

}  // namespace

void CameraEventsSender::Awake() {
    if (Range <= 0.0f) {
        Log::Warning("Zenthor: CameraEventSender.Range must be greater than 0. Setting Range to 5.");
        Range = 5.0f;
    }
    SelectedBlockGraphics = GameObject::Find("selected block graphics");
}

void CameraEventsSender::Update() {
    if (Engine::SendCameraLookEvents) CameraLookEvents();
    if (Engine::SendCursorEvents) CursorEvents();
}

void CameraEventsSender::HideSelection() {
    if (GameObject* selection = SelectedBlockGraphics.get()) selection->SetActive(false);
}

void CameraEventsSender::CameraLookEvents() {
    // Without a condition hook the player counts as standing; otherwise condition 0 is standing.
    const bool standing = !VoxelEventsLinks::playerCondition || VoxelEventsLinks::playerCondition() == 0;
    if (!standing) {
        // Lying or sitting: the toggle button only makes the player stand up.
        HideSelection();
        EnableToggle(true);
        TurnOnToggle(false);
        if (lastClickedButton == ButtonTypes::toggle && VoxelEventsLinks::changeCondition)
            VoxelEventsLinks::changeCondition(0, glm::vec3(0.0f), glm::vec3(0.0f));
    } else if (Camera* camera = Camera::main()) {
        std::optional<VoxelInfo> hit = CastFromMainCamera(camera->transform().forward(), Range);
        // With nothing in reach, both the frame and the toggle button go away. A hit on a block
        // without a template or behaviour leaves them as they were.
        if (!hit) {
            HideSelection();
            EnableToggle(false);
        } else if (GameObject* blockTemplate = TemplateOf(*hit)) {
            if (VoxelEvents* behaviour = blockTemplate->GetComponent<VoxelEvents>()) {
                // The behaviour belongs to the template shared by all blocks of this id, so the
                // hit has to tell it which voxel is meant.
                behaviour->OnLook(*hit, SelectedBlockGraphics.get());
                if (VoxelToggleEvents* toggle = blockTemplate->GetComponent<VoxelToggleEvents>()) {
                    EnableToggle(true);
                    // The button offers the opposite of the block's present state: a block that is
                    // on gets the off side.
                    TurnOnToggle(!toggle->m_toggleOn);
                } else {
                    EnableToggle(false);
                }
                // Called on each frame with a hit, mostly with none, so behaviours have to ignore
                // that value.
                behaviour->OnButtonClick(lastClickedButton, *hit);
            }
        }
    }
    // Cleared on all paths, even when nothing was hit; otherwise one press would act again on the
    // next frame or on a block looked at later.
    lastClickedButton = ButtonTypes::none;
}

void CameraEventsSender::CursorEvents() {
    Camera* camera = Camera::main();
    if (!camera) return;
    std::optional<VoxelInfo> hit = CastFromMainCamera(camera->ScreenToWorldDirection(Input::mousePosition()), CursorRange);
    if (!hit) {
        HideSelection();
        return;
    }
    GameObject* blockTemplate = TemplateOf(*hit);
    VoxelEvents* behaviour = blockTemplate ? blockTemplate->GetComponent<VoxelEvents>() : nullptr;
    if (!behaviour) return;
    behaviour->OnLook(*hit);
    // The three tests are independent, so one button may raise more than one event in a frame.
    for (int button = 0; button < 3; ++button) {
        if (Input::GetMouseButtonDown(button)) behaviour->OnMouseDown(button, *hit);
        if (Input::GetMouseButtonUp(button)) behaviour->OnMouseUp(button, *hit);
        if (Input::GetMouseButton(button)) behaviour->OnMouseHold(button, *hit);
    }
}

}  // namespace Cubrix
