// Movers keep the mesh triangles around them between sweeps; any change to a mesh collider must
// reach the very next move.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"

namespace Cubrix::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Ways in which triangles that a mover has kept can stop matching the world.
enum class Change { MovedDown, Disabled, Destroyed, IgnoredLayer, RebuiltLower };

struct ChangeCase {
    const char* name;
    Change change;
    float landsAt;  // feet height it comes to rest at; below -5 means it falls through
};

class NearbyTrianglesTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    HeadlessRunner runner;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// Uses the grounded state from the last move to choose between a small push down and a growing
// fall. The slight drift along x totals 0.6 over the 120 frames of a test, so the mover stays well
// above the 8 by 8 floor.
float FallFor(CharacterController& mover, int frames) {
    float fall = 0.0f;
    for (int i = 0; i < frames; ++i) {
        fall = mover.isGrounded() ? -1.0f : fall + Physics::gravity.y * kFrame;
        mover.Move(glm::vec3(0.3f, fall, 0.0f) * kFrame);
    }
    return mover.transform().position().y;
}

TEST_P(NearbyTrianglesTest, MeshChangeReachesTheNextMove) {
    for (int layer = 0; layer < 31; ++layer) Physics::IgnoreLayerCollision(layer, 26);
    TriangleSoup soup;
    soup.AddFloor(4);
    MeshCollider& floor = AddMeshObject("Floor", soup);
    CharacterController& mover = AddMover({0.5f, 0.05f, 0.5f});
    // Settling first makes the mover gather the floor's triangles; without this there would be
    // nothing out of date for the change to expose.
    ASSERT_NEAR(FallFor(mover, 30), 0.0f, 0.03f);
    ASSERT_TRUE(mover.isGrounded());

    switch (GetParam().change) {
        case Change::MovedDown: floor.transform().SetPosition({0, -2, 0}); break;
        case Change::Disabled: floor.SetEnabled(false); break;
        case Change::Destroyed: Destroy(&floor.gameObject()); break;
        case Change::IgnoredLayer: floor.gameObject().SetLayer(26); break;
        case Change::RebuiltLower: {
            TriangleSoup lower;
            // The new box has its top at y = -3, so coming to rest at 0 or at -3 tells the old
            // mesh from the new.
            lower.AddBox({-4, -4, -4}, {4, -3, 4});
            floor.SetMesh(lower.vertices, lower.triangles);
            break;
        }
    }
    runner.Step(kFrame);
    float feet = FallFor(mover, 90);
    // The -10 in the cases only marks a fall without landing; the feet need to be below -5 after
    // 90 frames, not at that height.
    if (GetParam().landsAt < -5) EXPECT_LT(feet, -5.0f);
    else EXPECT_NEAR(feet, GetParam().landsAt, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Changes, NearbyTrianglesTest,
                         ::testing::Values(ChangeCase{"MovedDown", Change::MovedDown, -2},
                                           ChangeCase{"Disabled", Change::Disabled, -10},
                                           ChangeCase{"Destroyed", Change::Destroyed, -10},
                                           ChangeCase{"IgnoredLayer", Change::IgnoredLayer, -10},
                                           ChangeCase{"RebuiltLower", Change::RebuiltLower, -3}),
                         [](const auto& change) { return std::string(change.param.name); });

// Two movers far apart each keep their own surroundings; a wall added next to one stops it.
TEST(NearbyTrianglesMoversTest, MoversApartEachMeetTheirOwnMeshes) {
    HeadlessRunner runner;
    TriangleSoup soup;
    soup.AddFloor(30);
    AddMeshObject("Floor", soup);
    CharacterController& west = AddMover({-20.5f, 0.05f, 0.5f});
    CharacterController& east = AddMover({20.5f, 0.05f, 0.5f});
    // Both movers settle and gather their surroundings before the wall exists.
    for (int i = 0; i < 10; ++i) {
        west.Move({0, -0.02f, 0});
        east.Move({0, -0.02f, 0});
    }
    TriangleSoup wall;
    // The near face at x = 21 is 0.5 from the east mover's centre, which leaves it about 0.2 to
    // travel.
    wall.AddBox({21, 0, -2}, {22, 2, 2});
    AddMeshObject("Wall", wall);
    for (int i = 0; i < 30; ++i) {
        west.Move({0.05f, -0.02f, 0});
        east.Move({0.05f, -0.02f, 0});
    }
    // 30 moves of 0.05 add 1.5 to -20.5, so the west mover is not held up, while the same moves
    // would take the east one to 22 without the wall.
    EXPECT_NEAR(west.transform().position().x, -19.0f, 0.01f);
    EXPECT_LT(east.transform().position().x, 21.0f - east.radius + 1e-3f);
    EXPECT_TRUE(west.isGrounded());
    EXPECT_TRUE(east.isGrounded());
}

}  // namespace
}  // namespace Cubrix::test
