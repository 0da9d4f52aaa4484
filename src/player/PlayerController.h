#pragma once
// The first-person player: moves its capsule once per frame from the keyboard and the HUD's arrow
// buttons (walking, jumping, flying, swimming, ladders), keeps its posture on seats and beds, runs the
// loading and checkpoint sequences, shows the held item, turns the HUD's action buttons into arm
// animations and keeps its position in "PlayerData.pix". Registers as Global::playerController.
// It takes the capsule mover, rotator and collider sender of its object when it wakes: add it after
// them, or build the object inactive. Desktop keys and mouse come with a DesktopControls beside it.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "player/PlayerDataFile.h"

namespace Cubrix {

class Animator;
class AudioClip;
class AudioSource;
class CameraEventsSender;
class CharacterController;
class ColliderEventsSender;
class Inventory;
class Joystick;
class SimpleMouseRotator;

class PlayerController : public Component {
public:
    enum class Condition { Stand = 0, Lie = 1, Sit = 2 };

    // The first-person rig; the scene sets the references.
    struct CustomPerson {
        Ref<GameObject> camera;
        Ref<GameObject> character;
        Ref<Transform> inventoryPoint;  // where the held item hangs
        Ref<Animator> animator;         // layer 1 plays the arm swings
        Ref<SimpleMouseRotator> cameraRotator;
    };

    Ref<Joystick> moveTouchPad;
    Ref<Inventory> m_inventory;
    CustomPerson firstPerson;
    Ref<CameraEventsSender> cameraEventsSender;
    int m_currentInvID = -1;
    float forwardSpeed = 4.0f;
    float backwardSpeed = 1.0f;
    float sidestepSpeed = 1.0f;
    float m_flyingSpeed = 1.0f;
    // Gravity is added whole to every move, so only a jump speed above |g.y| leaves the ground.
    float jumpSpeed = 8.0f;
    float inAirMultiplier = 0.25f;
    float m_health = 100.0f;
    Ref<GameObject> audioSrc_AddBlock;  // template: the block-placing sound
    Ref<GameObject> ps_DeleteBlock;     // template: the block-break effect
    Ref<GameObject> ps_WaterSplash;     // template: the splash on entering water
    Ref<GameObject> m_blockInventory;   // item models, in child groups "Blocks" and "Characters"
    bool bCanFly = false;
    Condition currentCondition = Condition::Stand;
    bool bMoveArrowUp = false;
    bool bMoveArrowDown = false;
    bool bMoveArrowRight = false;
    bool bMoveArrowLeft = false;
    std::vector<std::shared_ptr<AudioClip>> m_walkSoundClips;
    Ref<AudioSource> m_walkSoundController;
    std::vector<std::shared_ptr<AudioClip>> m_jumpSoundClips;
    Ref<AudioSource> m_jumpSoundController;
    std::vector<std::shared_ptr<AudioClip>> m_swimSoundClips;
    Ref<AudioSource> m_swimSoundController;
    Ref<ColliderEventsSender> m_colliderEventsSender;
    Ref<CharacterController> characterController;
    Ref<SimpleMouseRotator> simpleRotator;
    glm::vec3 velocity{0.0f};  // momentum, units per second
    bool canJump = false;      // the jump input is held
    bool bLoaded = false;
    bool bSwim = false;
    bool bStartSwim = false;  // the first 0.38 s in water
    int ladderCount = 0;
    int eventRange = 0;  // shortens the look range of cameraEventsSender at start
    glm::vec3 standPos{0.0f}, standRot{0.0f}, standFPSCameraRot{0.0f};
    glm::vec3 noneStandConditionPos{0.0f}, noneStandConditionRot{0.0f};
    Ref<GameObject> currentInventoryObject;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // 0 idle, 1 add, 2 remove, 3 attack: plays the matching arm animation on layer 1.
    int CurrentBlockEvent() const { return m_currentBlockEvent; }
    void SetCurrentBlockEvent(int value);
    void MultiplySensitivity(float coe);

    void Swim(bool value);
    void ShowCameraEffect(bool enable);
    void MoveToLadder(bool move);
    Routine JumpOver(float force);
    Routine IEHit(glm::vec3 dir, float force);
    void ChangeCondition(Condition cond, glm::vec3 pos, glm::vec3 rot);
    void LoadCheckPoint(glm::vec3 pos);
    Routine IE_LoadCheckPoint(glm::vec3 pos);
    void SetCurrentBlock(int id);
    // Writes the file, but only once it has been loaded: a save during the loading screen would
    // replace the stored position with the spawn point.
    void SavePlayerData();
    void LoadPlayerData();
    // How the player left this world (flying, held block), read when the player wakes; none for a
    // world without it, which then starts as the plain preferences say.
    const std::optional<PlayerDataFile::Hand>& StoredHand() const { return m_storedHand; }
    bool IsDied() const { return m_health <= 0.0f; }
    // The share of the loading (or checkpoint) sequence's waits gone by, 0..1; 1 when none runs.
    float LoadingProgress() const;

private:
    Routine LoadingRoutine();
    void SetCameraMode();
    void Move(float dt);
    void ResetStartSwim() { bStartSwim = false; }
    void DisableSwim();
    void SetCollision(bool enabled);
    void ShowLoadingScreen(bool show);
    void StartWaits(float longest);
    void LinkBlockBehaviours();

    int m_currentBlockEvent = 0;
    bool m_playerDataLoaded = false;
    bool m_holdStoredPose = false;  // placed from the file: kept still until loading ends
    std::optional<PlayerDataFile::Hand> m_storedHand;
    double m_waitsStart = 0.0;
    float m_waitsLength = 0.0f;  // 0: no sequence runs
};

}  // namespace Cubrix
