#pragma once
// Scene-wide lighting settings: the ambient colour and linear distance fog. The ambient colour
// keeps an alpha so that it blends as a whole colour; lighting uses its red, green and blue.

#include <glm/glm.hpp>

namespace Cubrix {

struct RenderSettings {
    static inline glm::vec4 ambientLight{0.3f, 0.3f, 0.3f, 1.0f};
    static inline bool fog = false;
    static inline glm::vec3 fogColor{0.5f, 0.5f, 0.5f};
    static inline float fogStart = 0.0f;
    static inline float fogEnd = 300.0f;
};

}  // namespace Cubrix
