/*
 * Computes world poses from a chain of local position, rotation and scale, and keeps the parent
 * and child links between transforms. World values are worked out anew on each read by walking up
 * the parents, and the world setters convert back into the parent's space before storing. Pose
 * changes made here end in Touch, which stamps the transform from one shared clock and lists it
 * for TakeTouched. Descendants are not stamped, so poseStamp looks up the chain for the newest
 * change.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/GameObject.h"

namespace Cubrix {

namespace {
// Brings an angle into the range from 0 up to 359.9995: -90 becomes 270. Values just under a full
// turn snap to 0, so rounding noise such as -0.0001 does not read back as almost 360.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 359.9995f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

// Euler degrees apply z, then x, then y, so yaw is outermost and a positive yaw turns +z toward +x.
glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

// Extracts in the same Y, X, Z order that EulerToQuat composes, so the angles rebuild the same
// rotation. They may differ from the ones set: pitch comes out between -90 and 90 before wrapping,
// so a pitch of 100 reads back as pitch 80 with yaw and roll 180.
glm::vec3 Transform::QuatToEuler(glm::quat rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

glm::quat Transform::rotation() const {
    return m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// Multiplies scales per axis and ignores the rotations between levels, so under a rotated parent
// with uneven scale it only approximates what the matrix does.
glm::vec3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(glm::vec3 position) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
    Touch();
}

void Transform::SetRotation(glm::quat rotation) {
    // Taking out the parent's world rotation leaves the local part: under a parent at yaw 90, a
    // wanted yaw of 120 is stored as 30.
    m_localRotation = glm::normalize(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
    Touch();
}

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::Rotate(glm::vec3 localDegrees) {
    // Multiplying on the right makes the turn happen about the object's own axes.
    m_localRotation = glm::normalize(m_localRotation * EulerToQuat(localDegrees));
    Touch();
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 direction = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    glm::vec3 right = glm::cross(worldUp, direction);
    // Looking along worldUp makes the cross product vanish, so +x stands in as the right axis.
    if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    glm::vec3 up = glm::cross(direction, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, direction)));
}

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    // The old ancestors must lose this subtree's count while the parent link still exists; the
    // subtree keeps its own count for the next parent.
    if (m_collidersBelow) m_parent->AddCollidersBelow(-m_collidersBelow);
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
    Touch();
    gameObject().RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf refuses a parent from this transform's own subtree, which would close a loop and
    // make every walk up the chain endless.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // World pose and activity are read before detaching, because both depend on the old parent.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    DetachFromParent();
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        if (m_collidersBelow) parent->AddCollidersBelow(m_collidersBelow);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Divides by the size of the parent's scale and reapplies its sign: world 2 under parent
        // -4 gives -0.5. A zero parent axis gives 0 instead of a division by zero.
        m_localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    Touch();
    gameObject().RefreshActiveInHierarchy();
    gameObject().HierarchyActivityChanged(wasActive);
}

namespace {
// One clock for every transform: a change anywhere in a chain yields a stamp above all earlier ones.
uint64_t g_poseClock = 0;
uint64_t g_unsyncedPoseClock = 0;
std::vector<Transform*> g_touched;
}  // namespace

Transform::~Transform() {
    // The list holds raw pointers, so a listed transform has to leave it before it dies.
    if (m_touchedSlot == kNotTouched) return;
    // Swap the last entry into this one's place, so that ending many objects stays linear.
    Transform* last = g_touched.back();
    g_touched[m_touchedSlot] = last;
    last->m_touchedSlot = m_touchedSlot;
    g_touched.pop_back();
}

void Transform::Touch() {
    m_stamp = ++g_poseClock;
    // Both clocks are separate so that a mover's own changes still advance poseStamp without
    // counting as unsynced.
    if (!m_syncedByMover) ++g_unsyncedPoseClock;
    if (m_touchedSlot != kNotTouched) return;
    m_touchedSlot = g_touched.size();
    g_touched.push_back(this);
}

std::vector<Transform*> Transform::TakeTouched() {
    std::vector<Transform*> touched = std::move(g_touched);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. Resetting the
    // slots then lets the next Touch list these transforms again.
    g_touched.clear();
    for (Transform* transform : touched) transform->m_touchedSlot = kNotTouched;
    return touched;
}

uint64_t Transform::unsyncedPoseClock() { return g_unsyncedPoseClock; }

void Transform::AddCollidersBelow(int count) {
    for (Transform* t = this; t; t = t->m_parent) t->m_collidersBelow += count;
}

uint64_t Transform::poseStamp() const {
    uint64_t newest = m_stamp;
    for (const Transform* t = m_parent; t; t = t->m_parent) newest = std::max(newest, t->m_stamp);
    return newest;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the upper limit is the last place: in A, B, C, moving A to 5
    // clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child matching each name and never goes back to try a later one of the same
// name. An empty path returns this transform, and a name without a match returns null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace Cubrix
