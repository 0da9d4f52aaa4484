#pragma once
// Where the player hears from when the scene has no main camera (which is heard from otherwise).
// The newest enabled one is used.

#include "platform/core/Component.h"

namespace Cubrix {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Cubrix
