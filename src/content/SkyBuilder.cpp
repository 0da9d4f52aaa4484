#include "content/SkyBuilder.h"

#include <cmath>
#include <memory>
#include <random>

#include "content/BlockMeshBuilder.h"
#include "content/SceneLayers.h"
#include "content/SceneSettings.h"
#include "environment/CloudController.h"
#include "environment/CloudDrift.h"
#include "environment/DayNightCycle.h"
#include "environment/SkyController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "state/Settings.h"

namespace Cubrix {

namespace {

// Moonlight: dim and blue, but the land and what the player builds stay readable.
constexpr glm::vec4 kNightAmbient{0.15f, 0.16f, 0.25f, 1.0f};
constexpr glm::vec4 kDayAmbient{0.45f, 0.47f, 0.52f, 1.0f};
constexpr glm::vec3 kSunColor{1.0f, 0.96f, 0.88f};

// Inside the camera's far plane (300) and beyond every cloud but those in the ring's far corners.
constexpr float kBandRadius = 290.0f;
constexpr int kBandSegments = 32;
// Rings of the band: elevation in degrees and how much of the horizon colour covers the sky there.
struct BandRing {
    float elevation, opacity;
};
// Listed from the lowest ring up; neighbouring rings are joined and the opacity blends between
// them, so halfway from 10 to 20 degrees it is about 0.3.
constexpr BandRing kBandRings[] = {{-60.0f, 1.0f}, {-4.0f, 1.0f}, {3.0f, 0.85f}, {10.0f, 0.45f}, {20.0f, 0.15f}, {34.0f, 0.0f}};

// Clouds: a 4 x 4 grid of groups over the ring's 400-unit square, above the birds' band.
constexpr int kCloudGrid = 4;
constexpr float kCloudCell = CloudController::WrapSpan / kCloudGrid;
constexpr float kCloudHeight = 105.0f;
constexpr float kCloudThickness = 4.0f;
constexpr glm::vec3 kWind{1.5f, 0.0f, 0.6f};
constexpr unsigned kCloudSeed = 20261225u;  // the same sky in every world; the shared generator is left alone

void OnSkyLayer(GameObject& object) { object.SetLayer(SceneLayers::IgnoreRaycast); }

glm::vec3 OnSphere(float elevationDegrees, float azimuth) {
    const float e = glm::radians(elevationDegrees);
    return kBandRadius * glm::vec3(std::cos(e) * std::sin(azimuth), std::sin(e), std::cos(e) * std::cos(azimuth));
}

// The band's triangles face its centre: clockwise as seen from the camera inside it.
std::shared_ptr<Mesh> HorizonBandMesh() {
    auto mesh = std::make_shared<Mesh>();
    constexpr int rings = static_cast<int>(std::size(kBandRings));
    for (const BandRing& ring : kBandRings)
        for (int s = 0; s <= kBandSegments; ++s) {
            // The loop includes s = 32, which repeats the position of s = 0. Each ring thus has 33
            // vertices, and the last quad can use s + 1 without wrapping round.
            const float azimuth = glm::two_pi<float>() * static_cast<float>(s) / kBandSegments;
            mesh->vertices.push_back(OnSphere(ring.elevation, azimuth));
            mesh->colors.emplace_back(1.0f, 1.0f, 1.0f, ring.opacity);
            mesh->normals.push_back(-glm::normalize(mesh->vertices.back()));
        }
    std::vector<uint32_t> triangles;
    // Must match the order in which the vertices were added: ring 2, segment 5 is 2 * 33 + 5 = 71.
    auto at = [](int ring, int segment) { return static_cast<uint32_t>(ring * (kBandSegments + 1) + segment); };
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < kBandSegments; ++s) {
            const uint32_t low = at(r, s), lowNext = at(r, s + 1), high = at(r + 1, s), highNext = at(r + 1, s + 1);
            triangles.insert(triangles.end(), {low, high, highNext, low, highNext, lowNext});
        }
    // Keep whichever turning order faces the centre.
    const glm::vec3 a = mesh->vertices[triangles[0]], b = mesh->vertices[triangles[1]], c = mesh->vertices[triangles[2]];
    // The first triangle's normal is compared with the direction to the centre. One test is enough
    // because every quad is wound alike. With the rings listed upwards nothing is swapped; a table
    // listed downwards would need the swap.
    if (glm::dot(glm::cross(b - a, c - a), -a) < 0.0f)
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> CloudGroupMesh(std::mt19937& random) {
    auto uniform = [&random](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    BlockMeshBuilder builder;
    const int pieces = std::uniform_int_distribution<int>(2, 4)(random);
    for (int i = 0; i < pieces; ++i) {
        const glm::vec3 centre(uniform(-12.0f, 12.0f), 0.0f, uniform(-10.0f, 10.0f));
        // Pieces share the height range -2 to 2, so overlapping boxes join into one flat cloud. A
        // group reaches at most 12 + 18 = 30 along x and 10 + 14 = 24 along z.
        const glm::vec3 half(uniform(7.0f, 18.0f), kCloudThickness * 0.5f, uniform(5.0f, 14.0f));
        builder.AddBox(centre - half, centre + half, FaceTiles::All(0));
    }
    return builder.Build();
}

}  // namespace

void SkyBuilder::Build() {
    SceneLayers::Register();
    // Until the start menu passes the setting on, the game scene reads it itself: on by default.
    Settings::DayAndNight.Load();
    BuildSun();
    BuildClouds(BuildHorizonBand());
}

void SkyBuilder::BuildSun() {
    GameObject& pivot = GameObject::Create("SunPivot");
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetParent(&pivot.transform(), false);
    // The pivot looks up at noon; the light on it looks the other way, down onto the land.
    sun.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    Light& light = sun.AddComponent<Light>();
    light.color = kSunColor;
    light.intensity = 1.0f;

    GameObject& cycleObject = GameObject::Create(CycleObjectName);
    DayNightCycle& cycle = cycleObject.AddComponent<DayNightCycle>();
    cycle.sunLight = &light;
    cycle.trSun = &pivot.transform();
    cycle.m_nightAmbientColor = kNightAmbient;
    cycle.m_dayAmbienColor = kDayAmbient;
    cycle.secondsInFullDay = SceneSettings::secondsInFullDay;
    cycle.morningTimeOfDay = SceneSettings::startTimeOfDay;

    RenderSettings::fog = true;
}

SkyController& SkyBuilder::BuildHorizonBand() {
    GameObject& band = GameObject::Create(SkyObjectName);
    OnSkyLayer(band);
    band.AddComponent<MeshFilter>().mesh = HorizonBandMesh();
    auto material = std::make_shared<Material>();
    material->name = "HorizonBand";
    material->kind = ShaderKind::Unlit;
    material->fog = false;
    band.AddComponent<MeshRenderer>().materials = {material};
    SkyController& sky = band.AddComponent<SkyController>();
    sky.horizonMaterial = material;
    sky.m_dayZenith = glm::vec3(SceneSettings::SkyColor);
    return sky;
}

void SkyBuilder::BuildClouds(SkyController& sky) {
    GameObject& clouds = GameObject::Create(CloudsObjectName);
    OnSkyLayer(clouds);
    auto material = std::make_shared<Material>();
    material->name = "Clouds";
    material->kind = ShaderKind::Unlit;
    material->fog = false;
    // Positions and meshes all draw from this one generator, so an added or removed draw changes
    // every group after it.
    std::mt19937 random(kCloudSeed);
    for (int i = 0; i < kCloudGrid; ++i)
        for (int j = 0; j < kCloudGrid; ++j) {
            GameObject& group = GameObject::Create("CloudGroup");
            OnSkyLayer(group);
            group.transform().SetParent(&clouds.transform(), false);
            const float jitter = kCloudCell * 0.4f;
            // Cell centres lie at -150, -50, 50 and 150; a shift of up to 40 keeps each group's
            // origin within 190 of the middle and so inside the 400 unit square.
            group.transform().SetLocalPosition(
                {(static_cast<float>(i) + 0.5f) * kCloudCell - CloudController::WrapSpan * 0.5f +
                     std::uniform_real_distribution<float>(-jitter, jitter)(random),
                 kCloudHeight + std::uniform_real_distribution<float>(0.0f, 10.0f)(random),
                 (static_cast<float>(j) + 0.5f) * kCloudCell - CloudController::WrapSpan * 0.5f +
                     std::uniform_real_distribution<float>(-jitter, jitter)(random)});
            group.AddComponent<MeshFilter>().mesh = CloudGroupMesh(random);
            group.AddComponent<MeshRenderer>().materials = {material};
        }
    clouds.AddComponent<CloudDrift>().windVelocity = kWind;
    sky.cloudMaterial = material;
    // Initialize runs last, when all sixteen groups hang under this object.
    clouds.AddComponent<CloudController>().Initialize();
}

}  // namespace Cubrix
