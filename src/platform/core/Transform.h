#pragma once
// Position, rotation and scale of a scene object in its parent's space, and the hierarchy.
// Axes follow the game's convention: +x right, +y up, +z forward (left-handed, y up).

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"

namespace Cubrix {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;

    GameObject& gameObject() const { return *m_gameObject; }

    glm::vec3 localPosition() const { return m_localPosition; }
    glm::quat localRotation() const { return m_localRotation; }
    glm::vec3 localScale() const { return m_localScale; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 position) {
        m_localPosition = position;
        Touch();
    }
    void SetLocalRotation(glm::quat rotation) {
        m_localRotation = glm::normalize(rotation);
        Touch();
    }
    void SetLocalScale(glm::vec3 scale) {
        m_localScale = scale;
        Touch();
    }
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }
    // Turns about the object's own axes by Euler degrees.
    void Rotate(glm::vec3 localDegrees);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const {
        return glm::inverse(rotation()) * worldDirection;
    }

    Transform* parent() const { return m_parent; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept as it is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(index); }
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // A direct child by name, or a path of names separated by '/' ("Info/Text_Price").
    Transform* Find(std::string_view path) const;

    // Grows whenever the world pose may have changed (this transform, an ancestor or the parent link),
    // so that caches such as physics colliders can skip unchanged objects cheaply.
    uint64_t poseStamp() const;
    // A mover brings the physics world up to date with its own transform after each move, so
    // changes of that transform alone do not advance `unsyncedPoseClock`; any other change does.
    void SetSyncedByMover(bool synced) { m_syncedByMover = synced; }
    static uint64_t unsyncedPoseClock();
    // The transforms changed since the last call, each once, for the physics world to sync only the
    // colliders on them and below them.
    static std::vector<Transform*> TakeTouched();
    // How many colliders the physics world holds on this transform and below it, so that a sync
    // passes over a subtree without any (a model of many parts) at once. Moves with the subtree.
    int collidersBelow() const { return m_collidersBelow; }
    void AddCollidersBelow(int count);

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat rotation);

private:
    friend class GameObject;
    friend class Runtime;
    void DetachFromParent();
    void Touch();

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    uint64_t m_stamp = 0;
    static constexpr size_t kNotTouched = SIZE_MAX;
    size_t m_touchedSlot = kNotTouched;  // place in the list TakeTouched hands out
    bool m_syncedByMover = false;
    int m_collidersBelow = 0;
};

}  // namespace Cubrix
