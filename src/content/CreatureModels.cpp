/*
 * Builds the animal, bird and fish models from boxes and works out how their parts turn over time.
 * Three shape functions place the parts from a few body measurements, and All keeps the finished
 * list, which Find searches by name. Each mesh is laid out around its part's pivot, so Pose has to
 * give just a rotation, and Combined can join the resting parts by adding pivots.
 */
#include "content/CreatureModels.h"

#include <cmath>

#include "content/BlockAtlas.h"
#include "content/BlockMeshBuilder.h"

namespace Cubrix {
namespace {

int Tile(const char* name) { return BlockAtlas::Instance().TileIndex(name); }

// A box of `size` whose centre sits `centre` away from the part's pivot.
std::shared_ptr<Mesh> Box(glm::vec3 centre, glm::vec3 size, const FaceTiles& tiles) {
    BlockMeshBuilder b;
    b.AddBox(centre - size * 0.5f, centre + size * 0.5f, tiles);
    return b.Build();
}

std::shared_ptr<Mesh> Head(glm::vec3 size, int skin, int eye) {
    BlockMeshBuilder b;
    b.AddBox(-size * 0.5f, size * 0.5f, {skin, skin, skin, skin, skin, skin});
    // Two eyes just in front of the face.
    const float e = size.x * 0.18f, z = size.z * 0.5f + 0.005f, y = size.y * 0.15f;
    // The eyes sit a quarter of the head's width to each side and 0.005 in front of the face, so
    // that the two surfaces do not flicker through each other. On the cow's 0.32 head they are
    // about 0.058 wide at x -0.08 and 0.08.
    for (float x : {-size.x * 0.25f, size.x * 0.25f})
        b.AddPolygon({0, 0, 1}, {{x - e / 2, y - e / 2, z}, {x + e / 2, y - e / 2, z}, {x + e / 2, y + e / 2, z}, {x - e / 2, y + e / 2, z}}, eye);
    return b.Build();
}

CreatureModel Quadruped(std::string name, glm::vec3 body, float legHeight, float headSize, int skin, int legSkin) {
    CreatureModel m{std::move(name), CreatureKind::Land, {}};
    const FaceTiles s = FaceTiles::All(skin), l = FaceTiles::All(legSkin);
    // The body rests on top of the legs: for the cow, 0.32 of leg plus half of 0.4 puts its centre
    // at 0.52.
    const float bodyY = legHeight + body.y * 0.5f;
    m.parts.push_back({"Body", PartRole::Body, {0, bodyY, 0}, Box({0, 0, 0}, body, s)});
    // The head's centre lies 0.4 of its size beyond the body's front, so a tenth of the head sinks
    // into the body and no gap opens between them.
    m.parts.push_back({"Head", PartRole::Head, {0, bodyY + body.y * 0.35f, body.z * 0.5f + headSize * 0.4f},
                       Head(glm::vec3(headSize), skin, Tile("eye"))});
    // A leg is 0.13 thick, so these insets keep its outer faces 0.005 inside the body's sides and
    // 0.015 inside its ends.
    const float lx = body.x * 0.5f - 0.07f, lz = body.z * 0.5f - 0.08f;
    const glm::vec3 legSize(0.13f, legHeight, 0.13f);
    const std::pair<const char*, glm::vec3> legs[] = {
        {"LegFrontLeft", {-lx, legHeight, lz}}, {"LegFrontRight", {lx, legHeight, lz}},
        {"LegBackLeft", {-lx, legHeight, -lz}}, {"LegBackRight", {lx, legHeight, -lz}}};
    // Entries 0 and 3 are front left and back right, one diagonal pair, and the other two form the
    // opposite pair. Each pivot is at the top of the leg and the box hangs below it, so the leg
    // swings from the hip and its foot rests at y = 0.
    for (int i = 0; i < 4; ++i)
        m.parts.push_back({legs[i].first, (i == 0 || i == 3) ? PartRole::LegA : PartRole::LegB, legs[i].second,
                           Box({0, -legHeight * 0.5f, 0}, legSize, l)});
    return m;
}

CreatureModel Bird(std::string name, glm::vec3 body, float span, int feathers) {
    CreatureModel m{std::move(name), CreatureKind::Bird, {}};
    const FaceTiles f = FaceTiles::All(feathers), beak = FaceTiles::All(Tile("beak"));
    const float bodyY = 0.12f + body.y * 0.5f;
    m.parts.push_back({"Body", PartRole::Body, {0, bodyY, 0}, Box({0, 0, 0}, body, f)});
    m.parts.push_back({"Head", PartRole::Head, {0, bodyY + body.y * 0.45f, body.z * 0.45f}, Head(glm::vec3(0.16f), feathers, Tile("eye"))});
    m.parts.push_back({"Beak", PartRole::Head, {0, bodyY + body.y * 0.42f, body.z * 0.45f + 0.1f}, Box({0, 0, 0}, {0.05f, 0.05f, 0.08f}, beak)});
    // The pivot is at the body's side and the box reaches outwards from it, so the wing flaps
    // around the shoulder and not its own middle.
    m.parts.push_back({"WingLeft", PartRole::WingLeft, {-body.x * 0.5f, bodyY + body.y * 0.3f, 0},
                       Box({-span * 0.5f, 0, 0}, {span, 0.03f, body.z * 0.6f}, f)});
    m.parts.push_back({"WingRight", PartRole::WingRight, {body.x * 0.5f, bodyY + body.y * 0.3f, 0},
                       Box({span * 0.5f, 0, 0}, {span, 0.03f, body.z * 0.6f}, f)});
    m.parts.push_back({"Tail", PartRole::Tail, {0, bodyY, -body.z * 0.5f}, Box({0, 0, -0.07f}, {body.x * 0.8f, 0.03f, 0.14f}, f)});
    // Both legs share one name, which works because the Body role does not turn. A part that moves
    // needs its own name, since CreatureRig addresses animation tracks by part name.
    for (float x : {-0.05f, 0.05f})
        m.parts.push_back({"Leg", PartRole::Body, {x, 0.12f, 0}, Box({0, -0.06f, 0}, {0.03f, 0.12f, 0.03f}, beak)});
    return m;
}

CreatureModel Fish(std::string name, glm::vec3 body, int scales) {
    CreatureModel m{std::move(name), CreatureKind::Fish, {}};
    const FaceTiles s = FaceTiles::All(scales);
    const float y = body.y * 0.5f + 0.1f;
    m.parts.push_back({"Body", PartRole::Body, {0, y, 0}, Box({0, 0, 0}, body, s)});
    // One bar runs right through the body and is 0.01 wider than it, so 0.005 shows as an eye on
    // each side.
    m.parts.push_back({"Eyes", PartRole::Body, {0, y + body.y * 0.15f, body.z * 0.3f},
                       Box({0, 0, 0}, {body.x + 0.01f, 0.04f, 0.04f}, FaceTiles::All(Tile("eye")))});
    m.parts.push_back({"Tail", PartRole::Tail, {0, y, -body.z * 0.5f}, Box({0, 0, -0.07f}, {0.02f, body.y * 0.9f, 0.14f}, s)});
    m.parts.push_back({"Fin", PartRole::Body, {0, y + body.y * 0.5f, 0}, Box({0, 0.04f, 0}, {0.02f, 0.08f, body.z * 0.4f}, s)});
    return m;
}

std::vector<CreatureModel> MakeAll() {
    return {
        Quadruped("Cow", {0.45f, 0.4f, 0.8f}, 0.32f, 0.32f, Tile("fur_cow"), Tile("hoof")),
        Quadruped("Pig", {0.42f, 0.36f, 0.62f}, 0.2f, 0.3f, Tile("fur_pig"), Tile("fur_pig")),
        Quadruped("Sheep", {0.48f, 0.44f, 0.72f}, 0.3f, 0.26f, Tile("fur_sheep"), Tile("skin_sheep")),
        Bird("Parrot", {0.2f, 0.26f, 0.24f}, 0.2f, Tile("feathers_parrot")),
        Bird("Seagull", {0.22f, 0.2f, 0.42f}, 0.38f, Tile("feathers_gull")),
        Fish("Clownfish", {0.12f, 0.2f, 0.34f}, Tile("scales_clown")),
        Fish("BlueTang", {0.1f, 0.26f, 0.36f}, Tile("scales_blue")),
    };
}

}  // namespace

const std::vector<CreatureModel>& CreatureModels::All() {
    // Built once, on the first call, which needs the block atlas for its tile numbers. The list is
    // not changed afterwards, so pointers returned by Find stay valid.
    static const std::vector<CreatureModel> models = MakeAll();
    return models;
}

const CreatureModel* CreatureModels::Find(std::string_view name) {
    for (const CreatureModel& model : All())
        if (model.name == name) return &model;
    return nullptr;
}

std::shared_ptr<Mesh> CreatureModel::Combined(glm::vec3 offset) const {
    auto mesh = std::make_shared<Mesh>();
    std::vector<uint32_t> triangles;
    for (const CreaturePart& part : parts) {
        // Taken before this part's vertices are added, because the part's indices count from its
        // own first vertex. If 24 vertices are already stored, its index 0 becomes 24.
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        for (const glm::vec3& v : part.mesh->vertices) mesh->vertices.push_back(v + part.pivot + offset);
        mesh->uv.insert(mesh->uv.end(), part.mesh->uv.begin(), part.mesh->uv.end());
        for (uint32_t index : part.mesh->GetTriangles(0)) triangles.push_back(base + index);
    }
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Each swing is a sine with a whole number of cycles per second (legs 2, wings 5, fish tail 3,
// land head 1). CreatureRig samples a single second and loops it, so a fractional rate would make
// the motion jump at the seam. At 0.125 s LegA is at 30 degrees and LegB at -30.
glm::quat CreatureModel::Pose(const CreaturePart& part, float time, bool moving) const {
    if (!moving) return glm::quat(1, 0, 0, 0);
    constexpr float Tau = 6.2831853f;
    const auto about = [](float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
    switch (part.role) {
    case PartRole::LegA: return about(30.0f * std::sin(time * Tau * 2.0f), {1, 0, 0});
    case PartRole::LegB: return about(-30.0f * std::sin(time * Tau * 2.0f), {1, 0, 0});
    // The wings lie on opposite sides of the body, so opposite signs move both tips the same way:
    // at 0.05 s both point 40 degrees down.
    case PartRole::WingLeft: return about(40.0f * std::sin(time * Tau * 5.0f), {0, 0, 1});
    case PartRole::WingRight: return about(-40.0f * std::sin(time * Tau * 5.0f), {0, 0, 1});
    case PartRole::Tail: return about(kind == CreatureKind::Fish ? 25.0f * std::sin(time * Tau * 3.0f) : 0.0f, {0, 1, 0});
    case PartRole::Head: return about(kind == CreatureKind::Land ? 6.0f * std::sin(time * Tau) : 0.0f, {1, 0, 0});
    case PartRole::Body: break;
    }
    return glm::quat(1, 0, 0, 0);
}

}  // namespace Cubrix
