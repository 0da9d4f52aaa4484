#pragma once
// A dark outline for a 3D text label: eight copies of the text, each moved a few screen pixels in one
// of the eight compass directions and drawn behind it. Built once, when the component is created;
// later changes to the text are not copied.

#include <array>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class TextLabel3D;

class TextOutline : public Component {
public:
    float pixelSize = 1.0f;  // screen pixels each copy is moved
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    Ref<TextLabel3D> textMesh;

    static constexpr int CopyCount = 8;
    static constexpr const char* CopyName = "outline";

    void Awake() override;
    void UpdateOutline();

    // Screen-pixel direction of copy `i` (i modulo 8); a negative remainder gives no offset.
    static glm::vec3 GetOffset(int i);
};

}  // namespace Cubrix
