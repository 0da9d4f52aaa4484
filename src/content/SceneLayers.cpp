/*
 * Names the game scene's two object layers in the engine's table.
 */
#include "content/SceneLayers.h"

#include "platform/core/Layers.h"

namespace Cubrix::SceneLayers {

void Register() {
    Layers::SetName(IgnoreRaycast, "Ignore Raycast");
    Layers::SetName(Coin, "Coin");
}

}  // namespace Cubrix::SceneLayers
