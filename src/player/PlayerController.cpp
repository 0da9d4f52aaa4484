/*
 * Moves the player once per frame and runs the sequences that place them in a world. Awake
 * registers the player, links the block behaviours and starts the loading routine, which waits for
 * the HUD, loads the saved pose, turns collision on and at the end sets bLoaded. Until then flying
 * is off and a stored pose is held still. Move turns input into a direction and a speed and adds
 * velocity, the momentum that jumps and water also write. Loading, pushes and postures switch the
 * capsule mover off, and Move then skips its step.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "blocks/CameraEventsSender.h"
#include "blocks/ColliderEventsSender.h"
#include "blocks/VoxelEventsLinks.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "platform/ui/ModalPanel.h"
#include "player/CharacterData.h"
#include "player/HudLinks.h"
#include "player/PlayerDataFile.h"
#include "player/SimpleMouseRotator.h"
#include "state/Global.h"
#include "state/KeyBindings.h"
#include "world/Engine.h"
#include "world/Voxel.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

namespace {

constexpr float kDiagonalFactor = 0.7f;
constexpr float kLadderClimbShare = 0.5f;
constexpr float kShortestDirection = 0.00001f;
constexpr float kFallFloor = -15.0f;
constexpr float kSwimGravityShare = 0.1f;
// A total fall faster than kFastFall is replaced by kClampedFall: -10.5 passes unchanged, -12
// becomes -9.
constexpr float kFastFall = -11.0f;
constexpr float kClampedFall = -9.0f;
constexpr float kSwimLinger = 0.3f;
constexpr float kSwimStart = 0.38f;
// Multiplied by gravity's negative y, so the push points up: with g.y at -10 it adds 7.
constexpr float kWaterExitPush = -0.7f;
constexpr int kPushSteps = 15;
constexpr float kBoundsMargin = 5.0f;
// How far inside the world's edge the border holds the player, so the capsule stays over the world.
constexpr float kBorderInset = 0.5f;

// Does nothing while the last clip still plays, so Move can ask every frame without restarting the
// sound.
void PlayRandomClip(const Ref<AudioSource>& source, const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (!source || source->isPlaying() || clips.empty()) return;
    source->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    source->Play();
}

// The world square's edge for the capsule's centre; none while the world's size is unknown.
std::optional<float> BorderLimit() {
    if (Engine::lengthLimit() <= 0) return std::nullopt;
    return static_cast<float>(Engine::lengthLimit()) - kBorderInset;
}

// Cuts the part of a horizontal step that would carry the player over the world's border.
glm::vec3 StopAtBorder(glm::vec3 at, glm::vec3 step) {
    const auto limit = BorderLimit();
    if (!limit) return step;
    // Only x and z are cut. With the limit at 63.5, a player at x 63 stepping 1 moves 0.5; one
    // already outside gets 0 outwards but can step back in.
    for (int axis : {0, 2}) {
        if (step[axis] > 0.0f) step[axis] = std::max(0.0f, std::min(step[axis], *limit - at[axis]));
        if (step[axis] < 0.0f) step[axis] = std::min(0.0f, std::max(step[axis], -*limit - at[axis]));
    }
    return step;
}

// Accepts positions up to the world's full edge, 0.5 beyond where walking stops, and 5 above or
// below its height range. With the world's size unknown only the height is checked.
bool InsideWorld(glm::vec3 at) {
    const float bottom = static_cast<float>(Engine::lowLimit) - kBoundsMargin;
    const float top = static_cast<float>(Engine::highLimit) + kBoundsMargin;
    if (!(at.y >= bottom && at.y <= top)) return false;
    const auto limit = BorderLimit();
    return !limit || (std::fabs(at.x) <= *limit + kBorderInset && std::fabs(at.z) <= *limit + kBorderInset);
}

// First test that holds wins: forward beats back, right beats left.
float Axis(bool positiveKey, bool positiveFlag, bool negativeKey, bool negativeFlag) {
    if (positiveKey || positiveFlag) return 1.0f;
    if (negativeKey || negativeFlag) return -1.0f;
    return 0.0f;
}

}  // namespace

void PlayerController::Awake() {
    Global::playerController = this;
    characterController = GetComponent<CharacterController>();
    simpleRotator = GetComponent<SimpleMouseRotator>();
    m_colliderEventsSender = GetComponent<ColliderEventsSender>();
    LinkBlockBehaviours();
    StartCoroutine(LoadingRoutine());
}

// The block behaviours reach the player through these links; each holds a handle, never `this`.
void PlayerController::LinkBlockBehaviours() {
    // Each link tests the handle when called, so a call after the player is gone does nothing or
    // returns null or 0.
    const Ref<PlayerController> self(this);
    WorldSaveLinks::savePlayerData = [self] {
        if (self) self->SavePlayerData();
    };
    VoxelEventsLinks::playerObject = [self]() -> GameObject* { return self ? &self->gameObject() : nullptr; };
    VoxelEventsLinks::playerCamera = [self]() -> Transform* {
        return self && self->firstPerson.camera ? &self->firstPerson.camera->transform() : nullptr;
    };
    VoxelEventsLinks::addBlockSoundTemplate = [self] { return self ? self->audioSrc_AddBlock.get() : nullptr; };
    VoxelEventsLinks::breakEffectTemplate = [self] { return self ? self->ps_DeleteBlock.get() : nullptr; };
    VoxelEventsLinks::playerCondition = [self] { return self ? static_cast<int>(self->currentCondition) : 0; };
    VoxelEventsLinks::changeCondition = [self](int condition, glm::vec3 position, glm::vec3 rotation) {
        if (self) self->ChangeCondition(static_cast<Condition>(condition), position, rotation);
    };
    VoxelEventsLinks::playerJumpOver = [self](float force) {
        if (self) self->StartCoroutine(self->JumpOver(force));
    };
    VoxelEventsLinks::playerSwim = [self](bool value) {
        if (self) self->Swim(value);
    };
    VoxelEventsLinks::showCameraEffect = [self](bool enable) {
        if (self) self->ShowCameraEffect(enable);
    };
    VoxelEventsLinks::moveToLadder = [self](bool move) {
        if (self) self->MoveToLadder(move);
    };
}

void PlayerController::Start() { SetCameraMode(); }

void PlayerController::OnDestroy() {
    // Only the registered player clears the links: if another has registered since, they belong to
    // that one and must stay.
    if (Global::playerController != this) return;
    Global::playerController.reset();
    WorldSaveLinks::savePlayerData = nullptr;
    VoxelEventsLinks::playerObject = nullptr;
    VoxelEventsLinks::playerCamera = nullptr;
    VoxelEventsLinks::addBlockSoundTemplate = nullptr;
    VoxelEventsLinks::breakEffectTemplate = nullptr;
    VoxelEventsLinks::playerCondition = nullptr;
    VoxelEventsLinks::changeCondition = nullptr;
    VoxelEventsLinks::playerJumpOver = nullptr;
    VoxelEventsLinks::playerSwim = nullptr;
    VoxelEventsLinks::showCameraEffect = nullptr;
    VoxelEventsLinks::moveToLadder = nullptr;
}

// Resets the rig while standing, then takes up a remembered seat or bed again, so ChangeCondition
// records the standing pose anew. A second call would shorten the look range by eventRange again.
void PlayerController::SetCameraMode() {
    const Condition remembered = currentCondition;
    if (remembered != Condition::Stand) ChangeCondition(Condition::Stand, glm::vec3(0.0f), glm::vec3(0.0f));
    if (cameraEventsSender) cameraEventsSender->Range -= static_cast<float>(eventRange);
    if (firstPerson.camera) firstPerson.camera->SetActive(true);
    if (simpleRotator) simpleRotator->SetEnabled(true);
    if (firstPerson.animator) firstPerson.animator->Play("FPS_Idle", 1);
    if (firstPerson.camera) {
        Transform& camera = firstPerson.camera->transform();
        const glm::vec3 euler = camera.eulerAngles();
        camera.SetEulerAngles({0.0f, euler.y, euler.z});
    }
    if (m_blockInventory && firstPerson.inventoryPoint) {
        Transform& items = m_blockInventory->transform();
        items.SetParent(firstPerson.inventoryPoint.get(), false);
        items.SetLocalPosition(glm::vec3(0.0f));
        items.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        items.SetLocalScale(glm::vec3(1.0f));
    }
    if (remembered != Condition::Stand) ChangeCondition(remembered, noneStandConditionPos, noneStandConditionRot);
}

// Collision stays off until 2 s after the pose is loaded, so Move cannot shift the capsule before
// then; the last wait runs with collision on.
Routine PlayerController::LoadingRoutine() {
    SetCollision(false);
    while (!HudLinks::Linked()) co_await WaitForFixedUpdate();
    ShowLoadingScreen(true);
    StartWaits(0.5f + 2.0f + 4.5f);
    co_await WaitForSeconds(0.5f);
    LoadPlayerData();
    co_await WaitForSeconds(2.0f);
    SetCollision(true);
    const float settle = Random::Range(2.3f, 4.5f);
    // The share can only jump ahead here: at 2.5 s it is 2.5 / 7 = 0.36, and with a drawn wait of
    // 2.3 s it becomes 2.5 / 4.8 = 0.52.
    m_waitsLength = 0.5f + 2.0f + settle;
    co_await WaitForSeconds(settle);
    m_waitsLength = 0.0f;
    ShowLoadingScreen(false);
    // Creatures load before a new world's first save, so that the save writes them and never an
    // empty list over a file of the same name.
    if (Global::characterData) Global::characterData->LoadData();
    if (Global::loadType == Global::LoadType::New) Engine::SaveWorldInstant();
    // Set last, since it lets Move fly and releases a player held at the stored pose.
    bLoaded = true;
}

void PlayerController::LoadCheckPoint(glm::vec3 pos) { StartCoroutine(IE_LoadCheckPoint(pos)); }

// Follows the order of the loading routine with a given position: the player is moved while
// collision is off, and the waits add up to 5 s at most.
Routine PlayerController::IE_LoadCheckPoint(glm::vec3 pos) {
    SetCollision(false);
    ShowLoadingScreen(true);
    StartWaits(0.5f + 2.0f + 2.5f);
    co_await WaitForSeconds(0.5f);
    transform().SetPosition(pos);
    co_await WaitForSeconds(2.0f);
    SetCollision(true);
    const float settle = Random::Range(1.3f, 2.5f);
    m_waitsLength = 0.5f + 2.0f + settle;
    co_await WaitForSeconds(settle);
    m_waitsLength = 0.0f;
    ShowLoadingScreen(false);
    bLoaded = true;
}

// Until the last wait is drawn the longest one is assumed, so the share never goes back.
void PlayerController::StartWaits(float longest) {
    m_waitsStart = Time::time();
    m_waitsLength = longest;
}

float PlayerController::LoadingProgress() const {
    // Zero length means that no sequence runs, and would divide by zero below.
    if (m_waitsLength <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>(Time::time() - m_waitsStart) / m_waitsLength, 0.0f, 1.0f);
}

void PlayerController::Update() { Move(Time::deltaTime()); }

void PlayerController::Move(float dt) {
    const glm::vec3 g = Physics::gravity;
    const glm::vec3 at = transform().position();
    // Leaving the height range brings the player back in from above without momentum, even in a
    // seat or bed, as this precedes the posture check. With highLimit 100 the new height is 105,
    // which the strict comparison does not catch again.
    if (at.y < static_cast<float>(Engine::lowLimit) - kBoundsMargin ||
        at.y > static_cast<float>(Engine::highLimit) + kBoundsMargin) {
        transform().SetPosition({at.x, static_cast<float>(Engine::highLimit) + kBoundsMargin, at.z});
        velocity = glm::vec3(0.0f);
    }
    if (currentCondition != Condition::Stand) return;
    // A player placed from its file waits there for the loading to end: falling meanwhile would
    // bring a player saved in flight back on the ground, or under water.
    if (m_holdStoredPose && !bLoaded) return;

    const bool flying = bCanFly && bLoaded;
    // Keys typed into a text field (a banner text) are not steps, nor keys pressed over a dialog.
    const bool keys = !Input::textInputActive() && !ModalPanel::AnyOpen();
    auto held = [keys](GameAction action) { return keys && KeyBindings::Held(action); };
    float v = Axis(held(GameAction::Forward), bMoveArrowUp, held(GameAction::Back), bMoveArrowDown);
    float h = Axis(held(GameAction::Right), bMoveArrowRight, held(GameAction::Left), bMoveArrowLeft);
    // Only the key's edges write canJump, so a value set from elsewhere is not overwritten each
    // frame. The release is read even over a dialog or text field; otherwise a key let go there
    // would leave the jump held.
    if (keys && KeyBindings::Down(GameAction::Jump)) canJump = true;
    if (KeyBindings::Up(GameAction::Jump)) canJump = false;
    const bool descend = held(GameAction::Descend);
    if (h != 0.0f && v != 0.0f) {
        h *= kDiagonalFactor;
        v *= kDiagonalFactor;
    }
    // A gamepad's stick walks as far as it is pushed; keys and arrows win while they are held.
    if (keys && h == 0.0f && v == 0.0f) {
        // The direction is normalised below, so how far the stick is pushed counts only in the
        // speed: half forward gives 0.5 * 4 = 2 with the default forwardSpeed.
        const glm::vec2 stick = Input::leftStick();
        h = stick.x;
        v = stick.y;
    }

    glm::vec3 d;
    if (ladderCount > 0) {
        // Going forward also climbs: (0, 0.5, 1) normalises to about (0, 0.45, 0.89), so at speed
        // 4 the player rises 1.8 per second. A ladder decides the direction even when flying.
        d = transform().rotation() * glm::vec3(h, kLadderClimbShare * v, v);
    } else if (flying && firstPerson.camera) {
        // The camera's whole rotation counts, so flying forward while looking up climbs.
        d = firstPerson.camera->transform().rotation() * glm::vec3(h, 0.0f, v);
    } else {
        d = transform().rotation() * glm::vec3(h, 0.0f, v);
        d.y = 0.0f;
    }
    d = glm::length(d) > kShortestDirection ? glm::normalize(d) : glm::vec3(0.0f);

    float a = std::fabs(v);
    float b = std::fabs(h);
    if (flying) {
        a *= m_flyingSpeed;
        b *= m_flyingSpeed;
    }
    // The larger axis picks the speed, and a tie goes to sidestepping. With the defaults, forward
    // alone gives 4 and back alone 1.
    const float speed = a > b ? a * (v > 0.0f ? forwardSpeed : backwardSpeed) : b * sidestepSpeed;

    // Descending uses the same vertical speed as rising, downwards; rising wins when both are held.
    const float rise = canJump ? jumpSpeed / 3.0f : descend ? -jumpSpeed / 3.0f : 0.0f;
    // With jumpSpeed 8 this is about 2.7 up, 2.7 down or 0. It waits for the first 0.38 s in water
    // to pass.
    if (bSwim && !bStartSwim) velocity.y = rise;
    if (flying) velocity.y = rise;

    const bool grounded = characterController && characterController->isGrounded();
    if (grounded) {
        // canJump stays set while the input is held, so the player jumps again on landing. A
        // quarter of the walking speed becomes momentum on top of the steering: 4 + 1 = 5 forward
        // with the defaults.
        if (!flying && !bSwim && canJump) {
            PlayRandomClip(m_jumpSoundController, m_jumpSoundClips);
            velocity = {d.x * speed * inAirMultiplier, jumpSpeed, d.z * speed * inAirMultiplier};
        }
    } else if (!flying && ladderCount == 0 && !bSwim && velocity.y > kFallFloor) {
        velocity.y += g.y * dt;
    }

    // Gravity acts twice: through the fall speed gathered in velocity, and as a whole g added to
    // this move. On a ladder out of water neither is added, and flying adds none.
    glm::vec3 m = d * speed + velocity;
    if (!flying) {
        if (bSwim) {
            PlayRandomClip(m_swimSoundController, m_swimSoundClips);
            // The player sinks slowly unless jump is held, and in the first 0.38 s even then. A
            // move already falling at g or faster gets no more.
            if ((!canJump || bStartSwim) && m.y > g.y) m += g * kSwimGravityShare;
        } else if (ladderCount == 0) {
            m += g;
        }
    }
    const float vertical = m.y < kFastFall ? kClampedFall : m.y;

    const bool canMove = characterController && characterController->enabled();
    if (!bSwim && !flying && m.x * dt != 0.0f && canMove && characterController->isGrounded())
        PlayRandomClip(m_walkSoundController, m_walkSoundClips);
    if (canMove) characterController->Move(StopAtBorder(transform().position(), {m.x * dt, vertical * dt, m.z * dt}));

    // Asked again after the move: touching the ground clears all momentum, while in the air the
    // sideways part fades, by 2% in a frame of 0.02 s.
    if (characterController && characterController->isGrounded()) {
        velocity = glm::vec3(0.0f);
    } else {
        velocity.x -= velocity.x * dt;
        velocity.z -= velocity.z * dt;
    }
    // Each frame in water queues a stop 0.3 s ahead, and each call of Swim cancels what is queued.
    // Swimming therefore ends about 0.3 s after those calls cease.
    if (bSwim) Invoke("DisableSwim", kSwimLinger, [this] { DisableSwim(); });
}

void PlayerController::SetCurrentBlockEvent(int value) {
    m_currentBlockEvent = value;
    if (!firstPerson.animator) return;
    switch (value) {
        case 0: firstPerson.animator->Play("FPS_Idle", 1); break;
        case 1: firstPerson.animator->Play("AddBlock", 1); break;
        case 2: firstPerson.animator->Play("RemoveBlock", 1); break;
        case 3: firstPerson.animator->Play("Attack", 1); break;
        default: break;
    }
}

// Both rotators get the body rotator's values times coe, so body and camera keep the same
// sensitivity.
void PlayerController::MultiplySensitivity(float coe) {
    if (!simpleRotator) return;
    const float x = simpleRotator->lSensitivityX * coe;
    const float y = simpleRotator->lSensitivityY * coe;
    for (SimpleMouseRotator* rotator : {simpleRotator.get(), firstPerson.cameraRotator.get()}) {
        if (!rotator) continue;
        rotator->SetSensitivityX(x);
        rotator->SetSensitivityY(y);
    }
}

void PlayerController::Swim(bool value) {
    // Entering stops the fall and starts the 0.38 s without rising. A timer left from an earlier
    // entry is cancelled first, or it would end this phase early.
    if (!bSwim) {
        if (ps_WaterSplash)
            Instantiate(*ps_WaterSplash, transform().position(), ps_WaterSplash->transform().localRotation());
        velocity = glm::vec3(0.0f);
        bStartSwim = true;
        CancelInvoke("ResetStartSwim");
        Invoke("ResetStartSwim", kSwimStart, [this] { ResetStartSwim(); });
    }
    bSwim = value;
    // When DisableSwim comes through here, this also clears the stops that later frames queued.
    CancelInvoke("DisableSwim");
}

void PlayerController::DisableSwim() {
    Swim(false);
    ShowCameraEffect(false);
    if (canJump) velocity.y += kWaterExitPush * Physics::gravity.y;
}

void PlayerController::ShowCameraEffect(bool enable) {
    if (HudLinks::showWaterEffect) HudLinks::showWaterEffect(enable);
}

// Counts ladder contacts, so leaving one of two overlapping ladders keeps the player climbing. A
// leave without an enter stays at 0.
void PlayerController::MoveToLadder(bool move) { ladderCount = std::max(0, ladderCount + (move ? 1 : -1)); }

// Moves the player in 15 steps with the mover off, so Move takes no step of its own meanwhile. The
// first step is scaled by the frame time, the others by the physics step: force 5 at 0.02 s each
// gives 15 * 5 * 0.02 = 1.5.
Routine PlayerController::JumpOver(float force) {
    if (characterController) characterController->SetEnabled(false);
    float step = Time::deltaTime();
    for (int count = 0; count < kPushSteps; ++count) {
        transform().Translate({0.0f, force * step, 0.0f});
        co_await WaitForFixedUpdate();
        step = Time::fixedDeltaTime();
    }
    if (characterController) characterController->SetEnabled(true);
    velocity = glm::vec3(0.0f);
}

// Pushes along dir as JumpOver does upwards. dir is used as given, so its length scales the push
// just as force does.
Routine PlayerController::IEHit(glm::vec3 dir, float force) {
    if (characterController) characterController->SetEnabled(false);
    for (int count = 0; count < kPushSteps; ++count) {
        transform().Translate(dir * force * Time::fixedDeltaTime());
        co_await WaitForFixedUpdate();
    }
    if (characterController) characterController->SetEnabled(true);
    // Drops any speed Move gathered while the mover was off.
    velocity = glm::vec3(0.0f);
}

// Taking a seat or bed stores the standing pose and camera angles; Stand ignores pos and rot,
// restores what was stored and then turns collision on. Pass through Stand between two postures,
// or the first seat is stored as the place to stand up at.
void PlayerController::ChangeCondition(Condition cond, glm::vec3 pos, glm::vec3 rot) {
    Transform& self = transform();
    if (cond == Condition::Stand) {
        currentCondition = Condition::Stand;
        transform().SetPosition(standPos);
        self.SetLocalEulerAngles(standRot);
        if (firstPerson.camera) firstPerson.camera->transform().SetLocalEulerAngles(standFPSCameraRot);
        SetCollision(true);
        return;
    }
    currentCondition = cond;
    noneStandConditionPos = pos;
    noneStandConditionRot = rot;
    standPos = self.position();
    standRot = self.localEulerAngles();
    if (firstPerson.camera) standFPSCameraRot = firstPerson.camera->transform().localEulerAngles();
    SetCollision(false);
    // Lying puts the player 0.5 above pos and sitting 0.2: for pos.y 10 that is 10.5 or 10.2.
    transform().SetPosition(pos + glm::vec3(0.0f, cond == Condition::Lie ? 0.5f : 0.2f, 0.0f));
    self.SetLocalEulerAngles(rot);
}

void PlayerController::SetCurrentBlock(int id) {
    if (currentInventoryObject) currentInventoryObject->SetActive(false);
    // -1 empties the hand but leaves m_currentInvID at the last block.
    if (id == -1) return;
    m_currentInvID = id;
    currentInventoryObject.reset();
    if (!m_blockInventory) return;
    const auto index = static_cast<size_t>(id);
    Voxel* block = index < Engine::Blocks.size() ? Engine::Blocks[index].get() : nullptr;
    const bool creature = block && block->GetComponent<VoxelCharacterEvents>();
    // Id 12 gives "Blocks/Block_12", or "Characters/Char_12" if the block carries
    // VoxelCharacterEvents. An id past the block list is looked up as a plain block.
    const std::string path =
        creature ? "Characters/Char_" + std::to_string(id) : "Blocks/Block_" + std::to_string(id);
    if (Transform* item = m_blockInventory->transform().Find(path)) {
        currentInventoryObject = &item->gameObject();
        currentInventoryObject->SetActive(true);
    }
}

void PlayerController::SavePlayerData() {
    if (!m_playerDataLoaded) return;
    // In bed the transform has the bed's angles, so the standing ones are saved instead.
    PlayerDataFile::Pose pose{transform().position(),
                              currentCondition == Condition::Lie ? standRot : transform().localEulerAngles()};
    if (Global::WriteFile(Global::WorldPath() + PlayerDataFile::FileName, PlayerDataFile::Encode(pose)))
        Log::Info("Player Saved");
}

void PlayerController::LoadPlayerData() {
    // Set even when the file is absent or rejected, so that a new world can be saved.
    m_playerDataLoaded = true;
    PlayerDataFile::Pose pose{transform().position(), transform().localEulerAngles()};
    const std::string path = Global::WorldPath() + PlayerDataFile::FileName;
    std::error_code error;
    // This overload reports errors without throwing; a failed check counts as no file.
    if (std::filesystem::exists(path, error)) {
        const auto stored = PlayerDataFile::Decode(Global::ReadFile(path));
        if (!stored) {
            Log::Warning(std::string(PlayerDataFile::FileName) + " is too short; the player stays at the spawn point.");
        } else if (!InsideWorld(stored->position)) {
            Log::Warning(std::string(PlayerDataFile::FileName) + " holds a position outside the world; the player stays at the spawn point.");
        } else {
            pose = *stored;
            // Only a pose from the file is held; a player at the spawn point may settle during the
            // last wait.
            m_holdStoredPose = true;
        }
    }
    transform().SetPosition(pose.position);
    transform().SetLocalEulerAngles(pose.rotation);
}

void PlayerController::SetCollision(bool enabled) {
    // Move checks the mover's enabled state, so turning collision off also stops walking, flying
    // and falling.
    if (characterController) characterController->SetEnabled(enabled);
    if (m_colliderEventsSender) m_colliderEventsSender->SetEnabled(enabled);
}

void PlayerController::ShowLoadingScreen(bool show) {
    if (HudLinks::showLoadingScreen) HudLinks::showLoadingScreen(show);
}

}  // namespace Cubrix
