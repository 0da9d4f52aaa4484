#include "player/SimpleMouseRotator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/ModalPanel.h"
#include "state/Global.h"

namespace Cubrix {

namespace {
// Turns `transform` about the world point `pivot` by `rotation`, as an orbit step does.
void RotateAround(Transform& transform, glm::vec3 pivot, glm::quat rotation) {
    // The offset from the pivot and the object's own rotation get the same turn, so the object
    // keeps its distance and its view of the pivot.
    transform.SetPositionAndRotation(pivot + rotation * (transform.position() - pivot),
                                     rotation * transform.rotation());
}
}  // namespace

void SimpleMouseRotator::Start() {
    if (!m_sensitivityXGiven) sensitivityX = lSensitivityX;
    if (!m_sensitivityYGiven) sensitivityY = lSensitivityY;
    startLocalPosition = transform().localPosition();
    startLocalRotation = transform().localRotation();
    m_written = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);  // no rotation equals it: the first turn reads the object's
}

void SimpleMouseRotator::Update() {
    // An open dialog holds the view; a finger that was turning it lets go.
    if (ModalPanel::AnyOpen()) {
        fingerID = -1;
        if (target_RotateAround) Orbit();
        return;
    }
    if (Input::touchCount() > 0) FollowFinger();
    // On the desktop the captured mouse stands in for a finger that is always dragging.
    if (Input::mouseCaptured()) {
        const glm::vec2 delta = Input::mouseDelta();
        if (delta != glm::vec2(0.0f)) Turn(DegreesForMouse(delta));
    }
    // A gamepad's right stick turns at a speed, the further it is pushed the faster.
    if (const glm::vec2 stick = Input::rightStick(); stick != glm::vec2(0.0f))
        Turn(DegreesForMouse(stick * (padDegreesPerSecond / mouseDegreesPerCount) * Time::deltaTime()));
    if (target_RotateAround) Orbit();
}

// Claims one finger when it touches down outside the UI and follows it until it lifts. A finger
// that began on the UI is not picked up later, since only the Began phase can claim.
void SimpleMouseRotator::FollowFinger() {
    if (fingerID == -1) {
        for (const Touch& touch : Input::touches()) {
            if (touch.phase == TouchPhase::Began && !Global::IsPointerOverUIObject(touch.position)) {
                fingerID = touch.fingerId;
                touchPos = touch.position;
                break;
            }
        }
    }
    if (fingerID < 0) return;
    // The finger can be missing from the list without its end having been seen here; letting go of
    // it allows the next touch to be claimed.
    if (!HasTouch(fingerID)) {
        fingerID = -1;
        return;
    }
    const Touch touch = GetTouch(fingerID);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        fingerID = -1;
    } else if (touch.phase == TouchPhase::Moved) {
        Turn(DegreesForDrag(touch.position - touchPos));
        // Moving the reference point makes the next drag count from here; otherwise the same
        // distance would be applied again.
        touchPos = touch.position;
    }
}

// The sensitivity is the number of degrees for a drag across the whole screen: at 15, half the
// width turns 7.5 degrees on any resolution.
glm::vec2 SimpleMouseRotator::DegreesForDrag(glm::vec2 pixels) const {
    return {sensitivityX * pixels.x / static_cast<float>(Screen::width()),
            sensitivityY * pixels.y / static_cast<float>(Screen::height())};
}

// The stored sensitivity factor is what the working sensitivities carry over the base ones.
glm::vec2 SimpleMouseRotator::DegreesForMouse(glm::vec2 counts) const {
    // A working sensitivity of 30 over a base of 15 gives factor 2, so 10 counts turn 0.15 * 2 *
    // 10 = 3 degrees. A base of 0 falls back to factor 1 to avoid the division.
    const float factorX = lSensitivityX != 0.0f ? sensitivityX / lSensitivityX : 1.0f;
    const float factorY = lSensitivityY != 0.0f ? sensitivityY / lSensitivityY : 1.0f;
    return {mouseDegreesPerCount * factorX * counts.x, mouseDegreesPerCount * factorY * counts.y};
}

void SimpleMouseRotator::Turn(glm::vec2 degrees) {
    const bool horizontal = rotationType == RotationType::Horizontal || rotationType == RotationType::VerticalNHorizondal;
    const bool vertical = rotationType == RotationType::Vertical || rotationType == RotationType::VerticalNHorizondal;
    if (target_RotateAround) {
        if (horizontal) xAngle += degrees.x;
        if (vertical) yAngle = std::clamp(yAngle + (Global::bInverseRotation ? -degrees.y : degrees.y), minimumY, maximumY);
        return;
    }
    // Must come before the angles are changed, or a rotation set from elsewhere would be
    // overwritten by the old angles.
    FollowOutsideTurns();
    if (horizontal) rotationY = std::fmod(rotationY + degrees.x, 360.0f);
    if (vertical) rotationX = std::clamp(rotationX + degrees.y, minimumY, maximumY);
    transform().SetLocalEulerAngles({-rotationX, rotationY, 0.0f});
    // Read back from the transform, so the exact comparison in FollowOutsideTurns sees the value
    // as it is stored there.
    m_written = transform().localRotation();
}

// The yaw comes from the right axis, which stays level for any pitch, so a view straight up or
// down still has its heading.
void SimpleMouseRotator::FollowOutsideTurns() {
    const glm::quat rotation = transform().localRotation();
    if (rotation == m_written) return;
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // A yaw of 90 degrees turns the right axis to (0, 0, -1), and atan2(1, 0) gives 90 again.
    rotationY = glm::degrees(std::atan2(-right.z, right.x));
    // Rounding can push forward.y slightly past 1, where asin would return NaN; the clamp prevents
    // that.
    rotationX = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    m_written = rotation;
}

void SimpleMouseRotator::Orbit() {
    Transform& self = transform();
    // Both angles are totals, so each pass starts again from the start pose; turning the current
    // pose would add them up frame after frame.
    self.SetLocalPosition(startLocalPosition);
    self.SetLocalRotation(startLocalRotation);
    const glm::vec3 pivot = target_RotateAround->position();
    RotateAround(self, pivot, glm::angleAxis(glm::radians(xAngle), glm::vec3(0, 1, 0)));
    // self.right() is read after the yaw turn, so the tilt follows the new heading.
    RotateAround(self, pivot, glm::angleAxis(glm::radians(yAngle), self.right()));
}

bool SimpleMouseRotator::HasTouch(int fingerID) {
    const auto& touches = Input::touches();
    return std::any_of(touches.begin(), touches.end(), [fingerID](const Touch& t) { return t.fingerId == fingerID; });
}

Touch SimpleMouseRotator::GetTouch(int fingerID) {
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == fingerID) return touch;
    return Touch{};
}

}  // namespace Cubrix
