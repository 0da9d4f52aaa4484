/*
 * Builds the template objects for treasure pickups from a small table of looks. Create walks the
 * table in order and hands each row to Pickup, which assembles one object: a box mesh with its own
 * material, a trigger sphere and the treasure data. The result keeps the table's order, so the
 * rows must stay in step with the treasure type numbers.
 */
#include "content/TreasureTemplates.h"

#include <memory>

#include "content/BlockMeshBuilder.h"
#include "content/SceneLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "rewards/TreasureObject.h"

namespace Cubrix {

namespace {

struct Look {
    const char* name;
    ETreasureType type;
    glm::vec4 color;
    glm::vec3 half;  // half size of the box
    glm::vec2 valueRange;
};

GameObject& Pickup(const Look& look) {
    GameObject& pickup = GameObject::CreateTemplate(look.name);
    pickup.SetLayer(SceneLayers::Coin);
    BlockMeshBuilder box;
    // The box stands on the object's origin rather than around it: the coin row's half height of
    // 0.1 gives a box from y = 0 to y = 0.2.
    box.AddBox({-look.half.x, 0.0f, -look.half.z}, {look.half.x, 2.0f * look.half.y, look.half.z}, FaceTiles::All(0));
    pickup.AddComponent<MeshFilter>().mesh = box.Build();
    auto material = std::make_shared<Material>();
    material->name = look.name;
    material->color = look.color;
    pickup.AddComponent<MeshRenderer>().materials = {material};
    SphereCollider& trigger = pickup.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    // The sphere does not depend on the look: with radius 0.6 and its centre at 0.5 it reaches
    // from y = -0.1 to y = 1.1.
    trigger.SetRadius(0.6f);
    trigger.SetCenter({0.0f, 0.5f, 0.0f});
    TreasureObject& treasure = pickup.AddComponent<TreasureObject>();
    treasure.m_type = look.type;
    treasure.m_valueRange = look.valueRange;
    return pickup;
}

}  // namespace

std::vector<Ref<GameObject>> TreasureTemplates::Create() {
    const Look looks[] = {
        {"TreasureCoins", ETreasureType::coin, {1.0f, 0.8f, 0.2f, 1.0f}, {0.2f, 0.1f, 0.2f}, {5.0f, 16.0f}},
        {"BronzeChest", ETreasureType::bronzeChest, {0.72f, 0.45f, 0.2f, 1.0f}, {0.3f, 0.22f, 0.22f}, {1.0f, 1.0f}},
        {"SilverChest", ETreasureType::silverChest, {0.78f, 0.8f, 0.85f, 1.0f}, {0.3f, 0.22f, 0.22f}, {1.0f, 1.0f}},
        {"GoldChest", ETreasureType::goldChest, {1.0f, 0.84f, 0.0f, 1.0f}, {0.3f, 0.22f, 0.22f}, {1.0f, 1.0f}},
    };
    std::vector<Ref<GameObject>> templates;
    for (const Look& look : looks) templates.emplace_back(&Pickup(look));
    return templates;
}

}  // namespace Cubrix
