#include "player/SimpleMouseRotator.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "shell/Global.h"

namespace Cubrix {

namespace {
// Turns `transform` about the world point `pivot` by `rotation`, as an orbit step does.
void RotateAround(Transform& transform, glm::vec3 pivot, glm::quat rotation) {
    transform.SetPositionAndRotation(pivot + rotation * (transform.position() - pivot),
                                     rotation * transform.rotation());
}
}  // namespace

void SimpleMouseRotator::Start() {
    if (!m_sensitivityXGiven) sensitivityX = lSensitivityX;
    if (!m_sensitivityYGiven) sensitivityY = lSensitivityY;
    startLocalPosition = transform().localPosition();
    startLocalRotation = transform().localRotation();
}

void SimpleMouseRotator::Update() {
    if (Input::touchCount() > 0) FollowFinger();
    // On the desktop the captured mouse stands in for a finger that is always dragging.
    if (Input::mouseCaptured()) {
        const glm::vec2 delta = Input::mouseDelta();
        if (delta != glm::vec2(0.0f)) Turn(delta);
    }
    if (target_RotateAround) Orbit();
}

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
    if (!HasTouch(fingerID)) {
        fingerID = -1;
        return;
    }
    const Touch touch = GetTouch(fingerID);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        fingerID = -1;
    } else if (touch.phase == TouchPhase::Moved) {
        Turn(touch.position - touchPos);
        touchPos = touch.position;
    }
}

void SimpleMouseRotator::Turn(glm::vec2 delta) {
    const bool orbit = static_cast<bool>(target_RotateAround);
    if (rotationType == RotationType::Horizontal || rotationType == RotationType::VerticalNHorizondal) {
        const float step = sensitivityX * delta.x / static_cast<float>(Screen::width());
        if (orbit) {
            xAngle += step;
        } else {
            const glm::vec3 euler = transform().localEulerAngles();
            transform().SetLocalEulerAngles({euler.x, euler.y + step, 0.0f});
        }
    }
    if (rotationType == RotationType::Vertical || rotationType == RotationType::VerticalNHorizondal) {
        const float height = static_cast<float>(Screen::height());
        if (orbit) {
            const float dy = Global::bInverseRotation ? -delta.y : delta.y;
            yAngle = std::clamp(yAngle + sensitivityY * dy / height, minimumY, maximumY);
        } else {
            rotationX = std::clamp(rotationX + sensitivityY * delta.y / height, minimumY, maximumY);
            const glm::vec3 euler = transform().localEulerAngles();
            transform().SetLocalEulerAngles({-rotationX, euler.y, 0.0f});
        }
    }
}

void SimpleMouseRotator::Orbit() {
    Transform& self = transform();
    self.SetLocalPosition(startLocalPosition);
    self.SetLocalRotation(startLocalRotation);
    const glm::vec3 pivot = target_RotateAround->position();
    RotateAround(self, pivot, glm::angleAxis(glm::radians(xAngle), glm::vec3(0, 1, 0)));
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
