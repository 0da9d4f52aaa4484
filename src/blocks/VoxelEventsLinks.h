#pragma once
// What the block behaviours need from the rest of the game (the player, the HUD, creatures, rewards).
// The component that provides a service sets its link when it wakes and clears it when it goes;
// an unset link is skipped, as a call on an absent object is. Links capture Ref handles, never `this`.

#include <functional>

#include <glm/vec3.hpp>

namespace Cubrix {

class GameObject;
class Transform;
class VoxelInfo;

struct VoxelEventsLinks {
    // The player (Global.playerController) and the templates it carries.
    static inline std::function<GameObject*()> playerObject;
    static inline std::function<Transform*()> playerCamera;
    static inline std::function<GameObject*()> addBlockSoundTemplate;  // audioSrc_AddBlock
    static inline std::function<GameObject*()> breakEffectTemplate;    // ps_DeleteBlock
    static inline std::function<int()> playerCondition;                // currentCondition: 0 Stand, 1 Lie, 2 Sit
    static inline std::function<void(int condition, glm::vec3 position, glm::vec3 rotation)> changeCondition;
    static inline std::function<void(float force)> playerJumpOver;
    static inline std::function<void(bool value)> playerSwim;
    static inline std::function<void(bool enable)> showCameraEffect;
    static inline std::function<void(bool move)> moveToLadder;  // ladderCount up or down, never below 0

    // The HUD's toggle button (UIController.EnableToggle / TurnOnToggle).
    static inline std::function<void(bool enable)> enableToggle;
    static inline std::function<void(bool on)> turnOnToggle;
    // The HUD's banner text editor (UIController.ShowBannerText).
    static inline std::function<void(const VoxelInfo& voxelInfo)> showBannerText;

    // Creatures: each answers whether the object carries that controller, and acts only then.
    static inline std::function<bool(GameObject& object, float force)> birdJumpOver;
    static inline std::function<bool(GameObject& object)> landAnimalEnterWater;
    // Whether a block template carries the creature spawner behaviour.
    static inline std::function<bool(GameObject& blockTemplate)> spawnsCreature;

    // Rewards: the treasure controller and the placed-blocks achievement counter.
    static inline std::function<void(glm::vec3 position)> spawnTreasure;
    static inline std::function<void()> countPlacedBlock;

    static bool IsPlayer(const GameObject& object) { return playerObject && playerObject() == &object; }
    static void Reset() {
        playerObject = nullptr;
        playerCamera = nullptr;
        addBlockSoundTemplate = nullptr;
        breakEffectTemplate = nullptr;
        playerCondition = nullptr;
        changeCondition = nullptr;
        playerJumpOver = nullptr;
        playerSwim = nullptr;
        showCameraEffect = nullptr;
        moveToLadder = nullptr;
        enableToggle = nullptr;
        turnOnToggle = nullptr;
        showBannerText = nullptr;
        birdJumpOver = nullptr;
        landAnimalEnterWater = nullptr;
        spawnsCreature = nullptr;
        spawnTreasure = nullptr;
        countPlacedBlock = nullptr;
    }
};

}  // namespace Cubrix
