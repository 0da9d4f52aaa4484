#pragma once
// The sky of the game scene: the sun on its pivot with the day and night cycle, the fog, the
// horizon band that carries the sky's colours around the camera, and a drifting ring of clouds.
// Build it after the player, whose position the clouds start from.

namespace Cubrix {

class SkyController;

class SkyBuilder {
public:
    static constexpr const char* CycleObjectName = "DayNightCycle";
    static constexpr const char* SkyObjectName = "Sky";
    static constexpr const char* CloudsObjectName = "Clouds";

    static void Build();

private:
    static void BuildSun();
    static SkyController& BuildHorizonBand();
    static void BuildClouds(SkyController& sky);
};

}  // namespace Cubrix
