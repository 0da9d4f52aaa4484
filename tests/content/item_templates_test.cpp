/*
 * Checks the objects that blocks spawn: the banner board, the ladder trigger, burning dynamite and
 * its explosion. Tests of plain structure build a template inside a loading scene and inspect it
 * there. Tests of behaviour place an instance while the scene loads, keep a pointer to it and then
 * advance the runner frame by frame. Such a pointer is set by LoadScene, so it must not be read
 * earlier, and it is of use just while the runner lives.
 */
#include <gtest/gtest.h>

#include "content/ItemTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TextLabel3D.h"

namespace Cubrix {
namespace {

// Seconds per frame: 3 frames make 0.06 s and 25 make half a second.
constexpr float kFrame = 0.02f;

// Counts the ladder volumes its object is inside, the way the player's ladder counter does.
class LadderProbe : public Component {
public:
    // A running balance and not a flag, so a doubled enter shows as 2 and a lost exit as 1 after
    // leaving.
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
};

// Builds templates inside a loaded scene, as the game scene does.
template <class Check>
void InScene(Check check) {
    // The runner is local, so nothing the check builds may be used after this function returns. An
    // ASSERT inside the check leaves the check alone, not the test that called InScene.
    HeadlessRunner runner;
    runner.RegisterScene(1, [&] { check(runner); });
    runner.LoadScene(1);
}

TEST(ItemTemplates, BannerBoardTextSitsOnTheClothFacingTheRoom) {
    InScene([](HeadlessRunner&) {
        GameObject& board = ItemTemplates::CreateBannerBoard();
        ASSERT_FALSE(board.transform().children().empty());
        Transform& text = *board.transform().children().front();
        const TextLabel3D* label = text.gameObject().GetComponent<TextLabel3D>();
        ASSERT_NE(label, nullptr) << "the banner text goes on the board's first child";
        EXPECT_GT(label->outlineWidth, 0.0f);
        EXPECT_EQ(label->outlineColor.a, 1.0f);
        EXPECT_TRUE(label->text.empty());
        // Just in front of the cloth (z -0.4375, x and y within +-0.4375 / -0.5..0.375).
        const glm::vec3 p = text.position();
        // Leaves the text less than 0.0375 in front of the cloth: further back it would sink into
        // the cloth, further forward it would float.
        EXPECT_GT(p.z, -0.4375f);
        EXPECT_LT(p.z, -0.4f);
        EXPECT_LT(std::abs(p.x), 0.4375f);
        // A label is read from its -z side: that side must face +z, where the viewer stands.
        EXPECT_LT(text.forward().z, -0.99f);
        EXPECT_GT(text.up().y, 0.99f);
    });
}

TEST(ItemTemplates, LadderTriggerCoversTheClimbingSideOfItsVoxelOnly) {
    InScene([](HeadlessRunner&) {
        const BoxCollider* box = ItemTemplates::CreateLadderTrigger().GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        // Turns centre and size into the two corners. A box centred at z -0.25 with depth 0.5 runs
        // from -0.5 to 0 and would meet the z limits below.
        const glm::vec3 lo = box->center() - box->size() * 0.5f, hi = box->center() + box->size() * 0.5f;
        EXPECT_LE(lo.z, -0.4375f) << "reaches the rungs";
        EXPECT_GE(hi.z, 0.0f) << "reaches the middle of the voxel";
        // A voxel spans -0.5 to 0.5 on each axis, so a trigger inside these limits cannot catch a
        // player in the neighbouring voxel.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(lo[axis], -0.5f);
            EXPECT_LE(hi[axis], 0.5f);
        }
    });
}

TEST(ItemTemplates, APlayerWalkingUpToTheLadderEntersItsTrigger) {
    HeadlessRunner runner;
    CharacterController* player = nullptr;
    LadderProbe* probe = nullptr;
    runner.RegisterScene(1, [&] {
        Instantiate(ItemTemplates::CreateLadderTrigger(), glm::vec3(0.0f, 1.0f, 0.0f), glm::quat(1, 0, 0, 0));
        GameObject& body = GameObject::Create("Player");
        // With radius 0.4 the body's near side is at z 1.6, well clear of a trigger that ends at
        // 0.5 at the furthest.
        body.transform().SetPosition({0.0f, 1.0f, 2.0f});
        player = &body.AddComponent<CharacterController>();
        player->height = 1.8f;
        player->radius = 0.4f;
        probe = &body.AddComponent<LadderProbe>();
    });
    runner.LoadScene(1);
    runner.RunFrames(3, kFrame);
    EXPECT_EQ(probe->inside, 0);
    // The body now spans z -0.45 to 0.35 and so overlaps the climbing side.
    player->transform().SetPosition({0.0f, 1.0f, -0.05f});
    runner.RunFrames(3, kFrame);
    // Three frames were spent inside, yet the count must be 1: staying in the volume is not
    // another entry.
    EXPECT_EQ(probe->inside, 1);
    player->transform().SetPosition({0.0f, 1.0f, 2.0f});
    runner.RunFrames(3, kFrame);
    EXPECT_EQ(probe->inside, 0);
}

TEST(ItemTemplates, BurningDynamiteShowsTheCubeSwellsAndHisses) {
    HeadlessRunner runner;
    GameObject* dynamite = nullptr;
    runner.RegisterScene(1, [&] {
        dynamite = &Instantiate(ItemTemplates::CreateDynamiteBurning(nullptr), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    });
    runner.LoadScene(1);
    ASSERT_NE(dynamite->GetComponent<MeshFilter>()->mesh, nullptr);
    EXPECT_NE(dynamite->GetComponent<MeshRenderer>(), nullptr);
    const AudioSource* fuse = dynamite->GetComponent<AudioSource>();
    ASSERT_NE(fuse, nullptr);
    EXPECT_NE(fuse->clip, nullptr);
    EXPECT_TRUE(fuse->loop);
    float largest = 0.0f;
    // Keeps the largest scale seen in half a second, so the check does not depend on the frame in
    // which the swelling peaks.
    for (int i = 0; i < 25; ++i) {
        runner.Step(kFrame);
        largest = std::max(largest, dynamite->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.03f);
    // After that half second the fuse must still be burning.
    EXPECT_EQ(dynamite->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Burning");
}

TEST(ItemTemplates, ExplosionBurstsFireAndSmokeWithTheBlastSound) {
    HeadlessRunner runner;
    GameObject* blast = nullptr;
    runner.RegisterScene(1, [&] {
        blast = &Instantiate(ItemTemplates::CreateDynamiteExplosion(), glm::vec3(3.0f, 20.0f, 0.0f), glm::quat(1, 0, 0, 0));
    });
    runner.LoadScene(1);
    // The bursts are checked after one frame, so they have to start by themselves.
    runner.Step(kFrame);
    const std::vector<ParticleBurst*> bursts = blast->GetComponentsInChildren<ParticleBurst>();
    ASSERT_EQ(bursts.size(), 2u);
    for (const ParticleBurst* burst : bursts) EXPECT_TRUE(burst->isPlaying());
    const AudioSource* sound = blast->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->clip, nullptr);
    EXPECT_EQ(sound->clip->name(), "explosion");
    // The blast sounds once, unlike the fuse, whose clip loops.
    EXPECT_FALSE(sound->loop);
}

// An unknown name and an empty one both give null, so a caller has to test the result before using
// it.
TEST(ItemTemplates, UnknownItemNamesMakeNothing) {
    InScene([](HeadlessRunner&) {
        EXPECT_EQ(ItemTemplates::CreateSpawnedItem("NoSuchThing", nullptr), nullptr);
        EXPECT_EQ(ItemTemplates::CreateSpawnedItem("", nullptr), nullptr);
    });
}

}  // namespace
}  // namespace Cubrix
