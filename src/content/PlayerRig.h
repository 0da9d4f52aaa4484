#pragma once
// The player as every game scene has it: the creature store, and the player object with its capsule,
// turning rotators, contact sender and chunk loader, and the first-person camera with its look
// sender. Tests build the same rig; the game scene adds the arm, the held-item models, the sounds
// and effects, and the desktop controls with Equip.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Object.h"

namespace Cubrix {

class CameraEventsSender;
class CharacterController;
class CharacterData;
class GameObject;
class Material;
class PlayerController;
struct BlockTable;

struct PlayerRig {
    static constexpr const char* PlayerObjectName = "Player";
    static constexpr const char* CameraObjectName = "FirstPersonCamera";
    static constexpr const char* CreatureStoreName = "Creatures";
    static constexpr float EyeHeight = 1.6f;
    // How far the player reaches to place and remove blocks.
    static constexpr float LookRange = 8.0f;
    // The arm and the held item live on this layer, which the camera draws over the world.
    static constexpr int FirstPersonLayer = 10;
    static constexpr const char* FirstPersonLayerName = "FirstPerson";

    PlayerController* player = nullptr;
    CharacterController* capsule = nullptr;
    GameObject* camera = nullptr;
    CameraEventsSender* sender = nullptr;
    CharacterData* creatures = nullptr;

    // The rig with the player's feet at `spawn`; it wakes at once, and its loading routine waits for
    // the HUD before it places the player.
    static PlayerRig Build(glm::vec3 spawn);

    // The first-person arm holding `heldBlock`, the models of every placeable block (`blocks` are
    // the block templates in id order, `materials` the chunk materials), the placing, breaking and
    // splashing effects, footstep sounds and the desktop keys and mouse.
    void Equip(const BlockTable& table, const std::vector<Ref<GameObject>>& blocks,
               const std::vector<std::shared_ptr<Material>>& materials, uint16_t heldBlock) const;
};

}  // namespace Cubrix
