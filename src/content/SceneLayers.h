#pragma once
// The named object layers of the game scene. The voxel raycast looks through "Ignore Raycast" and
// "Coin", so neither the sky nor a coin in front of a block stops the player reaching the block.

namespace Cubrix::SceneLayers {

inline constexpr int IgnoreRaycast = 2;
inline constexpr int Coin = 9;

void Register();

}  // namespace Cubrix::SceneLayers
