#pragma once
// A short text low over the middle of the game that goes away by itself after a few seconds.
// It takes no touches and stays across scene loads; a newer message replaces the one on screen.
//
//   InGameMessage::Show("Saved Quarrydale 2026-12-25 14-05-09.png\nin ~/Pictures/Quarrydale", 4.0f);

#include <string>

namespace Cubrix {

class GameObject;

class InGameMessage {
public:
    static constexpr const char* kName = "ServiceMessage";

    static GameObject& Show(const std::string& message, float seconds);
};

}  // namespace Cubrix
