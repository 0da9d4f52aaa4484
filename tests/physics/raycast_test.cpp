/*
 * Checks ray queries against a fixed scene and against colliders whose objects move, change parent
 * or go away. The parameterized cases compare a hit's object, point, normal and distance for
 * various directions, masks and trigger settings. The ColliderFollowsObject tests send one fixed
 * ray along x after each change and read the collider's position from the distance. They do so
 * without a frame in between, except after Destroy, so a query itself has to see the latest
 * transforms. The last test covers how collision meshes are built from raw triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsScene.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace Cubrix::test {
namespace {

constexpr uint32_t kAll = ~0u;

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    uint32_t mask;
    bool triggers;
    const char* expectedObject;  // null: no hit
    glm::vec3 point;
    glm::vec3 normal;
    float distance;
};

class RaycastTest : public ::testing::TestWithParam<RayCase> {
protected:
    void SetUp() override {
        // Turns off collisions between layer 26 and layers 0 to 30. A raycast must go by its mask
        // alone, which the NoCollideBox case checks.
        for (int layer = 0; layer < 31; ++layer) Layers::IgnoreCollision(layer, 26);
        TriangleSoup floor;
        floor.AddFloor(4);
        AddMeshObject("Floor", floor);
        AddBox("Box", {0, 1, 3}, {1, 1, 1});
        AddBox("Layer5Box", {3, 1, 0}, {1, 1, 1}, 5);
        AddBox("NoCollideBox", {-3, 1, 0}, {1, 1, 1}, 26);
        AddBox("Trigger", {0, 1, -3}, {1, 1, 1}).isTrigger = true;
    }
    HeadlessRunner runner;
};

TEST_P(RaycastTest, FindsNearestHitOrNone) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    // The remaining expected values are placeholders in a case without a hit, so the test returns
    // before reading them.
    if (!c.expectedObject) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expectedObject);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hit.point[i], c.point[i], 1e-3f) << "point axis " << i;
        EXPECT_NEAR(hit.normal[i], c.normal[i], 1e-3f) << "normal axis " << i;
    }
}

// The ray from (0, 2, 0) along (1, -1, 0) meets the floor at (2, 0, 0), which is sqrt(2*2 + 2*2)
// away.
const float kDiagonal = 2.0f * std::sqrt(2.0f);

// Distances are in world units whatever the length of the direction: with (0, 0, 5) the box face
// at z = 2.5 is 2.5 away, not 0.5. The same face is missed with a maximum distance of 2. A zero
// direction must report no hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"DownOntoMesh", {0.5f, 5, 0.5f}, {0, -1, 0}, 100, kAll, false, "Floor", {0.5f, 0, 0.5f}, {0, 1, 0}, 5},
        RayCase{"DiagonalOntoMesh", {0, 2, 0}, {1, -1, 0}, 100, kAll, false, "Floor", {2, 0, 0}, {0, 1, 0}, kDiagonal},
        RayCase{"UpIntoMeshUnderside", {0.5f, -5, 0.5f}, {0, 1, 0}, 100, kAll, false, "Floor", {0.5f, -1, 0.5f},
                {0, -1, 0}, 4},
        RayCase{"UnnormalisedDirection", {0, 1, 0}, {0, 0, 5}, 100, kAll, false, "Box", {0, 1, 2.5f}, {0, 0, -1}, 2.5f},
        RayCase{"ShortOfTheBox", {0, 1, 0}, {0, 0, 1}, 2, kAll, false, nullptr, {}, {}, 0},
        RayCase{"MaskWithoutFloorLayer", {0.5f, 5, 0.5f}, {0, -1, 0}, 100, 1u << 5, false, nullptr, {}, {}, 0},
        RayCase{"MaskWithLayer5", {0, 1, 0}, {1, 0, 0}, 100, 1u << 5, false, "Layer5Box", {2.5f, 1, 0}, {-1, 0, 0}, 2.5f},
        RayCase{"MaskWithoutLayer5", {0, 1, 0}, {1, 0, 0}, 100, ~(1u << 5), false, nullptr, {}, {}, 0},
        RayCase{"IgnoredLayerStillHitWhenInMask", {0, 1, 0}, {-1, 0, 0}, 100, 1u << 26, false, "NoCollideBox",
                {-2.5f, 1, 0}, {1, 0, 0}, 2.5f},
        RayCase{"TriggerSkippedByDefault", {0, 1, 0}, {0, 0, -1}, 100, kAll, false, nullptr, {}, {}, 0},
        RayCase{"TriggerHitWhenAsked", {0, 1, 0}, {0, 0, -1}, 100, kAll, true, "Trigger", {0, 1, -2.5f}, {0, 0, 1}, 2.5f},
        RayCase{"ZeroDirection", {0, 1, 0}, {0, 0, 0}, 100, kAll, false, nullptr, {}, {}, 0}),
    [](const auto& rayCase) { return std::string(rayCase.param.name); });

struct ColliderFollowsObject : ::testing::Test {
    HeadlessRunner runner;
    // The ray starts at x = -10, so the result is the x of the nearest face plus 10: a unit box at
    // the origin gives 9.5. No real distance is negative, which leaves -1 free to mean a miss.
    static float DistanceAlongX() {
        RaycastHit hit;
        return Physics::Raycast({-10, 0, 0}, {1, 0, 0}, hit, 100) ? hit.distance : -1.0f;
    }
};

TEST_F(ColliderFollowsObject, MovesScalesAndLeavesWithItsObject) {
    BoxCollider& box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(DistanceAlongX(), 9.5f, 1e-3f);
    box.transform().SetPosition({2, 0, 0});
    EXPECT_NEAR(DistanceAlongX(), 11.5f, 1e-3f);
    // Scaled by 4, the box reaches 2 to each side of x = 2, so its face is at 0 and the distance
    // is 10.
    box.transform().SetLocalScale({4, 1, 1});
    EXPECT_NEAR(DistanceAlongX(), 10.0f, 1e-3f);
    // The centre moves by 0.25 * 4 = 1 in the world, and the distance grows from 10 to 11.
    box.SetCenter({0.25f, 0, 0});  // local units: scaled by 4
    EXPECT_NEAR(DistanceAlongX(), 11.0f, 1e-3f);

    box.SetEnabled(false);
    EXPECT_FLOAT_EQ(DistanceAlongX(), -1.0f);
    box.SetEnabled(true);
    EXPECT_NEAR(DistanceAlongX(), 11.0f, 1e-3f);
    box.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(DistanceAlongX(), -1.0f);
    box.gameObject().SetActive(true);
    Destroy(&box.gameObject());
    // Destroy takes effect with the step, so the ray is sent after it.
    runner.Step();
    EXPECT_FLOAT_EQ(DistanceAlongX(), -1.0f);
}

TEST_F(ColliderFollowsObject, ChildFollowsParentAndTemplatesStayOut) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<SphereCollider>();
    parent.transform().SetPosition({3, 0, 0});
    EXPECT_NEAR(DistanceAlongX(), 12.5f, 1e-3f);
    // Takes the child's collider away too, so the miss below depends on the template alone.
    Destroy(&parent);
    runner.Step();

    GameObject& prefab = GameObject::CreateTemplate("Coin");
    prefab.AddComponent<BoxCollider>();
    EXPECT_FLOAT_EQ(DistanceAlongX(), -1.0f);
    // Only the copy takes part in queries: centred at x = 1, its face is at 0.5.
    Instantiate(prefab, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(DistanceAlongX(), 10.5f, 1e-3f);
}

TEST_F(ColliderFollowsObject, MeshFollowsEveryAncestorAndAnOrderOfMoves) {
    TriangleSoup soup;
    soup.AddBox({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    MeshCollider& mesh = AddMeshObject("Mesh", soup);
    GameObject& parent = GameObject::Create("Parent");
    GameObject& grandparent = GameObject::Create("Grandparent");
    mesh.transform().SetParent(&parent.transform(), false);
    parent.transform().SetParent(&grandparent.transform(), false);
    EXPECT_NEAR(DistanceAlongX(), 9.5f, 1e-3f);
    grandparent.transform().SetPosition({2, 0, 0});
    EXPECT_NEAR(DistanceAlongX(), 11.5f, 1e-3f);
    // Two moves between queries, the inner one first.
    mesh.transform().SetLocalPosition({1, 0, 0});
    parent.transform().SetLocalPosition({-4, 0, 0});
    // The offsets add up to 2 - 4 + 1 = -1, which puts the face at -1.5. A sync that missed either
    // move would give another distance.
    EXPECT_NEAR(DistanceAlongX(), 8.5f, 1e-3f);
    // Without the second argument the mesh keeps its place in the world, so the distance stays
    // 8.5, and the old grandparent no longer moves it.
    mesh.transform().SetParent(nullptr);
    grandparent.transform().SetPosition({30, 0, 0});
    EXPECT_NEAR(DistanceAlongX(), 8.5f, 1e-3f);
}

// A sync passes over subtrees that hold no collider; a collider handed to a new parent, deep in
// another tree, counts there and no longer under the old one.
TEST_F(ColliderFollowsObject, AColliderHandedToAnotherParentFollowsOnlyTheNewOne) {
    GameObject& oldParent = GameObject::Create("OldParent");
    GameObject& newRoot = GameObject::Create("NewRoot");
    GameObject& newParent = GameObject::Create("NewParent");
    newParent.transform().SetParent(&newRoot.transform(), false);
    GameObject& box = GameObject::Create("Box");
    box.transform().SetParent(&oldParent.transform(), false);
    box.AddComponent<BoxCollider>();
    EXPECT_NEAR(DistanceAlongX(), 9.5f, 1e-3f);

    box.transform().SetParent(&newParent.transform(), false);
    // Were the box still counted under its old parent, the distance would become 14.5.
    oldParent.transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(DistanceAlongX(), 9.5f, 1e-3f);
    newRoot.transform().SetPosition({3, 0, 0});
    EXPECT_NEAR(DistanceAlongX(), 12.5f, 1e-3f);
    // The box must survive the end of its former parent and still follow the new root afterwards.
    Destroy(&oldParent);
    runner.Step();
    newRoot.transform().SetPosition({1, 0, 0});
    EXPECT_NEAR(DistanceAlongX(), 10.5f, 1e-3f);
}

TEST_F(ColliderFollowsObject, SwappedMeshTakesEffectAndNullClears) {
    TriangleSoup near, far;
    near.AddBox({-1, -1, -1}, {1, 1, 1});
    far.AddBox({4, -1, -1}, {5, 1, 1});
    MeshCollider& collider = AddMeshObject("Mesh", near);
    EXPECT_NEAR(DistanceAlongX(), 9.0f, 1e-3f);
    // The new mesh replaces the old one entirely: the nearest face goes from -1 to 4. Had the old
    // triangles stayed, the ray would still stop at 9.
    collider.SetMesh(BuildCollisionMesh(far.vertices, far.triangles));
    EXPECT_NEAR(DistanceAlongX(), 14.0f, 1e-3f);
    collider.SetMesh(nullptr);
    EXPECT_FLOAT_EQ(DistanceAlongX(), -1.0f);
}

TEST(CollisionMeshBuild, DropsUnusableTriangles) {
    // Index 3 is a vertex that is not a number, and index 9 lies past the end. When no usable
    // triangle is left, the builder returns null and not an empty mesh.
    std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {NAN, 0, 0}};
    EXPECT_EQ(BuildCollisionMesh(vertices, {}), nullptr);
    EXPECT_EQ(BuildCollisionMesh(vertices, {0, 1, 9}), nullptr);
    EXPECT_EQ(BuildCollisionMesh(vertices, {0, 1, 3}), nullptr);
    // Of these eight indices, 0, 1, 2 form the one triangle kept, 0, 1, 9 is dropped for its
    // range, and the trailing 2, 1 is too short to make a triangle.
    auto mesh = BuildCollisionMesh(vertices, {0, 1, 2, 0, 1, 9, 2, 1});
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(TriangleCount(*mesh), 1u);
}

}  // namespace
}  // namespace Cubrix::test
