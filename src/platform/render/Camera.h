#pragma once
// A perspective camera looking along its transform's forward (+z). Matrices follow the game's
// left-handed frame, so the game's clockwise front faces stay clockwise on screen.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Layers (bit i for layer i) drawn after the world over a cleared depth, so the world never
    // hides them: the first-person arm and the held item.
    uint32_t overlayLayers = 0;
    // A backdrop can be drawn smaller and less often: at this share of the screen's size, stretched
    // over it with smoothing, and this many times a second (0: every frame), its last picture shown
    // in between.
    float pictureScale = 1.0f;
    float picturesPerSecond = 0.0f;
    // Laid over that picture (alpha: how much): a menu's shade over its backdrop then costs a pass
    // over the small picture a few times a second instead of one over the screen every frame.
    glm::vec4 pictureShade{0.0f};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras() { return s_cameras; }

    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Screen points are pixels with the origin at the bottom-left.
    glm::vec3 ScreenToWorldDirection(glm::vec2 screenPoint) const;
    // x, y in pixels; z is the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    // z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> s_cameras;
};

}  // namespace Cubrix
