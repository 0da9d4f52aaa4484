/*
 * Moves a player-sized CharacterController over small box meshes and checks where it ends up,
 * whether it is grounded and which collision flags it reports. Most tests go through Walker, which
 * chooses a fall speed from the grounded state left by the previous move and then calls Move; the
 * others call Move directly with chosen distances. A mover therefore needs a few frames to settle
 * before its grounded state means anything. Expected positions follow from speed times time and
 * from the sizes set in AddMover: radius 0.3, skin width 0.02 and step offset 0.5.
 */
#include <gtest/gtest.h>

#include <thread>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"

namespace Cubrix::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Feet above the ground by no more than the skin width: neither sunk in nor floating.
::testing::AssertionResult StandsOn(const CharacterController& mover, float groundY) {
    float gap = FeetY(mover) - groundY;
    // With a skin width of 0.02, gaps between -0.001 and 0.021 pass.
    if (gap > -1e-3f && gap < mover.skinWidth + 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "feet " << gap << " above the ground";
}

// Walks a mover the way the player does: horizontal speed, gravity while airborne, a small push
// down while grounded.
struct Walker {
    CharacterController& mover;
    float fallSpeed = 0.0f;
    int flags = None;

    void Frame(glm::vec3 walkVelocity) {
        // Grounded movers still get -1, about 0.017 down per frame, so that the next move presses
        // on the floor and finds it again; with no downward motion there would be nothing to
        // report as ground. In the air the speed builds up frame by frame.
        fallSpeed = mover.isGrounded() ? -1.0f : fallSpeed + Physics::gravity.y * kFrame;
        flags = mover.Move((walkVelocity + glm::vec3(0, fallSpeed, 0)) * kFrame);
    }
};

// The runner lives as long as the test. The floor pointer does not own its collider and stays null
// in tests that build their own ground.
struct MoverTest : ::testing::Test {
    void AddFloor(int half = 6) {
        TriangleSoup soup;
        soup.AddFloor(half);
        floor = &AddMeshObject("Floor", soup);
    }
    HeadlessRunner runner;
    MeshCollider* floor = nullptr;
};

TEST_F(MoverTest, StaysGroundedWalkingOnFlatMesh) {
    AddFloor();
    CharacterController& mover = AddMover({0.5f, 1.0f, 0.5f});
    Walker walker{mover};
    // One second without walking, to fall the 1 unit and come to rest.
    for (int i = 0; i < 60; ++i) walker.Frame({});
    ASSERT_TRUE(mover.isGrounded());
    EXPECT_TRUE(StandsOn(mover, 0));
    for (int i = 0; i < 120; ++i) {
        walker.Frame({2.0f, 0, 0.5f});
        ASSERT_TRUE(mover.isGrounded()) << "frame " << i;
        ASSERT_TRUE(StandsOn(mover, 0)) << "frame " << i;
    }
    // 120 frames at 2 units per second add 4 to the starting 0.5; snagging on the seams between
    // floor voxels would leave it short.
    EXPECT_NEAR(mover.transform().position().x, 4.5f, 0.05f);
}

struct StepCase {
    float height;
    bool climbs;
};

class MoverStepTest : public MoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverStepTest, ClimbsOnlyStepsBelowTheStepOffset) {
    TriangleSoup soup;
    soup.AddFloor(6);
    // The step fills everything from x = 1 onwards across the full width, so there is no way round
    // it.
    soup.AddBox({1, 0, -6}, {6, GetParam().height, 6});
    AddMeshObject("Ground", soup);
    CharacterController& mover = AddMover({0.0f, 0.05f, 0.5f});
    Walker walker{mover};
    for (int i = 0; i < 10; ++i) walker.Frame({});
    // Asks for 3 units along x, enough to stand well up on the step when it can be climbed.
    for (int i = 0; i < 60; ++i) walker.Frame({3.0f, 0, 0});
    for (int i = 0; i < 10; ++i) walker.Frame({});
    glm::vec3 at = mover.transform().position();
    EXPECT_TRUE(mover.isGrounded());
    if (GetParam().climbs) {
        EXPECT_GT(at.x, 2.5f);
        EXPECT_TRUE(StandsOn(mover, GetParam().height));
    } else {
        // A blocked mover's centre stays one radius before the face, below 0.7.
        EXPECT_LT(at.x, 1.0f - mover.radius);
        EXPECT_TRUE(StandsOn(mover, 0));
    }
}

// The heights lie on both sides of the step offset of 0.5, with 0.45 and 0.6 close to it.
INSTANTIATE_TEST_SUITE_P(Heights, MoverStepTest,
                         ::testing::Values(StepCase{0.25f, true}, StepCase{0.45f, true}, StepCase{0.6f, false},
                                           StepCase{1.0f, false}));

TEST_F(MoverTest, SlidesAlongAWall) {
    TriangleSoup soup;
    soup.AddFloor(8);
    soup.AddBox({1, 0, -8}, {2, 3, 8});
    AddMeshObject("Ground", soup);
    CharacterController& mover = AddMover({0.0f, 0.05f, 0.0f});
    Walker walker{mover};
    int sawSides = 0;
    for (int i = 0; i < 120; ++i) {
        walker.Frame(glm::normalize(glm::vec3(1, 0, 1)) * 3.0f);
        // Flags are replaced on every move, so they are gathered here to show contact in any
        // frame.
        sawSides |= walker.flags & Sides;
    }
    glm::vec3 at = mover.transform().position();
    EXPECT_LT(at.x, 1.0f - mover.radius + 1e-3f);
    // The lower bound shows that the mover stayed against the wall, within 0.05 of touching it,
    // instead of being pushed back.
    EXPECT_GT(at.x, 1.0f - mover.radius - 0.05f);
    EXPECT_GT(at.z, 3.5f);  // most of the 4.2 units along z that the walk asked for
    EXPECT_TRUE(sawSides);
    EXPECT_TRUE(mover.isGrounded());
}

struct TunnelCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 motionPerMove;
    int moves;
    bool wallIsFloor;  // the one-voxel slab lies flat under the mover instead of standing across its way
};

class MoverTunnelTest : public MoverTest, public ::testing::WithParamInterface<TunnelCase> {};

// Motion comes only from the case; no gravity is added. For the upright slab the feet start at
// -0.9, which puts the capsule's middle at y = 0, and there is no floor that could add contacts of
// its own.
TEST_P(MoverTunnelTest, CannotPassThroughOneVoxel) {
    const TunnelCase& c = GetParam();
    TriangleSoup soup;
    if (c.wallIsFloor) soup.AddBox({-4, -1, -4}, {4, 0, 4});
    else soup.AddBox({1, -4, -4}, {2, 4, 4});
    AddMeshObject("Slab", soup);
    CharacterController& mover = AddMover(c.start);
    for (int i = 0; i < c.moves; ++i) {
        runner.Step(kFrame);
        mover.Move(c.motionPerMove);
    }
    glm::vec3 at = mover.transform().position();
    if (c.wallIsFloor) {
        EXPECT_GT(at.y, -1e-3f);
        EXPECT_TRUE(mover.isGrounded());
    } else {
        EXPECT_LT(at.x, 1.0f - mover.radius + 1e-3f);
        // The last move still pushes into the wall, so it has to report the side contact itself.
        EXPECT_TRUE(mover.collisionFlags() & Sides);
    }
}

// Unblocked, every case would end beyond the slab: walking covers 5 units, sprinting 9, the long
// move goes from -3 to 37, and the falls drop 50 from a height of 20 and 100 from 30.
INSTANTIATE_TEST_SUITE_P(
    Speeds, MoverTunnelTest,
    ::testing::Values(TunnelCase{"Walking", {0, -0.9f, 0}, {5.0f * kFrame, 0, 0}, 60, false},
                      TunnelCase{"Sprinting", {0, -0.9f, 0}, {0.9f, 0, 0}, 10, false},
                      TunnelCase{"OneLongMove", {-3, -0.9f, 0}, {40.0f, 0, 0}, 1, false},
                      TunnelCase{"Falling", {0, 20, 0}, {0, -50.0f * kFrame, 0}, 60, true},
                      TunnelCase{"FallingInOneMove", {0, 30, 0}, {0, -100.0f, 0}, 1, true}),
    [](const auto& tunnel) { return std::string(tunnel.param.name); });

TEST_F(MoverTest, StandsOnMeshRebuiltUnderIt) {
    AddFloor();
    CharacterController& mover = AddMover({0.5f, 0.5f, 0.5f});
    Walker walker{mover};
    for (int i = 0; i < 30; ++i) walker.Frame({});
    ASSERT_TRUE(mover.isGrounded());
    for (int i = 0; i < 60; ++i) {
        // Built on a worker as the chunk meshing does, swapped in on this thread.
        std::shared_ptr<CollisionMesh> rebuilt;
        std::thread worker([&] {
            TriangleSoup soup;
            soup.AddFloor(6);
            // The mover walks only from x = 0.5 to about 1 at z = 0.5, so this block changes the
            // mesh without being in its way.
            soup.AddBox({3, 0, 3}, {4, 1, 4});  // a block placed elsewhere
            rebuilt = BuildCollisionMesh(soup.vertices, soup.triangles);
        });
        // Joining first guarantees that the worker's write to rebuilt is finished and visible
        // here.
        worker.join();
        // The collider is briefly without a mesh, but no move falls between the two calls, so the
        // mover must not lose its ground.
        floor->SetMesh(nullptr);
        floor->SetMesh(rebuilt);
        walker.Frame({0.5f, 0, 0});
        ASSERT_TRUE(mover.isGrounded()) << "frame " << i;
        ASSERT_TRUE(StandsOn(mover, 0)) << "frame " << i;
    }
}

TEST_F(MoverTest, IgnoredLayerNeitherBlocksNorSupportsButRaysHitIt) {
    // Covers layers 0 to 30, so layer 26 is also ignored against itself.
    for (int layer = 0; layer < 31; ++layer) Physics::IgnoreLayerCollision(layer, 26);
    AddFloor();
    AddBox("NoCollideWall", {2.5f, 1, 0.5f}, {1, 2, 1}, 26);
    AddBox("NoCollidePlatform", {-2.5f, 0.5f, 0.5f}, {3, 1, 3}, 26);
    CharacterController& mover = AddMover({0.5f, 0.05f, 0.5f});
    Walker walker{mover};
    // Asks for 6 units along x, straight through the wall between x = 2 and 3; if it blocked, the
    // mover would stop near 1.7.
    for (int i = 0; i < 90; ++i) walker.Frame({4.0f, 0, 0});
    EXPECT_GT(mover.transform().position().x, 5.0f);
    EXPECT_FALSE(walker.flags & Sides);

    // Dropped onto the no-collide platform, it falls through to the floor.
    mover.transform().SetPosition({-2.5f, 3.0f, 0.5f});
    for (int i = 0; i < 90; ++i) walker.Frame({});
    EXPECT_TRUE(StandsOn(mover, 0));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 1, 0.5f}, {1, 0, 0}, hit, 10, 1u << 26));
    EXPECT_EQ(hit.collider->gameObject().name(), "NoCollideWall");
    // This mask leaves out layers 0 and 26, the only ones in use here, so the same ray must find
    // nothing.
    EXPECT_FALSE(Physics::Raycast({0.5f, 1, 0.5f}, {1, 0, 0}, hit, 10, ~(1u << 26) & ~1u));
}

TEST_F(MoverTest, DisabledMoverStaysAndOthersPassWhenCollisionsAreOff) {
    AddFloor();
    CharacterController& mover = AddMover({0.5f, 0.05f, 0.5f});
    mover.SetEnabled(false);
    EXPECT_EQ(mover.Move({1, 0, 0}), None);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 0.5f);
    mover.SetEnabled(true);

    CharacterController& other = AddMover({-2.0f, 0.05f, 0.5f});
    other.Move({0, -0.01f, 0});
    // A free move would end at x = 0, but two radii of 0.3 keep the centres 0.6 apart, so it has
    // to stop before -0.1.
    other.Move({2.0f, 0, 0});
    EXPECT_LT(other.transform().position().x, 0.5f - 2 * mover.radius + 1e-3f);
    mover.detectCollisions = false;
    // The same push now carries it through the first mover to about 1.9.
    other.Move({2.0f, 0, 0});
    EXPECT_GT(other.transform().position().x, 1.5f);
}

TEST_F(MoverTest, FollowsTransformBothWaysAndReportsVelocity) {
    AddFloor();
    CharacterController& mover = AddMover({0.5f, 0.05f, 0.5f});
    mover.transform().SetPosition({2.5f, 0.05f, 0.5f});
    // The position was set from outside the controller; after this step the move has to start from
    // 2.5 and not from the old place.
    runner.Step(kFrame);
    mover.Move({0.1f, 0, 0});
    EXPECT_NEAR(mover.transform().position().x, 2.6f, 1e-4f);
    // 0.1 units in a sixtieth of a second is 6 units per second.
    EXPECT_NEAR(mover.velocity().x, 0.1f / kFrame, 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0.5f}, {1, 0, 0}, hit, 20));
    EXPECT_EQ(hit.collider, &mover);
    // The ray runs at mid-height through the capsule's axis, so it meets the straight side one
    // radius before the centre, at 2.3.
    EXPECT_NEAR(hit.point.x, 2.6f - mover.radius, 1e-3f);
}

}  // namespace
}  // namespace Cubrix::test
