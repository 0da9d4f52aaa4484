/*
 * Turns a CreatureModel into a template object with a capsule, an animator and one child object
 * per part. The motion clips are made by sampling the model's Pose over one second, and the
 * controller is chosen by the kind of creature. Clips find their parts by path, so the object
 * names set in CreateTemplate and the paths from PartPath have to agree.
 */
#include "content/CreatureRig.h"

#include <algorithm>
#include <string>

#include "content/CreatureModels.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Cubrix {
namespace {

// Every motion of the models repeats a whole number of times in one second.
constexpr float MotionLength = 1.0f;
constexpr int SamplesPerSecond = 60;
constexpr glm::vec3 ModelOffset{0.0f, -0.5f, 0.0f};

// The path starts at the root that carries the Animator, so it must match the "Model" child and
// the piece names made in CreateTemplate.
std::string PartPath(const CreaturePart& part) { return "Model/" + part.name; }

// Looks through the whole second, because every swing starts at rest and the first sample alone
// would say nothing. The w of a rotation is the cosine of half its angle, so 0.99999 counts turns
// under about half a degree as still.
bool Moves(const CreatureModel& model, const CreaturePart& part) {
    for (int i = 0; i < SamplesPerSecond; ++i)
        if (std::abs(model.Pose(part, static_cast<float>(i) / SamplesPerSecond, true).w) < 0.99999f) return true;
    return false;
}

// Each motion turns a part about one axis, so the Euler angles of the pose are that one turn.
glm::vec3 EulerDegrees(glm::quat pose) { return glm::degrees(glm::eulerAngles(pose)); }

// The part's moving pose sampled into curves, with slopes taken across neighbouring samples.
AnimationTrack MotionTrack(const CreatureModel& model, const CreaturePart& part) {
    constexpr int count = static_cast<int>(MotionLength * SamplesPerSecond);
    constexpr float step = 1.0f / SamplesPerSecond;
    std::vector<glm::vec3> values;
    // Takes 61 samples, from 0 up to and including 60, so the curve ends on the pose it began
    // with.
    for (int i = 0; i <= count; ++i) values.push_back(EulerDegrees(model.Pose(part, static_cast<float>(i) * step, true)));
    AnimationTrack track{PartPath(part), TrackProperty::Rotation, std::vector<AnimationCurve>(3)};
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i <= count; ++i) {
            // The loop joins the last sample to the first, so the ends share their neighbours.
            const float before = values[static_cast<size_t>(i == 0 ? count - 1 : i - 1)][axis];
            const float after = values[static_cast<size_t>(i == count ? 1 : i + 1)][axis];
            // The two neighbours are 1/30 s apart, which gives degrees per second. For LegA at
            // time 0 they are about -6.24 and 6.24, so the slope is about 374. Using it on both
            // sides of the key keeps the curve smooth, also across the loop.
            const float slope = (after - before) / (2.0f * step);
            track.curves[static_cast<size_t>(axis)].AddKey({static_cast<float>(i) * step, values[static_cast<size_t>(i)][axis], slope, slope});
        }
    return track;
}

AnimationTrack HeldTrack(const CreaturePart& part, glm::vec3 euler, float length) {
    return {PartPath(part), TrackProperty::Rotation,
            {AnimationCurve::Constant(0, length, euler.x), AnimationCurve::Constant(0, length, euler.y),
             AnimationCurve::Constant(0, length, euler.z)}};
}

std::shared_ptr<AnimationClip> MotionClip(const CreatureModel& model, const char* name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = true;
    // Parts that stay still get no track, such as a bird's head and beak or any body.
    for (const CreaturePart& part : model.parts)
        if (Moves(model, part)) clip->tracks.push_back(MotionTrack(model, part));
    return clip;
}

// Rest for every moving part, so leaving a motion puts the model straight. Variant 1 lowers the
// head to graze, variant 2 turns it to look around.
std::shared_ptr<AnimationClip> IdleClip(const CreatureModel& model, int variant) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Idle_" + std::to_string(variant);
    clip->loop = true;
    constexpr float length = 3.0f;
    for (const CreaturePart& part : model.parts) {
        if (!Moves(model, part)) continue;
        if (part.role != PartRole::Head || variant == 0) {
            clip->tracks.push_back(HeldTrack(part, glm::vec3(0.0f), length));
        } else if (variant == 1) {
            clip->tracks.push_back(HeldTrack(part, {35.0f, 0.0f, 0.0f}, length));
        } else {
            AnimationTrack look = HeldTrack(part, glm::vec3(0.0f), length);
            // Replaces the yaw curve alone: 25 degrees to one side at 0.75 s, 25 to the other at
            // 2.25 s and straight again at 3 s. The zero slopes ease each turn and let the loop
            // close without a jerk.
            look.curves[1] = AnimationCurve({{0, 0, 0, 0}, {0.75f, 25, 0, 0}, {2.25f, -25, 0, 0}, {length, 0, 0, 0}});
            clip->tracks.push_back(std::move(look));
        }
    }
    return clip;
}

AnimatorController LandController(const CreatureModel& model) {
    AnimatorController c;
    c.parameters = {{"TR_Move", ParameterType::Trigger, 0}, {"TR_Idle", ParameterType::Trigger, 0},
                    {"Index_Idle", ParameterType::Int, 0}};
    AnimatorLayer layer{"Base", {}, "Idle_0", {}};
    for (int v = 0; v < CreatureRig::IdleVariants; ++v) {
        layer.states.push_back({"Idle_" + std::to_string(v), IdleClip(model, v), 1.0f});
        // A rest variant needs both the trigger and a matching index, so Index_Idle must hold the
        // wanted value when TR_Idle is handled. An index outside 0 to 2 matches none of these
        // transitions.
        layer.transitions.push_back({"", "Idle_" + std::to_string(v),
                                     {{"TR_Idle", ConditionMode::If, 0}, {"Index_Idle", ConditionMode::Equals, v}}, {}});
    }
    layer.states.push_back({"Move", MotionClip(model, "Move"), 1.0f});
    layer.transitions.push_back({"", "Move", {{"TR_Move", ConditionMode::If, 0}}, {}});
    c.layers.push_back(std::move(layer));
    return c;
}

AnimatorController BirdController(const CreatureModel& model) {
    AnimatorController c;
    // With no parameters or transitions, nothing inside this controller leads from Idle to Fly;
    // the change has to be requested from outside by state name.
    c.layers.push_back({"Base", {{"Idle", IdleClip(model, 0), 1.0f}, {"Fly", MotionClip(model, "Fly"), 1.0f}}, "Idle", {}});
    return c;
}

AnimatorController FishController(const CreatureModel& model) {
    AnimatorController c;
    c.layers.push_back({"Base", {{"Swim", MotionClip(model, "Swim"), 1.0f}}, "Swim", {}});
    return c;
}

}  // namespace

// Makes a new controller with freshly sampled clips on every call, so callers should keep the
// result. The null at the end is reached just for a kind outside the enum.
std::shared_ptr<const AnimatorController> CreatureRig::Controller(const CreatureModel& model) {
    switch (model.kind) {
    case CreatureKind::Land: return std::make_shared<AnimatorController>(LandController(model));
    case CreatureKind::Bird: return std::make_shared<AnimatorController>(BirdController(model));
    case CreatureKind::Fish: return std::make_shared<AnimatorController>(FishController(model));
    }
    return nullptr;
}

namespace {

// A capsule around the resting model, standing on the voxel's floor when grounded.
void FitCapsule(CharacterController& capsule, const CreatureModel& model) {
    const Bounds bounds = model.Combined(glm::vec3(0.0f))->bounds();
    const glm::vec3 size = bounds.max - bounds.min;
    // Uses half of the narrower horizontal side within limits: the cow's 0.45 gives 0.225, while
    // the clownfish's 0.13 would give 0.065 and is raised to 0.1.
    capsule.radius = std::clamp(0.5f * std::min(size.x, size.z), 0.1f, 0.45f);
    // A capsule cannot be shorter than its two round ends, so a flat model gets slightly more than
    // twice the radius.
    capsule.height = std::max(size.y, 2.0f * capsule.radius + 0.01f);
    capsule.stepOffset = std::min(capsule.stepOffset, capsule.height * 0.5f);
    // Puts the capsule's bottom one skin width above the voxel floor at -0.5. For the cow's height
    // of 0.82 the centre is at -0.09 plus the skin width.
    capsule.center = {0.0f, ModelOffset.y + capsule.skinWidth + capsule.height * 0.5f, 0.0f};
}

}  // namespace

GameObject& CreatureRig::CreateTemplate(const CreatureModel& model, std::shared_ptr<Material> material) {
    GameObject& root = GameObject::CreateTemplate(model.name);
    FitCapsule(root.AddComponent<CharacterController>(), model);
    root.AddComponent<Animator>().controller = Controller(model);

    GameObject& body = GameObject::CreateTemplate("Model");
    body.transform().SetParent(&root.transform(), false);
    body.transform().SetLocalPosition(ModelOffset);
    body.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    for (const CreaturePart& part : model.parts) {
        GameObject& piece = GameObject::CreateTemplate(part.name);
        piece.transform().SetParent(&body.transform(), false);
        piece.transform().SetLocalPosition(part.pivot);
        // The mesh and the material are shared pointers, so every piece refers to the model's own
        // mesh and to the one material passed in.
        piece.AddComponent<MeshFilter>().mesh = part.mesh;
        piece.AddComponent<MeshRenderer>().materials = {material};
    }
    return root;
}

AnimationCurve CreatureRig::FishWiggleCurve() {
    // The first and last keys have the same value and slope, so the wiggle repeats without a jolt.
    return AnimationCurve({{0.0f, 0.0f, 20.0f, 20.0f}, {0.5f, 10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -20.0f, -20.0f},
                           {1.5f, -10.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 20.0f, 20.0f}});
}

}  // namespace Cubrix
