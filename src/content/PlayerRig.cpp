/*
 * Puts the player together in two stages. Build makes the creature store, the body and the camera,
 * wires them to the player controller and only then lets the player object wake. Equip works on
 * that finished rig and adds what is seen and heard: the arm, the held-item models, the effect
 * templates, the voices, the inventory and the desktop controls. The helpers above make the sounds
 * and effects and move whole object trees to one layer. Equip reads the player and camera pointers
 * that Build filled in, so Build has to come first.
 */
#include "content/PlayerRig.h"

#include <string>

#include "blocks/CameraEventsSender.h"
#include "blocks/ColliderEventsSender.h"
#include "content/ArmModel.h"
#include "content/GeneratedAssets.h"
#include "content/HeldItemModels.h"
#include "content/SceneSettings.h"
#include "environment/ParticleController.h"
#include "environment/SoundController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleBurst.h"
#include "player/CharacterData.h"
#include "player/DesktopControls.h"
#include "player/Inventory.h"
#include "player/PlayerAnimationController.h"
#include "player/PlayerController.h"
#include "player/SimpleMouseRotator.h"
#include "world/ChunkLoader.h"

namespace Cubrix {

namespace {

constexpr glm::vec4 kArmColor{0.86f, 0.68f, 0.55f, 1.0f};
constexpr glm::vec4 kSplashColor{0.55f, 0.75f, 1.0f, 0.9f};
constexpr int kFootsteps = 4;

// A one-shot sound that removes its object when it has played.
SoundController& AddSound(GameObject& object, const std::string& clipName) {
    object.AddComponent<AudioSource>().playOnAwake = false;
    SoundController& sound = object.AddComponent<SoundController>();
    // A sound that cannot be loaded leaves the clip list empty; the object is still built.
    if (auto clip = GeneratedAssets::LoadSound(clipName)) sound.clips = {clip};
    sound.destroyOnEnd = true;
    return sound;
}

// A burst of bits with its sound, gone after its lifetime. The sound sits on a child: a one-shot
// sound removes its object when it ends, which must not take the bits with it.
GameObject& EffectTemplate(const std::string& name, const std::string& clipName, glm::vec4 color) {
    GameObject& effect = GameObject::CreateTemplate(name);
    ParticleBurst& burst = effect.AddComponent<ParticleBurst>();
    burst.color = color;
    GameObject& sound = GameObject::CreateTemplate(name + "_Sound");
    sound.transform().SetParent(&effect.transform(), false);
    AddSound(sound, clipName);
    ParticleController& lifetime = effect.AddComponent<ParticleController>();
    lifetime.destroyAfterEndPlay = true;
    // The burst's lifetime is read here, once, with half a second added so the last bits fade
    // before the object goes. A caller that changes burst.lifetime afterwards must set this value
    // too.
    lifetime.m_lifeTime = burst.lifetime + 0.5f;
    return effect;
}

void SetLayerInTree(Transform& root, int layer) {
    root.gameObject().SetLayer(layer);
    // The layer is set object by object, so the walk goes down through the children. Objects
    // attached after this call keep their own layer.
    for (Transform* child : root.children()) SetLayerInTree(*child, layer);
}

// Makes one audio source that travels with the player and appends the loaded sounds to `clips`.
// The source gets no clip here. `names` must not be empty, since its first entry names the object;
// sounds that fail to load are skipped, so `clips` can end up shorter than `names`.
Ref<AudioSource> AddPlayerVoice(GameObject& player, std::vector<std::shared_ptr<AudioClip>>& clips,
                                const std::vector<std::string>& names) {
    GameObject& voice = GameObject::Create("Sound_" + names.front());
    voice.transform().SetParent(&player.transform(), false);
    AudioSource& source = voice.AddComponent<AudioSource>();
    source.playOnAwake = false;
    for (const std::string& name : names)
        if (auto clip = GeneratedAssets::LoadSound(name)) clips.push_back(clip);
    return &source;
}

}  // namespace

PlayerRig PlayerRig::Build(glm::vec3 spawn) {
    PlayerRig rig;
    rig.creatures = &GameObject::Create(CreatureStoreName).AddComponent<CharacterData>();

    // Built inactive so the player controller wakes with its capsule, rotators and senders in place.
    GameObject& object = GameObject::Create(PlayerObjectName);
    object.SetActive(false);
    object.SetTag("Player");
    object.transform().SetPosition(spawn);
    rig.capsule = &object.AddComponent<CharacterController>();
    rig.capsule->height = 1.8f;
    rig.capsule->radius = 0.3f;
    rig.capsule->skinWidth = 0.02f;
    rig.capsule->stepOffset = 0.5f;
    // Half the height of 1.8, so the capsule runs from y 0 to 1.8 and the object's position is the
    // player's feet. The eyes at 1.6 are 0.2 below its top.
    rig.capsule->center = {0.0f, 0.9f, 0.0f};
    // The body turns only sideways and the camera tilts up and down, which keeps the capsule
    // upright whatever the player looks at.
    object.AddComponent<SimpleMouseRotator>().rotationType = SimpleMouseRotator::RotationType::Horizontal;
    object.AddComponent<ColliderEventsSender>().height = 0.5f;
    object.AddComponent<ChunkLoader>();

    rig.camera = &GameObject::Create(CameraObjectName);
    rig.camera->SetTag("MainCamera");
    rig.camera->transform().SetParent(&object.transform(), false);
    rig.camera->transform().SetLocalPosition({0.0f, EyeHeight, 0.0f});
    Camera& camera = rig.camera->AddComponent<Camera>();
    camera.backgroundColor = SceneSettings::SkyColor;
    camera.farClipPlane = 300.0f;
    // The camera takes a bit mask, not a layer number: layer 10 becomes 1 << 10 = 1024.
    camera.overlayLayers = 1u << FirstPersonLayer;
    auto& cameraRotator = rig.camera->AddComponent<SimpleMouseRotator>();
    cameraRotator.rotationType = SimpleMouseRotator::RotationType::Vertical;
    rig.sender = &rig.camera->AddComponent<CameraEventsSender>();
    rig.sender->Range = LookRange;

    rig.player = &object.AddComponent<PlayerController>();
    rig.player->firstPerson.camera = rig.camera;
    rig.player->firstPerson.cameraRotator = &cameraRotator;
    rig.player->cameraEventsSender = rig.sender;
    // Waking comes last, after the controller's camera, rotator and sender fields are filled.
    object.SetActive(true);
    return rig;
}

// Call this once per rig: each call adds another listener, arm, inventory and set of controls. It
// is const because it changes the objects the rig points to, not the pointers.
void PlayerRig::Equip(const BlockTable& table, const std::vector<Ref<GameObject>>& blocks,
                      const std::vector<std::shared_ptr<Material>>& materials, uint16_t heldBlock) const {
    GameObject& object = player->gameObject();
    camera->AddComponent<AudioListener>();

    auto armMaterial = std::make_shared<Material>();
    armMaterial->name = "Arm";
    armMaterial->color = kArmColor;
    // The arm hangs under the camera, so it follows both the turn of the body and the tilt of the
    // view.
    GameObject& arms = Instantiate(ArmModel::CreateTemplate(armMaterial), &camera->transform());
    arms.AddComponent<PlayerAnimationController>();
    player->firstPerson.animator = arms.GetComponent<Animator>();
    player->firstPerson.inventoryPoint = arms.transform().Find("Arm/InventoryPoint");
    player->m_blockInventory = &HeldItemModels::CreateBlockInventory(table, blocks, materials);
    // Standing against a wall or in a tree must not swallow the hand.
    Layers::SetName(FirstPersonLayer, FirstPersonLayerName);
    // Both trees are moved to the layer only now that they are complete, so their children are
    // included.
    SetLayerInTree(arms.transform(), FirstPersonLayer);
    SetLayerInTree(player->m_blockInventory->transform(), FirstPersonLayer);

    // Placing a block shows no bits, so the one-shot sound can sit on the root and remove the
    // whole object when it ends.
    player->audioSrc_AddBlock = &GameObject::CreateTemplate("Sound_AddBlock");
    AddSound(*player->audioSrc_AddBlock, "block_place");
    player->ps_DeleteBlock = &EffectTemplate("Effect_DeleteBlock", "block_break", glm::vec4(1.0f));
    // The bits start all over the broken block and land where its bottom face was.
    ParticleBurst& bits = *player->ps_DeleteBlock->GetComponent<ParticleBurst>();
    bits.count = 16;
    bits.spawnExtent = 0.35f;
    bits.floorBelow = 0.5f;
    player->ps_WaterSplash = &EffectTemplate("Effect_WaterSplash", "water_splash", kSplashColor);

    std::vector<std::string> footsteps;
    // The files count from 1, giving footstep_1 to footstep_4; the first also names the voice
    // object.
    for (int i = 1; i <= kFootsteps; ++i) footsteps.push_back("footstep_" + std::to_string(i));
    player->m_walkSoundController = AddPlayerVoice(object, player->m_walkSoundClips, footsteps);
    player->m_jumpSoundController = AddPlayerVoice(object, player->m_jumpSoundClips, {"jump"});
    player->m_swimSoundController = AddPlayerVoice(object, player->m_swimSoundClips, {"swim"});

    player->m_inventory = &object.AddComponent<Inventory>();
    player->m_inventory->SetHeldBlock(heldBlock);
    object.AddComponent<DesktopControls>();
}

}  // namespace Cubrix
