#pragma once
// A land animal: walks in random quarter sectors for a while, rests, turns when blocked, swims up
// through water and sleeps (model hidden, collision off) while the player is far away.

#include <glm/vec3.hpp>

#include "creatures/CharacterAI.h"

namespace Cubrix {

class Animator;
class CharacterController;

class AnimalAI : public CharacterAI {
public:
    float moveSpeed = 1.0f;
    float m_stopDistance = 30.0f;
    Ref<Animator> m_animator;
    bool bMove = false;
    bool bMoveAnim = false;
    bool bSwim = false;
    bool bMeshEnabled = true;
    int currentDir = 0;
    float moveTime = 0.0f;
    float coolDown = 0.0f;
    glm::vec3 velocity{0.0f};
    Ref<CharacterController> m_capsuleMover;
    glm::vec3 lastMovePos{0.0f};

    void Start() override;
    void Update() override;
    void InitStartRotation(int dir) override;

    // Called for every frame the animal's probe point is in water; swimming ends 0.15 s after the last.
    void EnterWater();
    void EndSwim() { bSwim = false; }
    void CheckMove();
    void Rotate(int dir);
    void PlayMoveAnim(bool value);
    void ShowMesh(bool enable);

    static float RandomMoveTime();
};

}  // namespace Cubrix
