/*
 * Converts between world space and screen pixels, and keeps the list of enabled cameras that
 * main() searches. CameraRay undoes the projection for both screen-to-world methods. Matrices and
 * aspect are computed on each call, so they follow the current transform and screen size.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Screen.h"

namespace Cubrix {

namespace {
// Camera-space direction through a screen point, z = 1.
glm::vec3 CameraRay(const Camera& camera, glm::vec2 screenPoint) {
    // Maps pixels to -1..1: with a width of 800, x = 600 gives 0.5.
    float ndcX = 2.0f * screenPoint.x / static_cast<float>(Screen::width()) - 1.0f;
    float ndcY = 2.0f * screenPoint.y / static_cast<float>(Screen::height()) - 1.0f;
    float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return {ndcX * tanHalf * camera.aspect(), ndcY * tanHalf, 1.0f};
}
}  // namespace

Camera* Camera::main() {
    for (Camera* camera : s_cameras)
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return s_cameras.empty() ? nullptr : s_cameras.front();
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale of the camera's object does not stretch the view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToWorldDirection(glm::vec2 screenPoint) const {
    return glm::normalize(transform().rotation() * CameraRay(*this, screenPoint));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(worldPoint, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A w near zero means the point lies in the camera's own plane, where the divide below would
    // blow up.
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, view.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    // The ray has z = 1, so scaling by z sets the depth along forward, not the distance along the
    // ray.
    glm::vec3 local = CameraRay(*this, glm::vec2(screenPoint)) * screenPoint.z;
    return transform().position() + transform().rotation() * local;
}

// Appending keeps enable order, which main() relies on for its fallback.
void Camera::OnEnable() { s_cameras.push_back(this); }

void Camera::OnDisable() { std::erase(s_cameras, this); }

}  // namespace Cubrix
