#pragma once
// Scene 1, the game: the engine object with the chunk template, the player rig with its arm and
// held-item models, the creature store, the sky, the HUD canvas and the frame-rate label. Opens
// the world named by Global::WorldName as an existing world when its folder is there, otherwise
// as a new one.

#include <memory>
#include <string>
#include <vector>

#include "content/PlayerRig.h"
#include "content/WorldAssembly.h"

namespace Cubrix {

class Engine;
class GameObject;
class Material;
struct BlockTable;

class GameScene {
public:
    static constexpr int Index = 1;
    static constexpr const char* EngineObjectName = WorldAssembly::EngineObjectName;
    static constexpr const char* PlayerObjectName = PlayerRig::PlayerObjectName;
    static constexpr const char* CameraObjectName = PlayerRig::CameraObjectName;

    // Picks new or existing world for `worldName` (an invalid name keeps the current one).
    static void ChooseWorld(const std::string& worldName);
    static void Build();

private:
    static void BuildRunObjects();
    static const Engine& BuildWorld(const BlockTable& table, const std::vector<std::shared_ptr<Material>>& materials);
    static void BuildPlayer(const BlockTable& table, const std::vector<Ref<GameObject>>& blocks,
                            const std::vector<std::shared_ptr<Material>>& materials);
};

}  // namespace Cubrix
