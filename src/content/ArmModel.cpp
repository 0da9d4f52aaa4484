/*
 * Builds the first-person arm entirely in code: its mesh, its animation clips, the controller that
 * holds them and the template that joins them. The clips address the arm by the child name "Arm"
 * and start and end at ArmRestEuler, the same pose the template is given, so names and pose must
 * stay in step between the two. The offset from the camera is put on the root, because the clips
 * write the child's local position around zero. One controller is shared by the templates, while
 * the mesh is built anew for each.
 */
#include "content/ArmModel.h"

#include "content/BlockAtlas.h"
#include "content/BlockMeshBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Cubrix {
namespace {

// Where the arm sits in the camera's space (+z ahead), and the held item's size in the hand.
constexpr glm::vec3 ShoulderPosition{0.32f, -0.34f, 0.22f};
// Used both for the template's pose and for the clips' rest keys, so a change here moves them
// together.
constexpr glm::vec3 ArmRestEuler{-8.0f, -12.0f, 0.0f};
constexpr glm::vec3 InventoryPosition{0.0f, 0.1f, 0.52f};
constexpr float InventoryScale = 0.22f;

// The origin is at the shoulder end, so rotating the arm pivots it there. The sleeve runs from z 0
// to 0.3 and the slightly thinner hand from 0.3 to 0.46; the hand's back face is left out because
// it lies against the sleeve's end. InventoryPosition, at z 0.52, is just past the hand.
std::shared_ptr<Mesh> ArmMesh() {
    const BlockAtlas& atlas = BlockAtlas::Instance();
    BlockMeshBuilder b;
    b.AddBox({-0.06f, -0.06f, 0.0f}, {0.06f, 0.06f, 0.3f}, FaceTiles::All(atlas.TileIndex("sleeve")));
    b.AddBox({-0.055f, -0.055f, 0.3f}, {0.055f, 0.055f, 0.46f}, FaceTiles::All(atlas.TileIndex("skin")), FaceAll & ~FaceBack);
    return b.Build();
}

// One curve per Euler or position component, through (time, value) points with smooth ends.
AnimationCurve Through(std::initializer_list<std::pair<float, float>> points) {
    AnimationCurve curve;
    // Zero slopes on both sides of a key make the curve flat there, so the motion eases into and
    // out of the peak as well as the ends.
    for (const auto& [time, value] : points) curve.AddKey({time, value, 0.0f, 0.0f});
    return curve;
}

// "Arm" must match the name of the child object made in CreateTemplate, or the track has nothing
// to move.
AnimationTrack ArmTrack(TrackProperty property, AnimationCurve x, AnimationCurve y, AnimationCurve z) {
    return {"Arm", property, {std::move(x), std::move(y), std::move(z)}};
}

// A swing: the arm pitches down by `pitch` and turns in by `yaw` at `peak` seconds, pushing
// forward by `reach`, and is back at rest at `length`.
std::shared_ptr<AnimationClip> Swing(const char* name, float length, float peak, float pitch, float yaw, float reach,
                                     const char* event) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = true;
    const glm::vec3 r = ArmRestEuler;
    // The angles are offsets added to the rest pose. For "AddBlock", x goes from -8 to 20 degrees
    // at 0.12 s and back to -8 at 0.4 s, while y goes from -12 to -18 and back.
    clip->tracks.push_back(ArmTrack(TrackProperty::Rotation, Through({{0, r.x}, {peak, r.x + pitch}, {length, r.x}}),
                                    Through({{0, r.y}, {peak, r.y + yaw}, {length, r.y}}), Through({{0, r.z}, {length, r.z}})));
    clip->tracks.push_back(ArmTrack(TrackProperty::Position, Through({{0, 0}, {length, 0}}), Through({{0, 0}, {length, 0}}),
                                    Through({{0, 0}, {peak, reach}, {length, 0}})));
    // Placed at time 0 of a looping clip, the event comes once per pass. A null `event`, as
    // "Attack" passes, leaves the clip without one.
    if (event) clip->events.push_back({0.0f, event});
    return clip;
}

// A slow breathing bob at rest.
std::shared_ptr<AnimationClip> Idle() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "FPS_Idle";
    clip->loop = true;
    const glm::vec3 r = ArmRestEuler;
    // Keys of equal value keep writing the rest rotation, so an arm left in mid-swing is brought
    // back to rest.
    clip->tracks.push_back(ArmTrack(TrackProperty::Rotation, Through({{0, r.x}, {2, r.x}}), Through({{0, r.y}, {2, r.y}}),
                                    Through({{0, r.z}, {2, r.z}})));
    // Dips by 0.012 after one second and is back at two, which lets the loop join without a jump.
    clip->tracks.push_back(ArmTrack(TrackProperty::Position, Through({{0, 0}, {2, 0}}),
                                    Through({{0, 0}, {1, -0.012f}, {2, 0}}), Through({{0, 0}, {2, 0}})));
    return clip;
}

std::shared_ptr<const AnimatorController> MakeController() {
    auto controller = std::make_shared<AnimatorController>();
    // Layer 0 only holds the rig still; the swings live on the layer the player controller plays.
    controller->layers.push_back({"Base", {{"Rest", nullptr, 1.0f}}, "Rest", {}});
    // Pushed after "Base", so its index is 1; this must stay equal to ArmModel::SwingLayer. The
    // default state is given by name and has to match one of the states pushed below.
    AnimatorLayer swings{"Swings", {}, "FPS_Idle", {}};
    swings.states.push_back({"FPS_Idle", Idle(), 1.0f});
    swings.states.push_back({"AddBlock", Swing("AddBlock", ArmModel::AddSwingLength, 0.12f, 28.0f, -6.0f, 0.08f, "AddBlock"), 1.0f});
    swings.states.push_back(
        {"RemoveBlock", Swing("RemoveBlock", ArmModel::RemoveSwingLength, 0.1f, 40.0f, -14.0f, 0.1f, "RemoveBlock"), 1.0f});
    swings.states.push_back({"Attack", Swing("Attack", ArmModel::AttackSwingLength, 0.12f, 55.0f, -25.0f, 0.14f, nullptr), 1.0f});
    controller->layers.push_back(std::move(swings));
    return controller;
}

}  // namespace

// Built on the first call and kept for the run; later calls return the same controller, which is
// const because the arms share it.
std::shared_ptr<const AnimatorController> ArmModel::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = MakeController();
    return controller;
}

// Returns the root. The item slot is a child of the arm and not of the root, so a held item
// follows the swing.
GameObject& ArmModel::CreateTemplate(std::shared_ptr<Material> material) {
    GameObject& root = GameObject::CreateTemplate("FPS_Arms");
    root.transform().SetLocalPosition(ShoulderPosition);
    root.AddComponent<Animator>().controller = Controller();

    GameObject& arm = GameObject::CreateTemplate("Arm");
    arm.transform().SetParent(&root.transform(), false);
    arm.transform().SetLocalEulerAngles(ArmRestEuler);
    arm.AddComponent<MeshFilter>().mesh = ArmMesh();
    arm.AddComponent<MeshRenderer>().materials = {std::move(material)};

    GameObject& slot = GameObject::CreateTemplate("InventoryPoint");
    slot.transform().SetParent(&arm.transform(), false);
    slot.transform().SetLocalPosition(InventoryPosition);
    slot.transform().SetLocalScale(glm::vec3(InventoryScale));
    return root;
}

}  // namespace Cubrix
