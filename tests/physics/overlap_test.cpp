/*
 * Checks which colliders the sphere, box and capsule overlap queries report in one small scene.
 * SetUp places a floor, three boxes and a lying pole for each test. Every result passes through
 * Names, which sorts the object names, so the expectations do not depend on the order a query
 * returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PhysicsScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace Cubrix::test {
namespace {

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* collider : colliders) names.push_back(collider->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
}

struct OverlapTest : ::testing::Test {
    void SetUp() override {
        TriangleSoup soup;
        soup.AddFloor(4);
        AddMeshObject("Floor", soup);
        AddBox("Box", {0, 1, 0}, {1, 1, 1});
        AddBox("Layer5", {3, 1, 0}, {1, 1, 1}, 5);
        AddBox("Trigger", {-3, 1, 0}, {1, 1, 1}).isTrigger = true;
        GameObject& pole = GameObject::Create("Pole");
        pole.transform().SetPosition({0, 1, 3});
        pole.transform().SetLocalEulerAngles({0, 0, 90});  // lies along x
        pole.AddComponent<CapsuleCollider>().SetHeight(4);
    }
    HeadlessRunner runner;
};

TEST_F(OverlapTest, SphereBoxAndCapsuleQueries) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 0}, 0.2f)), V{"Box"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0.6f, 0}, 0.7f)), (V{"Box", "Floor"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 2.0f, 0}, 0.4f)), V{});
    EXPECT_EQ(Names(Physics::OverlapSphere({1.8f, 1, 3}, 0.4f)), V{"Pole"});  // the pole's end cap
    EXPECT_EQ(Names(Physics::OverlapSphere({3, 1, 0}, 0.2f, ~(1u << 5))), V{});
    EXPECT_EQ(Names(Physics::OverlapSphere({-3, 1, 0}, 0.2f)), V{});
    EXPECT_EQ(Names(Physics::OverlapSphere({-3, 1, 0}, 0.2f, ~0u, true)), V{"Trigger"});

    // A box turned 45 degrees reaches past the unturned box's corner distance.
    glm::quat turned = Transform::EulerToQuat({0, 45, 0});
    // Turned by 45 degrees, the half size 0.5 reaches 0.5 * sqrt(2) = 0.707 along x. From 1.3 the
    // corner gets to 0.593, short of the box face at 0.5; from 1.15 it gets to 0.443 and overlaps.
    // Unturned, it would stop at 0.65.
    EXPECT_EQ(Names(Physics::OverlapBox({1.3f, 1, 0}, {0.5f, 0.2f, 0.5f}, turned)), V{});
    EXPECT_EQ(Names(Physics::OverlapBox({1.15f, 1, 0}, {0.5f, 0.2f, 0.5f}, turned)), V{"Box"});
    EXPECT_EQ(Names(Physics::OverlapBox({0, 4, 0}, {5, 0.5f, 5}, glm::quat(1, 0, 0, 0))), V{});

    // The capsule runs past all three boxes at z = -1, and their near faces lie at z = -0.5.
    // Radius 0.6 reaches -0.4 and touches them; 0.4 ends at -0.6.
    EXPECT_EQ(Names(Physics::OverlapCapsule({-4, 1, -1}, {4, 1, -1}, 0.6f, ~0u, true)), (V{"Box", "Layer5", "Trigger"}));
    EXPECT_EQ(Names(Physics::OverlapCapsule({-4, 1, -1}, {4, 1, -1}, 0.4f, ~0u, true)), V{});
}

}  // namespace
}  // namespace Cubrix::test
