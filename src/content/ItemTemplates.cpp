/*
 * Assembles the object trees of spawned things in code, as templates. CreateSpawnedItem picks a
 * builder by name and passes the caller's material to the dynamite or creature builder; the blast
 * is reached through its own method instead. AddSound and AddBurst set up the sound and particle
 * parts, while the swelling clip and the cube mesh serve the burning dynamite alone. The builders
 * here cache nothing, so a repeated call makes another template.
 */
#include "content/ItemTemplates.h"

#include "content/BlockAtlas.h"
#include "content/BlockMeshBuilder.h"
#include "content/CreatureModels.h"
#include "content/CreatureRig.h"
#include "content/GeneratedAssets.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TextLabel3D.h"

namespace Cubrix {
namespace {

// The banner cloth hangs against the voxel's -z wall, from y -0.5 to 0.375, facing +z.
constexpr glm::vec3 BannerTextPosition{0.0f, -0.06f, -0.43f};
// Lines of up to 15 characters fit across the 0.875-wide cloth.
constexpr float BannerCharacterSize = 0.03f;

// The lit cube swells and shrinks twice a second.
std::shared_ptr<AnimatorController> Swelling() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Burning";
    clip->loop = true;
    // The first and last keys share the value 1.0, so the loop joins without a jump. At 0.25 s the
    // scale of 1.06 takes the cube's half side from 0.5 to 0.53, just 0.03 past its voxel.
    const AnimationCurve swell({{0.0f, 1.0f, 0.0f, 0.0f}, {0.25f, 1.06f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});
    clip->tracks.push_back({"", TrackProperty::Scale, {swell, swell, swell}});
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({"Base", {{"Burning", clip, 1.0f}}, "Burning", {}});
    return controller;
}

std::shared_ptr<Mesh> DynamiteMesh() {
    const BlockAtlas& atlas = BlockAtlas::Instance();
    const int top = atlas.TileIndex("dynamite_top"), side = atlas.TileIndex("dynamite_side");
    BlockMeshBuilder b;
    // The cube is centred on the origin, so the scale animation grows it evenly to all sides
    // instead of away from one corner.
    b.AddBox(glm::vec3(-0.5f), glm::vec3(0.5f), FaceTiles::Column(top, top, side));
    return b.Build();
}

// The sound starts by itself when an object with it wakes. A spatial blend of 1 places it fully in
// the world, so it is heard from where the object stands.
void AddSound(GameObject& object, const char* sound, bool loop) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = GeneratedAssets::LoadSound(sound);
    source.loop = loop;
    source.playOnAwake = true;
    source.spatialBlend = 1.0f;
}

ParticleBurst& AddBurst(GameObject& object, int count, float lifetime, float speed, float size, glm::vec4 color) {
    ParticleBurst& burst = object.AddComponent<ParticleBurst>();
    burst.count = count;
    burst.lifetime = lifetime;
    burst.speed = speed;
    burst.size = size;
    burst.color = color;
    return burst;
}

}  // namespace

GameObject& ItemTemplates::CreateBannerBoard() {
    GameObject& board = GameObject::CreateTemplate("BannerBoard");
    GameObject& text = GameObject::CreateTemplate("Text");
    text.transform().SetParent(&board.transform(), false);
    text.transform().SetLocalPosition(BannerTextPosition);
    // A label reads from its -z side; the cloth is seen from +z.
    text.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    TextLabel3D& label = text.AddComponent<TextLabel3D>();
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    label.outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
    label.outlineWidth = 1.5f;
    label.characterSize = BannerCharacterSize;
    label.alignment = TextAlignment::Center;
    return board;
}

GameObject& ItemTemplates::CreateLadderTrigger() {
    GameObject& ladder = GameObject::CreateTemplate("LadderTrigger");
    BoxCollider& volume = ladder.AddComponent<BoxCollider>();
    // A trigger reports contact without blocking, so the player can step into the ladder's space.
    volume.isTrigger = true;
    // From the rungs against the -z wall to just past the middle, where a climbing player stands.
    volume.SetCenter({0.0f, 0.0f, -0.2f});
    // Around the centre z of -0.2, the depth of 0.6 covers z -0.5 to 0.1. The width of 0.9 stops
    // 0.05 short of the voxel on either side.
    volume.SetSize({0.9f, 1.0f, 0.6f});
    return ladder;
}

GameObject& ItemTemplates::CreateDynamiteBurning(std::shared_ptr<Material> material) {
    GameObject& dynamite = GameObject::CreateTemplate("DynamiteBurning");
    dynamite.AddComponent<MeshFilter>().mesh = DynamiteMesh();
    dynamite.AddComponent<MeshRenderer>().materials = {std::move(material)};
    dynamite.AddComponent<Animator>().controller = Swelling();
    AddSound(dynamite, "dynamite_fuse", true);
    return dynamite;
}

GameObject& ItemTemplates::CreateDynamiteExplosion() {
    GameObject& blast = GameObject::CreateTemplate("DynamiteExplosion");
    AddBurst(blast, 48, 0.8f, 7.0f, 0.3f, {1.0f, 0.62f, 0.18f, 1.0f});
    AddSound(blast, "explosion", false);
    GameObject& smoke = GameObject::CreateTemplate("Smoke");
    smoke.transform().SetParent(&blast.transform(), false);
    // AddBurst takes no gravity, so it is set through the returned reference. The smoke has its
    // own child object, which keeps its settings apart from the fire's.
    AddBurst(smoke, 24, 1.6f, 2.5f, 0.5f, {0.35f, 0.35f, 0.35f, 0.8f}).gravity = -1.0f;
    return blast;
}

// The material is moved at most once, because the dynamite and creature branches both return; the
// banner and the ladder leave it unused. The fixed names are tested first, so a creature model
// with one of those names would not be reached.
GameObject* ItemTemplates::CreateSpawnedItem(std::string_view name, std::shared_ptr<Material> material) {
    if (name == "BannerBoard") return &CreateBannerBoard();
    if (name == "LadderTrigger") return &CreateLadderTrigger();
    if (name == "DynamiteBurning") return &CreateDynamiteBurning(std::move(material));
    if (const CreatureModel* model = CreatureModels::Find(name)) return &CreatureRig::CreateTemplate(*model, std::move(material));
    return nullptr;
}

}  // namespace Cubrix
