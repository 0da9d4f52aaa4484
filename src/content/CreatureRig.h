#pragma once
// Creature templates: the box model under a "Model" child (the behaviour hides that first child
// while the creature sleeps), a capsule mover sized to the model and an animator whose clips are
// the model's walk, flap and swim motions. Creatures move along their -z axis, so the model is
// turned to face that way.
//
// Land animals: "TR_Move" starts the walk, "TR_Idle" returns to rest in the variant that
// "Index_Idle" (0, 1 or 2) names. Birds: "Fly" flaps. Fish: "Swim" sways the tail.

#include <memory>

#include "platform/animation/AnimatorController.h"

namespace Cubrix {

class GameObject;
class Material;
struct CreatureModel;

class CreatureRig {
public:
    static constexpr int IdleVariants = 3;

    static std::shared_ptr<const AnimatorController> Controller(const CreatureModel& model);
    // The root sits at the centre of the voxel the creature was spawned in.
    static GameObject& CreateTemplate(const CreatureModel& model, std::shared_ptr<Material> material);
    // The fish's yaw wiggle in degrees over a two-second loop.
    static AnimationCurve FishWiggleCurve();
};

}  // namespace Cubrix
