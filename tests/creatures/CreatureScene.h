#pragma once
// A floor, a player the creatures measure their distance to, and the game's own creature templates.

#include <string>

#include "../physics/PhysicsScene.h"
#include "blocks/VoxelEventsLinks.h"
#include "content/BlockBehaviours.h"
#include "creatures/CharacterAI.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "world/Engine.h"

namespace Cubrix::CreatureTests {

constexpr float Frame = 1.0f / 60.0f;

class CreatureScene {
public:
    // The floor's top lies at y = 0.
    CreatureScene() {
        Random::InitState(11);
        test::TriangleSoup soup;
        soup.AddFloor(60);
        test::AddMeshObject("Floor", soup);
        VoxelEventsLinks::playerObject = [p = Ref<GameObject>(player)] { return p.get(); };
        Engine::SeaLevel = 10.0f;
        Engine::lowLimit = -40;
        Engine::highLimit = 80;
    }
    ~CreatureScene() {
        VoxelEventsLinks::Reset();
        Layers::Reset();
    }

    // A copy of the game's template `name` ("Cow", "Parrot", "Clownfish", ...) standing at `feet`.
    template <class Behaviour>
    Behaviour& Spawn(const std::string& name, glm::vec3 feet) {
        GameObject* creatureTemplate = BlockBehaviours::CreateSpawnedItem(name, nullptr);
        GameObject& creature = Instantiate(*creatureTemplate, feet, glm::quat(1, 0, 0, 0));
        return *creature.GetComponent<Behaviour>();
    }

    void Run(float seconds) { runner.RunFrames(static_cast<int>(seconds / Frame + 0.5f), Frame); }

    HeadlessRunner runner;
    GameObject& player = GameObject::Create("Player");
};

}  // namespace Cubrix::CreatureTests
