#pragma once
// Something with a colour that an animation can drive (an interface image, a renderer's tint).
// Components implement it; the animator finds them on the animated object.

#include <glm/glm.hpp>

namespace Cubrix {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(glm::vec4 color) = 0;
};

}  // namespace Cubrix
