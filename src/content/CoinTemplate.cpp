/*
 * Assembles the coin template from a box mesh, a gold material, a trigger and a value range, and
 * hands it to a new placement object; BuildPlacement makes its own template through Create, so no
 * earlier call is needed.
 */
#include "content/CoinTemplate.h"

#include <memory>

#include "content/BlockMeshBuilder.h"
#include "content/SceneLayers.h"
#include "environment/CoinController.h"
#include "environment/CoinPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Cubrix {

namespace {

constexpr glm::vec4 kGold{1.0f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec2 kValueRange{1.0f, 4.0f};  // 1, 2 or 3 coins
constexpr float kPickupRadius = 0.5f;

}  // namespace

GameObject& CoinTemplate::Create() {
    GameObject& coin = GameObject::CreateTemplate(TemplateName);
    coin.SetLayer(SceneLayers::Coin);
    BlockMeshBuilder disc;
    disc.AddBox({-0.25f, 0.25f, -0.04f}, {0.25f, 0.75f, 0.04f}, FaceTiles::All(0));
    coin.AddComponent<MeshFilter>().mesh = disc.Build();
    auto material = std::make_shared<Material>();
    material->name = "Coin";
    material->color = kGold;
    MeshRenderer& renderer = coin.AddComponent<MeshRenderer>();
    renderer.materials = {material};
    renderer.isStatic = true;  // a coin lies still until it is taken
    SphereCollider& trigger = coin.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    // The sphere shares the disc's centre at y = 0.5 and spans y = 0 to 1, well past the disc's
    // corners at about 0.35 from that centre, so pickup starts before the visible coin is touched.
    trigger.SetRadius(kPickupRadius);
    trigger.SetCenter({0.0f, 0.5f, 0.0f});
    coin.AddComponent<CoinController>().m_valueRange = kValueRange;
    return coin;
}

CoinPlacement& CoinTemplate::BuildPlacement() {
    GameObject& coin = Create();
    CoinPlacement& placement = GameObject::Create(PlacementName).AddComponent<CoinPlacement>();
    placement.m_coinTemplate = &coin;
    return placement;
}

}  // namespace Cubrix
