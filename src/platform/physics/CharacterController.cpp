#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

namespace Cubrix {

namespace {
constexpr int kDepenetrationIterations = 4;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Removes the part of `motion` that runs into a plane with normal `normal`.
glm::vec3 ClipInto(glm::vec3 motion, glm::vec3 normal) {
    float into = glm::dot(motion, normal);
    return into < 0.0f ? motion - into * normal : motion;
}
}  // namespace

// The capsule as it stands in the world, and the layers it collides with.
struct CharacterController::Capsule {
    UprightCapsule shape;
    glm::vec3 offset{0.0f};  // from the object's position to the capsule's centre
    uint32_t layerMask = ~0u;
    float walkableCos = 0.7071f;
};

// Where one collide-and-slide pass ended and what it touched; `ground` is the face last met below,
// touched at `groundPoint`.
struct CharacterController::Pass {
    glm::vec3 end{0.0f};
    int flags = None;
    bool landed = false;
    glm::vec3 ground{0.0f, 1.0f, 0.0f};
    glm::vec3 groundPoint{0.0f};
};

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

CharacterController::Capsule CharacterController::WorldCapsule() const {
    glm::vec3 scale = transform().lossyScale();
    Capsule capsule;
    float r = std::max(radius * std::max(std::abs(scale.x), std::abs(scale.z)), 1e-3f);
    float h = std::max(height * std::abs(scale.y), 2.0f * r);
    capsule.shape = {r, h * 0.5f - r};
    capsule.offset = transform().rotation() * (center * scale);
    capsule.layerMask = Layers::CollisionMask(gameObject().layer() & 31);
    capsule.walkableCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    return capsule;
}

int CharacterController::Move(glm::vec3 motion) {
    if (!isActiveAndEnabled() || gameObject().isTemplate()) return None;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncAroundMover(*this);
    Capsule capsule = WorldCapsule();
    glm::vec3 before = transform().position();
    glm::vec3 start = Depenetrate(capsule, before + capsule.offset);

    Pass result = Slide(capsule, start, motion);
    glm::vec3 horizontal = Flat(motion);
    float wanted = glm::length(horizontal);
    float plain = wanted > 1e-5f ? glm::dot(Flat(result.end - start), horizontal / wanted) : 0.0f;
    // Step up only when held back, from the ground and not while rising: up by the step height,
    // across, then down.
    if (isGrounded() && stepOffset > 0.0f && motion.y <= 0.0f && wanted > 1e-5f && plain < wanted - 1e-4f) {
        Pass up = Slide(capsule, start, {0.0f, stepOffset, 0.0f});
        Pass across = Slide(capsule, up.end, horizontal);
        // Straight down without sliding, so that the capsule may rest on the step's edge.
        Pass down = Slide(capsule, across.end, {0.0f, start.y - up.end.y + motion.y, 0.0f}, 1);
        float feet = start.y - capsule.shape.halfSegment - capsule.shape.radius;
        bool lowEnough = down.groundPoint.y <= feet + stepOffset + 1e-3f;
        bool onWalkable = down.landed && lowEnough &&
                          (down.ground.y >= capsule.walkableCos - 1e-4f || WalkableBelow(capsule, down.end));
        float stepped = glm::dot(Flat(down.end - start), horizontal / wanted);
        if (onWalkable && stepped > plain + 1e-4f) {
            result.end = down.end;
            result.flags = (up.flags & Above) | (across.flags & Sides) | down.flags;
        }
    }
    if (!(result.flags & Below) && motion.y <= 0.0f && ProbeGround(capsule, result.end)) result.flags |= Below;

    glm::vec3 after = result.end - capsule.offset;
    transform().SetPosition(after);
    world.SyncAroundMover(*this);
    float seconds = Time::deltaTime();
    m_velocity = seconds > 0.0f ? (after - before) / seconds : glm::vec3(0.0f);
    m_flags = result.flags;
    return m_flags;
}

CharacterController::Pass CharacterController::Slide(const Capsule& capsule, glm::vec3 start, glm::vec3 motion,
                                                     int sweeps) const {
    PhysicsWorld& world = PhysicsWorld::Get();
    Pass pass;
    pass.end = start;
    glm::vec3 remaining = motion;
    glm::vec3 planes[2];
    int planeCount = 0;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        float length = glm::length(remaining);
        if (length < 1e-6f) break;
        glm::vec3 direction = remaining / length;
        std::optional<SweepHit> hit = world.SweepCapsule(this, capsule.layerMask, capsule.shape, pass.end, remaining);
        if (!hit) {
            pass.end += remaining;
            break;
        }
        // Which part of the capsule touched: the lower cap, the upper cap or the straight side.
        float contactHeight = hit->point.y - (pass.end.y + direction.y * hit->distance);
        float capLine = capsule.shape.halfSegment + 0.01f * capsule.shape.radius;
        if (contactHeight < -capLine) {
            pass.flags |= Below;
            pass.landed = true;
            pass.ground = hit->surfaceNormal;
            pass.groundPoint = hit->point;
        } else if (contactHeight > capLine) {
            pass.flags |= Above;
        } else {
            pass.flags |= Sides;
        }

        // Stop short so that skinWidth stays between the capsule and the surface; on walkable ground
        // also win back any of it that an earlier move used up.
        glm::vec3 normal = hit->normal;
        float approach = -glm::dot(direction, normal);
        float travel = std::max(0.0f, hit->distance - skinWidth / std::max(approach, 0.1f));
        pass.end += direction * travel;
        float gap = (hit->distance - travel) * approach;
        if (gap < skinWidth && normal.y >= capsule.walkableCos) pass.end += normal * (skinWidth - gap);
        remaining = direction * (length - travel);

        // Too steep to walk up: push back like a wall instead of lifting the capsule.
        glm::vec3 slideNormal = normal;
        glm::vec3 flatNormal = Flat(normal);
        if (normal.y > 0.0f && normal.y < capsule.walkableCos && ClipInto(remaining, normal).y > 0.0f &&
            glm::length(flatNormal) > 1e-6f)
            slideNormal = glm::normalize(flatNormal);
        remaining = ClipInto(remaining, slideNormal);
        // In a crease of two planes, slide along their common line; a third plane stops the move.
        for (int i = 0; i < planeCount; ++i) {
            if (glm::dot(remaining, planes[i]) >= -1e-6f) continue;
            glm::vec3 crease = glm::cross(planes[i], slideNormal);
            float creaseLength = glm::length(crease);
            remaining = creaseLength < 1e-6f ? glm::vec3(0.0f) : crease / creaseLength;
            remaining *= glm::dot(direction * (length - travel), remaining);
            if (planeCount == 2) remaining = glm::vec3(0.0f);
        }
        planes[planeCount < 2 ? planeCount++ : 1] = slideNormal;
        if (glm::dot(remaining, motion) <= 0.0f) break;
    }
    return pass;
}

glm::vec3 CharacterController::Depenetrate(const Capsule& capsule, glm::vec3 position) const {
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        std::optional<glm::vec3> push = world.Penetration(this, capsule.layerMask, capsule.shape, position);
        if (!push) break;
        float depth = glm::length(*push);
        if (depth < 1e-5f) break;
        position += *push * ((depth + 1e-3f) / depth);
    }
    return position;
}

bool CharacterController::WalkableBelow(const Capsule& capsule, glm::vec3 position) const {
    // Resting on the edge of a step touches the side face too; what lies under the centre decides.
    RaycastHit hit;
    float reach = capsule.shape.halfSegment + capsule.shape.radius + stepOffset + skinWidth;
    return PhysicsWorld::Get().Raycast(position, {0.0f, -1.0f, 0.0f}, hit, reach, capsule.layerMask, false, this) &&
           hit.normal.y >= capsule.walkableCos - 1e-4f;
}

bool CharacterController::ProbeGround(const Capsule& capsule, glm::vec3 position) const {
    glm::vec3 probe{0.0f, -(2.0f * skinWidth + 0.01f), 0.0f};
    std::optional<SweepHit> hit = PhysicsWorld::Get().SweepCapsule(this, capsule.layerMask, capsule.shape, position, probe);
    if (!hit) return false;
    return hit->point.y - (position.y - hit->distance) < -(capsule.shape.halfSegment + 0.01f * capsule.shape.radius);
}

}  // namespace Cubrix
