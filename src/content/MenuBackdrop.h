#pragma once
// The start menu's picture of the game: a small generated world seen by a camera that circles
// slowly above it. No player, creatures or colliders, and nothing is ever stored: the menu must
// not make or change a world folder. It goes with the menu's scene like every other object.

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class MenuBackdrop : public Component {
public:
    static constexpr const char* ObjectName = "MenuBackdrop";
    static constexpr const char* CameraObjectName = "MenuCamera";
    // Chunks around the centre: few enough for a phone's two cores, enough to fill the view.
    static constexpr int32_t SpawnDistance = 2;
    static constexpr int32_t Seed = 4242;  // always the same hills, for a menu that looks the same
    // Behind the menu's shade a soft picture does, and the camera turns too slowly for a new one
    // each frame: a third of the screen's size, twelve times a second, keeps the menu at its frame
    // cap on a phone's two cores.
    static constexpr float PictureScale = 1.0f / 3.0f;
    static constexpr float PicturesPerSecond = 12.0f;

    // Builds the world, its light and the circling camera, whose picture lies under `shade`.
    static MenuBackdrop& Build(glm::vec4 shade);

    void Update() override;

    glm::vec3 centre{8.0f, 20.0f, 8.0f};  // the point the camera circles and looks at
    float radius = 22.0f;
    float heightAbove = 9.0f;
    float degreesPerSecond = 4.0f;
    float angleDegrees = 30.0f;

private:
    void PlaceCamera();
};

}  // namespace Cubrix
