#pragma once
// Base of everything the UI draws: a colour, whether it catches pointers, and its triangles.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMesh.h"

namespace Cubrix {

class Texture;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    // Triangles in the widget's own space (origin at the pivot), coloured with vertexColor().
    // pixelScale is screen pixels per unit, for text that is rasterised at its drawn size.
    virtual void PopulateMesh(UIMesh& mesh, const UIRect& rect, float pixelScale) = 0;
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    // A selectable's state colour, multiplied with `color` so game code can keep setting `color`.
    void SetStateTint(glm::vec4 tint) { m_stateTint = tint; }
    glm::vec4 stateTint() const { return m_stateTint; }
    glm::vec4 vertexColor() const { return color * m_stateTint; }

private:
    glm::vec4 m_stateTint{1.0f};
};

}  // namespace Cubrix
