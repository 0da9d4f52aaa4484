/*
 * Awake adds the copies as children of the label, and UpdateOutline then restyles and places them,
 * finding them by name so that other children are left alone. Placement goes from world to screen,
 * adds the pixel offset and goes back to world, which sets the width in pixels whatever the
 * distance from the camera. That width holds for the camera and label position at the time of the
 * call.
 */
#include "shell/TextOutline.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel3D.h"

namespace Cubrix {

void TextOutline::Awake() {
    textMesh = GetComponent<TextLabel3D>();
    if (!textMesh) return;
    for (int i = 0; i < CopyCount; ++i) {
        GameObject& copy = GameObject::Create(CopyName);
        copy.transform().SetParent(&transform(), false);
        copy.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.AddComponent<TextLabel3D>();
    }
    // Labels draw in the order they were enabled: the text goes after its copies, on top of them.
    textMesh->SetEnabled(false);
    textMesh->SetEnabled(true);
    UpdateOutline();
}

void TextOutline::UpdateOutline() {
    if (!textMesh) return;
    const Camera* camera = Camera::main();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(transform().position()) : glm::vec3(0.0f);
    // Squaring makes the outline fade faster than the text: a text alpha of 0.5 gives 0.25.
    outlineColor.a = textMesh->color.a * textMesh->color.a;
    int i = 0;
    for (Transform* child : transform().children()) {
        TextLabel3D* copy = child->gameObject().GetComponent<TextLabel3D>();
        if (!copy || child->gameObject().name() != CopyName) continue;
        copy->color = outlineColor;
        copy->text = textMesh->text;
        copy->alignment = textMesh->alignment;
        copy->characterSize = textMesh->characterSize;
        copy->fontSize = textMesh->fontSize;
        // The index advances only for real copies, so an unrelated child uses up no direction.
        const glm::vec3 offset = GetOffset(i++) * pixelSize;
        if (camera) child->SetPosition(camera->ScreenToWorldPoint(screen + offset));
        else child->SetLocalPosition(glm::vec3(0.0f));
    }
}

glm::vec3 TextOutline::GetOffset(int i) {
    static constexpr std::array<glm::vec3, CopyCount> kOffsets{{
        {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}}};
    const int index = i % CopyCount;
    return index < 0 ? glm::vec3(0.0f) : kOffsets[static_cast<size_t>(index)];
}

}  // namespace Cubrix
