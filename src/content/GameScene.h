#pragma once
// Scene 1, the game: the engine object with the chunk template, the player with its camera and
// chunk loader, the sun, and the HUD canvas. Opens the world named by Global::WorldName as an
// existing world when its folder is there, otherwise as a new one.

#include <string>

namespace Cubrix {

class GameObject;

class GameScene {
public:
    static constexpr int Index = 1;
    static constexpr const char* EngineObjectName = "Engine";
    static constexpr const char* PlayerObjectName = "Player";
    static constexpr const char* CameraObjectName = "FirstPersonCamera";

    // Picks new or existing world for `worldName` (an invalid name keeps the current one).
    static void ChooseWorld(const std::string& worldName);
    static void Build();

private:
    static GameObject& BuildChunkTemplate();
    static void BuildEngine(GameObject& chunkTemplate);
    static void BuildSun();
    static GameObject& BuildPlayer();
};

}  // namespace Cubrix
