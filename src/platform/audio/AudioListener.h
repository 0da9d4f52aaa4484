#pragma once
// Where the player hears from: the game puts it on the camera. The newest enabled one is used.

#include "platform/core/Component.h"

namespace Cubrix {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Cubrix
