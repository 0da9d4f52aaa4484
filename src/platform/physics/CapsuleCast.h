#pragma once
// The exact sweep of a capsule against single triangles: the first moment of a straight move at
// which the capsule comes within its radius of a triangle. Movers run it on each mesh triangle near
// their path, which costs a fraction of a general time-of-impact search.

#include <optional>

#include <glm/glm.hpp>

namespace Cubrix {

struct TriangleContact {
    float fraction = 0.0f;          // of the motion travelled until contact
    glm::vec3 point{0.0f};          // on the triangle
    glm::vec3 normal{0.0f};         // unit, from the triangle towards the capsule
    glm::vec3 faceNormal{0.0f};     // unit normal of the triangle's plane, on the capsule's side
};

// How near a segment comes to a triangle, and the unit normal from the triangle towards it (for a
// segment that pierces the triangle, the face normal on the side of the segment's middle).
struct SegmentContact {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};
// Nothing for a triangle without area.
std::optional<SegmentContact> NearestOnTriangle(glm::vec3 bottom, glm::vec3 top, glm::vec3 a, glm::vec3 b, glm::vec3 c);

class CapsuleCast {
public:
    // Contacts this close together, as fractions of the motion, are met at the same moment.
    static constexpr float kSameMoment = 1e-6f;

    // A capsule whose cap centres are `bottom` and `top`, moving by `motion`.
    CapsuleCast(glm::vec3 bottom, glm::vec3 top, float radius, glm::vec3 motion);

    // Whether contact a comes before b. Contacts of one moment (a cube's edge touches two faces) are
    // told apart by what they are, never by the order they were found in: the most head-on contact,
    // then the face that lies most across it, then the lowest point.
    bool Earlier(const TriangleContact& a, const TriangleContact& b) const;

    // The contact with triangle (a, b, c) at a fraction below `before`, if any. A triangle the capsule
    // already touches counts at fraction 0 when the motion heads into it and not at all otherwise.
    std::optional<TriangleContact> Against(glm::vec3 a, glm::vec3 b, glm::vec3 c, float before = 1.0f) const;
    // The same for the axis-aligned box from low to high, as its twelve face triangles would answer:
    // an upright capsule that starts clear of the box meets it as a point meets the box stretched down
    // by the capsule's length and rounded by its radius; otherwise the faces are asked one by one.
    std::optional<TriangleContact> AgainstBox(glm::vec3 low, glm::vec3 high, float before = 1.0f) const;

private:
    std::optional<TriangleContact> AgainstFaces(glm::vec3 low, glm::vec3 high, float before) const;

    // Axis-aligned boxes, relative to the origin, that a feature must reach into to be met by one part
    // of the capsule: most triangles near the path are ruled out by them before any exact test.
    struct Box {
        glm::vec3 low, high;
        bool Touches(glm::vec3 otherLow, glm::vec3 otherHigh) const {
            return low.x <= otherHigh.x && low.y <= otherHigh.y && low.z <= otherHigh.z && otherLow.x <= high.x &&
                   otherLow.y <= high.y && otherLow.z <= high.z;
        }
    };

    glm::vec3 m_origin;  // the bottom cap centre; the work is done relative to it, for precision
    glm::vec3 m_axis;    // from the bottom cap centre to the top one
    glm::vec3 m_motion;
    float m_radius;
    Box m_start;    // the capsule where it starts, a touch wider
    Box m_caps[2];  // each cap along the whole motion
    Box m_side;     // the straight side along the whole motion
};

}  // namespace Cubrix
