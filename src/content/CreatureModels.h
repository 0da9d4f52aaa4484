#pragma once
// Box-built creature models: a few textured boxes per animal, bird or fish, each part turning
// about its own pivot, with the walk, fly and swim motions as poses over time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Mesh.h"

namespace Cubrix {

enum class CreatureKind { Land, Bird, Fish };
// What a part does in the motion: legs swing in diagonal pairs, wings flap, tails sway.
enum class PartRole { Body, Head, LegA, LegB, WingLeft, WingRight, Tail };

struct CreaturePart {
    std::string name;
    PartRole role = PartRole::Body;
    glm::vec3 pivot{0.0f};         // in model space; the model stands on y = 0, facing +z
    std::shared_ptr<Mesh> mesh;    // relative to the pivot
};

struct CreatureModel {
    std::string name;
    CreatureKind kind = CreatureKind::Land;
    std::vector<CreaturePart> parts;

    // All parts at rest in one mesh, moved by `offset` (a voxel-centred model uses (0, -0.5, 0)).
    std::shared_ptr<Mesh> Combined(glm::vec3 offset) const;
    // The part's turn at `time` seconds into the creature's moving state (walk, fly or swim);
    // `moving` false gives the rest pose.
    glm::quat Pose(const CreaturePart& part, float time, bool moving) const;
};

class CreatureModels {
public:
    // "Cow", "Pig", "Sheep", "Parrot", "Seagull", "Clownfish", "BlueTang"; null for another name.
    static const CreatureModel* Find(std::string_view name);
    static const std::vector<CreatureModel>& All();
};

}  // namespace Cubrix
