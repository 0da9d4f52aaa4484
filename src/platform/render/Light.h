#pragma once
// A directional light: it shines along its transform's forward.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class Light : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;

    // The light the renderer uses: the first enabled one.
    static Light* main() { return s_lights.empty() ? nullptr : s_lights.front(); }

    void OnEnable() override { s_lights.push_back(this); }
    void OnDisable() override { std::erase(s_lights, this); }

private:
    static inline std::vector<Light*> s_lights;
};

}  // namespace Cubrix
