/*
 * Casts a capsule along a motion at a single triangle and checks when the two first meet, at which
 * point and with which normals. Fractions run from 0 to 1 along the motion, and -1 stands for no
 * contact. Hand-worked cases cover the known kinds of contact, and random moves are compared with
 * a slow reference. That reference is built in layers: point to segment, point to triangle,
 * capsule axis to triangle by a search along the axis, and finally a search along the motion for
 * the first touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/physics/CapsuleCast.h"

namespace Cubrix::test {
namespace {

struct Triangle {
    glm::vec3 a, b, c;
};

// Reference distances by plain search: slow, but with nothing in common with the cast's feature tests.
float PointSegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    // A capsule whose ends coincide is a sphere, and its axis has no length; without this the
    // division below would be 0 / 0.
    if (glm::dot(ab, ab) == 0) return glm::length(p - a);
    float s = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * s));
}

// Projects the point onto the triangle's plane and uses the height above it when the projection
// falls inside; otherwise the nearest point lies on one of the edges. The triangle must have area,
// since normalizing a zero cross product gives no usable normal.
float PointTriangleDistance(glm::vec3 p, const Triangle& t) {
    glm::vec3 n = glm::normalize(glm::cross(t.b - t.a, t.c - t.a));
    glm::vec3 onPlane = p - n * glm::dot(p - t.a, n);
    // The normal comes from the same winding as the edges, so the signs agree for either winding.
    // Points exactly on an edge count as inside.
    bool inside = glm::dot(glm::cross(t.b - t.a, onPlane - t.a), n) >= 0 &&
                  glm::dot(glm::cross(t.c - t.b, onPlane - t.b), n) >= 0 &&
                  glm::dot(glm::cross(t.a - t.c, onPlane - t.c), n) >= 0;
    if (inside) return std::abs(glm::dot(p - t.a, n));
    return std::min({PointSegmentDistance(p, t.a, t.b), PointSegmentDistance(p, t.b, t.c),
                     PointSegmentDistance(p, t.c, t.a)});
}

// Minimum of a convex function on [low, high].
template <class F>
float Minimum(F f, float low, float high, float& at) {
    // Each round drops the third of the range that cannot hold the minimum, which is valid only
    // for a convex function. After 80 rounds the range has shrunk by (2/3)^80, far below float
    // precision.
    for (int i = 0; i < 80; ++i) {
        float m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
        if (f(m1) < f(m2)) high = m2;
        else low = m1;
    }
    at = (low + high) / 2;
    return f(at);
}

// Distance to a triangle is convex along a straight line, so the search along the axis cannot
// settle in a false minimum. Where on the axis the minimum lies is not needed.
float SegmentTriangleDistance(glm::vec3 bottom, glm::vec3 top, const Triangle& t) {
    float at;
    return Minimum([&](float s) { return PointTriangleDistance(bottom + (top - bottom) * s, t); }, 0, 1, at);
}

struct Capsule {
    glm::vec3 bottom, top;
    float radius;
};

// The first fraction of `motion` at which the capsule comes within its radius of the triangle, or
// -1 when it never does. Distance over the move is convex, so the touching fractions form one interval.
float ReferenceFraction(const Capsule& capsule, glm::vec3 motion, const Triangle& t) {
    // Positive while the capsule is clear of the triangle, zero when it touches and negative when
    // it overlaps.
    auto gap = [&](float f) {
        return SegmentTriangleDistance(capsule.bottom + motion * f, capsule.top + motion * f, t) - capsule.radius;
    };
    float closestAt;
    if (Minimum(gap, 0, 1, closestAt) > 0) return -1;
    if (gap(0) <= 0) return 0;
    // The gap is positive at 0 and not positive at the closest point, so it crosses zero once
    // between them.
    float low = 0, high = closestAt;
    // Halves the range, keeping low clear of the triangle and high in contact. For kStanding moved
    // down by 1 onto kFloor the gap runs from 0.5 to -0.5, and high settles at 0.5.
    for (int i = 0; i < 60; ++i) (gap((low + high) / 2) > 0 ? low : high) = (low + high) / 2;
    return high;
}

// Wound so that its normal points up. The slanted edge from (-2, 0, 2) to (2, 0, -2) passes
// through the origin, so capsules at x = z = 0 come down right on the border of the face.
const Triangle kFloor{{-2, 0, -2}, {-2, 0, 2}, {2, 0, -2}};
const Capsule kStanding{{0, 1, 0}, {0, 2, 0}, 0.5f};  // bottom of the capsule at y = 0.5

// The normal is a unit vector pointing from the triangle towards the capsule; it is not read when
// the fraction is -1.
struct CastCase {
    const char* name;
    Capsule capsule;
    glm::vec3 motion;
    Triangle triangle;
    float fraction;  // -1: no contact
    glm::vec3 normal;
};

// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const CastCase& c, std::ostream* out) { *out << c.name; }

class CapsuleCastCaseTest : public ::testing::TestWithParam<CastCase> {};

TEST_P(CapsuleCastCaseTest, MeetsTheTriangleWhereExpected) {
    const CastCase& c = GetParam();
    CapsuleCast cast(c.capsule.bottom, c.capsule.top, c.capsule.radius, c.motion);
    std::optional<TriangleContact> contact = cast.Against(c.triangle.a, c.triangle.b, c.triangle.c);
    if (c.fraction < 0) {
        EXPECT_FALSE(contact) << "met at " << contact->fraction;
        return;
    }
    ASSERT_TRUE(contact);
    EXPECT_NEAR(contact->fraction, c.fraction, 1e-4f);
    EXPECT_NEAR(glm::length(contact->normal - c.normal), 0, 1e-3f);
    // The contact lies on the triangle, one radius from the capsule's axis where it stopped.
    EXPECT_NEAR(PointTriangleDistance(contact->point, c.triangle), 0, 1e-4f);
    // A capsule that starts in contact may already be sunk in, so its axis can be nearer than one
    // radius: in SunkAndPressing it is 0.2 away with a radius of 0.5.
    if (c.fraction == 0) return;
    glm::vec3 bottom = c.capsule.bottom + c.motion * contact->fraction;
    EXPECT_NEAR(PointSegmentDistance(contact->point, bottom, bottom + c.capsule.top - c.capsule.bottom),
                c.capsule.radius, 1e-3f);
    glm::vec3 face = glm::normalize(glm::cross(c.triangle.b - c.triangle.a, c.triangle.c - c.triangle.a));
    // The sign is left open because the triangle's winding may face away from the capsule, as in
    // LandsOnFaceFromBelow; the next check requires the side that faces it.
    EXPECT_NEAR(std::abs(glm::dot(contact->faceNormal, face)), 1, 1e-5f);
    EXPECT_GE(glm::dot(contact->faceNormal, contact->normal), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Features, CapsuleCastCaseTest,
    ::testing::Values(
        CastCase{"LandsOnFace", kStanding, {0, -1, 0}, kFloor, 0.5f, {0, 1, 0}},
        CastCase{"LandsOnFaceFromBelow", {{0, -3, 0}, {0, -2, 0}, 0.5f}, {0, 4, 0}, kFloor, 0.375f, {0, -1, 0}},
        CastCase{"SideMeetsWallFace", {{-1, 0, 0}, {-1, 3, 0}, 0.5f}, {2, 0, 0}, {{0, 1, -2}, {0, 1, 2}, {0, 3, -2}},
                 0.25f, {-1, 0, 0}},
        CastCase{"SideMeetsLedgeEdge", {{-2, 0, 0}, {-2, 2, 0}, 0.5f}, {3, 0, 0}, {{0, 1, -2}, {0, 1, 2}, {2, 1, -2}},
                 0.5f, {-1, 0, 0}},
        CastCase{"CapMeetsCorner", kStanding, {0, -1, 0}, {{0.3f, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 0.6f,
                 {-0.6f, 0.8f, 0}},
        CastCase{"CapMeetsEdge", kStanding, {0, -1, 0}, {{0.3f, 0, -2}, {0.3f, 0, 2}, {2, 0, 0}}, 0.6f,
                 {-0.6f, 0.8f, 0}},
        CastCase{"SideMeetsCorner", {{-2, 0, 0}, {-2, 2, 0}, 0.5f}, {3, 0, 0}, {{0, 1, 0}, {2, 1, -1}, {2, 1.5f, 1}},
                 0.5f, {-1, 0, 0}},
        CastCase{"MovingAway", kStanding, {0, 1, 0}, kFloor, -1, {}},
        CastCase{"PassesBeside", {{-3, 0.2f, 7}, {-3, 2, 7}, 0.3f}, {6, 0, 0}, kFloor, -1, {}},
        CastCase{"GlidesAlongAtRest", {{0, 0.5f, 0}, {0, 2, 0}, 0.5f}, {1, 0, 0}, kFloor, -1, {}},
        CastCase{"RestingAndPressing", {{0, 0.5f, 0}, {0, 2, 0}, 0.5f}, {1, -0.1f, 0}, kFloor, 0, {0, 1, 0}},
        CastCase{"SunkAndPressing", {{0, 0.2f, 0}, {0, 2, 0}, 0.5f}, {0, -0.1f, 0}, kFloor, 0, {0, 1, 0}},
        CastCase{"PiercedRisesOutTheTop", {{0, -0.5f, 0}, {0, 1.5f, 0}, 0.5f}, {0, -0.1f, 0}, kFloor, 0, {0, 1, 0}},
        CastCase{"StopsShortOfIt", kStanding, {0, -0.4f, 0}, kFloor, -1, {}},
        CastCase{"SphereOnly", {{0, 1, 0}, {0, 1, 0}, 0.5f}, {0, -1, 0}, kFloor, 0.5f, {0, 1, 0}}),
    [](const auto& cast) { return std::string(cast.param.name); });

TEST(CapsuleCastTest, IgnoresContactsLaterThanAskedFor) {
    CapsuleCast cast(kStanding.bottom, kStanding.top, kStanding.radius, {0, -1, 0});
    // The contact is at exactly 0.5, so the limit is exclusive: 0.5 finds nothing and 0.51 finds
    // it.
    EXPECT_FALSE(cast.Against(kFloor.a, kFloor.b, kFloor.c, 0.5f));
    EXPECT_TRUE(cast.Against(kFloor.a, kFloor.b, kFloor.c, 0.51f));
}

TEST(CapsuleCastTest, SkipsTrianglesWithoutArea) {
    CapsuleCast cast(kStanding.bottom, kStanding.top, kStanding.radius, {0, -1, 0});
    // The three corners lie on one line along x, straight under the capsule, where a triangle with
    // area would have been hit.
    EXPECT_FALSE(cast.Against({-1, 0, 0}, {0, 0, 0}, {1, 0, 0}));
}

// Any missed pairing of features (cap, straight side; face, edge, corner) lets a capsule tunnel,
// so random moves in every direction are checked against a plain search for the first contact.
TEST(CapsuleCastTest, AgreesWithPlainSearchOnRandomMoves) {
    // The fixed seed makes every run draw the same rounds, so a failing round number can be run
    // again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-2, 2), size(0.1f, 1.0f);
    int contacts = 0;
    for (int round = 0; round < 400; ++round) {
        Triangle t{{spread(random), spread(random), spread(random)},
                   {spread(random), spread(random), spread(random)},
                   {spread(random), spread(random), spread(random)}};
        // The cross product is twice the area, so slivers under 0.025 are left out; their normal
        // is too inexact for the reference.
        if (glm::length(glm::cross(t.b - t.a, t.c - t.a)) < 0.05f) continue;
        Capsule capsule;
        capsule.radius = size(random) * 0.5f;
        capsule.bottom = glm::vec3(spread(random), spread(random), spread(random)) * 2.0f;
        capsule.top = capsule.bottom + glm::vec3(0, size(random) * 2, 0);
        // Mostly towards the triangle, to meet it in all sorts of ways.
        glm::vec3 aim = (t.a + t.b + t.c) / 3.0f - capsule.bottom;
        // The factor of 1.1 to 2 carries the move past the triangle's centre rather than stopping
        // short, and the added spread turns many hits into near misses or edge contacts.
        glm::vec3 motion = aim * (1.0f + size(random)) + glm::vec3(spread(random), spread(random), spread(random));
        if (round % 3 == 0) motion.y = 0;  // level walks, parallel to upright walls

        float expected = ReferenceFraction(capsule, motion, t);
        std::optional<TriangleContact> contact =
            CapsuleCast(capsule.bottom, capsule.top, capsule.radius, motion).Against(t.a, t.b, t.c);
        auto gapAt = [&](float f) {
            return SegmentTriangleDistance(capsule.bottom + motion * f, capsule.top + motion * f, t) - capsule.radius;
        };
        float closestAt;
        float closest = Minimum(gapAt, 0, 1, closestAt);
        if (std::abs(closest) < 1e-3f || std::abs(gapAt(0)) < 1e-3f) continue;  // grazing: either answer holds
        SCOPED_TRACE("round " + std::to_string(round));
        if (expected < 0) {
            EXPECT_FALSE(contact) << "met at " << contact->fraction;
            continue;
        }
        if (expected == 0) {
            // Starting inside: met at once when heading in, which the plain search cannot tell.
            if (contact) {
                EXPECT_EQ(contact->fraction, 0);
            }
            continue;
        }
        ++contacts;
        ASSERT_TRUE(contact) << "expected contact at " << expected;
        // Compared as distances travelled, so the tolerance means the same for short and long
        // moves.
        EXPECT_NEAR(contact->fraction * glm::length(motion), expected * glm::length(motion), 1e-3f);
        glm::vec3 centre = capsule.bottom + motion * contact->fraction;
        EXPECT_NEAR(PointSegmentDistance(contact->point, centre, centre + capsule.top - capsule.bottom),
                    capsule.radius, 2e-3f);
        EXPECT_LT(glm::dot(contact->normal, motion), 0);
    }
    EXPECT_GT(contacts, 150);  // the draw must keep exercising contacts
}

}  // namespace
}  // namespace Cubrix::test
