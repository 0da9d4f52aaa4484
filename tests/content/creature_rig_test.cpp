/*
 * Checks the creature templates that CreatureRig builds, first their structure and then their
 * motion. The motion tests spawn one creature through LiveCreature, which owns a runner, steps it
 * and exposes the animator. A test drives the animator by trigger, integer or Play, runs a few
 * frames and compares the part rotations with the model's own Pose function or with the unrotated
 * rest pose. The last test looks at the fish curve alone and needs no scene.
 */
#include <gtest/gtest.h>

#include "content/CreatureModels.h"
#include "content/CreatureRig.h"
#include "platform/animation/Animator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Cubrix {
namespace {

constexpr float kFrame = 0.02f;

// Angle in degrees of the turn from one rotation to the other. The absolute value is needed
// because q and -q are the same rotation, and the cap at 1 keeps a rounded-up dot product from
// making acos return NaN. For a 10 degree turn the dot product is cos 5°, about 0.9962, so acos
// gives 5° and doubling restores 10.
float AngleBetween(glm::quat a, glm::quat b) { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))))); }

struct LiveCreature {
    HeadlessRunner runner;
    GameObject* creature = nullptr;
    Animator* animator = nullptr;
    const CreatureModel& model;

    // The name must be one that Find knows, since its result is dereferenced at once.
    explicit LiveCreature(const char* name) : model(*CreatureModels::Find(name)) {
        // The builder captures this and fills in creature and animator when the scene loads, so
        // both are null until LoadScene below.
        runner.RegisterScene(1, [this] {
            creature = &Instantiate(CreatureRig::CreateTemplate(model, nullptr), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
            animator = creature->GetComponent<Animator>();
        });
        runner.LoadScene(1);
        runner.Step(kFrame);
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    // Part names double as object names below "Model"; a part without such an object cannot be
    // looked up here.
    Transform& Part(const CreaturePart& part) const { return *creature->transform().Find("Model/" + part.name); }
    // How far the posed parts are from the model's moving pose at the state's current time.
    float WorstPoseError() const {
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        // normalizedTime counts finished loops in its whole part, so only the fraction is kept:
        // 2.25 in a state 0.8 s long means 0.2 s into the clip.
        const float time = std::fmod(info.normalizedTime, 1.0f) * info.length;
        float worst = 0.0f;
        for (const CreaturePart& part : model.parts)
            worst = std::max(worst, AngleBetween(Part(part).localRotation(), model.Pose(part, time, true)));
        return worst;
    }
    // Largest turn of a part away from no rotation. Heads are left out, so an idle state that
    // moves the head still counts as rest.
    float WorstRestError() const {
        float worst = 0.0f;
        for (const CreaturePart& part : model.parts)
            if (part.role != PartRole::Head) worst = std::max(worst, AngleBetween(Part(part).localRotation(), glm::quat(1, 0, 0, 0)));
        return worst;
    }
};

TEST(CreatureRig, TemplatesCarryModelCapsuleAndAnimator) {
    HeadlessRunner runner;
    runner.RegisterScene(1, [] {
        // The checks run inside the scene builder. A failed ASSERT leaves only this lambda, which
        // also skips the models still to come.
        for (const CreatureModel& model : CreatureModels::All()) {
            SCOPED_TRACE(model.name);
            GameObject& root = CreatureRig::CreateTemplate(model, nullptr);
            EXPECT_EQ(root.name(), model.name);
            ASSERT_NE(root.GetComponent<Animator>(), nullptr);
            EXPECT_NE(root.GetComponent<Animator>()->controller, nullptr);
            const CharacterController* capsule = root.GetComponent<CharacterController>();
            ASSERT_NE(capsule, nullptr);
            // Centre minus half the height is the capsule's bottom. It belongs one skin width
            // above -0.5, the underside of a voxel centred on the origin: a skin of 0.08 puts it
            // at -0.42.
            EXPECT_NEAR(capsule->center.y - capsule->height * 0.5f, -0.5f + capsule->skinWidth, 1e-5f) << "stands on the voxel floor";
            // The two round ends alone take up twice the radius.
            EXPECT_GE(capsule->height, 2.0f * capsule->radius);

            ASSERT_FALSE(root.transform().children().empty());
            Transform& body = *root.transform().children().front();
            EXPECT_EQ(body.gameObject().name(), "Model") << "sleeping hides the first child";
            ASSERT_EQ(body.children().size(), model.parts.size());
            for (Transform* part : body.children()) {
                EXPECT_NE(part->gameObject().GetComponent<MeshFilter>()->mesh, nullptr);
                EXPECT_NE(part->gameObject().GetComponent<MeshRenderer>(), nullptr);
            }
            // Creatures travel along -z: the head must lead.
            const Transform* head = body.Find(model.kind == CreatureKind::Fish ? "Eyes" : "Head");
            ASSERT_NE(head, nullptr);
            EXPECT_LT(head->position().z, 0.0f);
        }
    });
    runner.LoadScene(1);
}

TEST(CreatureRig, LandAnimalsWalkOnMoveAndRestInTheChosenIdleVariant) {
    LiveCreature cow("Cow");
    EXPECT_EQ(cow.State(), "Idle_0");
    // The state starts at variant 0, so beginning with 2 makes each pass ask for a different
    // variant than the one before; a stale index would show.
    for (int variant : {2, 1, 0}) {
        SCOPED_TRACE(variant);
        cow.animator->SetTrigger("TR_Move");
        cow.runner.RunFrames(6, kFrame);  // near the top of a leg swing
        ASSERT_EQ(cow.State(), "Move");
        EXPECT_LT(cow.WorstPoseError(), 0.5f);
        EXPECT_GT(cow.WorstRestError(), 5.0f) << "legs swing while walking";

        // The behaviour sets the trigger, then the variant, in one frame.
        cow.animator->SetTrigger("TR_Idle");
        cow.animator->SetInteger("Index_Idle", variant);
        // This single step must take in both the trigger and the index, and also bring the legs
        // straight, so a slow blend out of the walk would fail.
        cow.runner.Step(kFrame);
        EXPECT_EQ(cow.State(), "Idle_" + std::to_string(variant));
        EXPECT_LT(cow.WorstRestError(), 0.01f) << "legs stand straight at rest";
    }
}

TEST(CreatureRig, BirdsFlapInFlyAndFishSwayWhileSwimming) {
    {
        LiveCreature parrot("Parrot");
        EXPECT_EQ(parrot.State(), "Idle");
        // Play enters the state by name, without a trigger.
        parrot.animator->Play("Fly");
        parrot.runner.RunFrames(7, kFrame);
        EXPECT_EQ(parrot.State(), "Fly");
        EXPECT_LT(parrot.WorstPoseError(), 0.5f);
        EXPECT_GT(parrot.WorstRestError(), 5.0f);
        EXPECT_TRUE(parrot.animator->GetCurrentAnimatorStateInfo(0).loop);
    }
    // One runtime at a time: the parrot's has ended.
    LiveCreature fish("Clownfish");
    // No trigger is sent: the fish must be swimming by itself. With the constructor's step this
    // makes ten frames, 0.2 s.
    fish.runner.RunFrames(9, kFrame);
    EXPECT_EQ(fish.State(), "Swim");
    EXPECT_LT(fish.WorstPoseError(), 0.5f);
    EXPECT_GT(fish.WorstRestError(), 5.0f);
}

TEST(CreatureRig, FishWiggleLoopsSmoothly) {
    const AnimationCurve curve = CreatureRig::FishWiggleCurve();
    // The two ends must be exactly equal, or the tail would jump each time the loop wraps.
    EXPECT_EQ(curve.Evaluate(curve.startTime()), curve.Evaluate(curve.endTime()));
    EXPECT_NEAR(curve.Evaluate(0.5f), 10.0f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(1.5f), -10.0f, 1e-4f);
}

}  // namespace
}  // namespace Cubrix
