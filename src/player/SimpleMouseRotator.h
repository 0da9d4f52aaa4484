#pragma once
// Turns its object by finger drags over free screen space (and, on the desktop, by the captured
// mouse): about the vertical axis, tilting up and down, or both; or swings it around a target.
// In direct mode the look angles are the rotator's own state and the rotation is built from them,
// so looking straight down never turns the view around.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace Cubrix {

class Transform;

class SimpleMouseRotator : public Component {
public:
    enum class RotationType { Horizontal = 0, Vertical = 1, VerticalNHorizondal = 2 };

    Ref<Transform> target_RotateAround;
    RotationType rotationType = RotationType::Horizontal;
    float minimumY = -90.0f;
    float maximumY = 90.0f;
    float lSensitivityX = 15.0f;
    float lSensitivityY = 15.0f;
    // The captured mouse moves in counts, not in screen widths: a full turn takes 2,400 counts
    // at the stored sensitivity factor 1.
    float mouseDegreesPerCount = 0.15f;
    // A gamepad stick pushed fully turns this fast, scaled by the same look sensitivity as the mouse.
    float padDegreesPerSecond = 150.0f;
    bool bStopRotation = false;
    int fingerID = -1;
    float rotationX = 0.0f;  // pitch in direct mode, positive looks up
    float rotationY = 0.0f;  // yaw in direct mode
    float sensitivityX = 0.0f;
    float sensitivityY = 0.0f;
    float xAngle = 0.0f;
    float yAngle = 0.0f;
    glm::vec2 touchPos{0.0f};
    glm::vec3 startLocalPosition{0.0f};
    glm::quat startLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Copies the base sensitivities unless they were already rescaled: the HUD may apply its
    // multiplier before this start runs.
    void Start() override;
    void Update() override;

    void SetXAngle(float value) { xAngle = value; }
    float GetXAngle() const { return xAngle; }
    void SetYAnlge(float value) { yAngle = value; }
    void SetSensitivityX(float value) {
        sensitivityX = value;
        m_sensitivityXGiven = true;
    }
    void SetSensitivityY(float value) {
        sensitivityY = value;
        m_sensitivityYGiven = true;
    }
    static bool HasTouch(int fingerID);
    static Touch GetTouch(int fingerID);

private:
    void FollowFinger();
    // Turns by `degrees` (x about the vertical axis, y up and down), as far as the type allows.
    void Turn(glm::vec2 degrees);
    glm::vec2 DegreesForDrag(glm::vec2 pixels) const;
    glm::vec2 DegreesForMouse(glm::vec2 counts) const;
    // Takes the angles from the object when something else (a posture, the player file) turned it.
    void FollowOutsideTurns();
    void Orbit();

    glm::quat m_written{1.0f, 0.0f, 0.0f, 0.0f};

    bool m_sensitivityXGiven = false;
    bool m_sensitivityYGiven = false;
};

}  // namespace Cubrix
