#pragma once
// The game clock. The runtime advances it once per frame and once per fixed step.

namespace Cubrix {

struct TimeState {
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.3333333f;
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Seconds of game time since start; inside a fixed update, the time of that step.
    static double time() { return s.inFixedStep ? s.fixedTime : s.time; }
    // Duration of this frame; inside a fixed update, the fixed step.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static double unscaledTime() { return s.unscaledTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { s.fixedDeltaTime = seconds; }
    static double fixedTime() { return s.fixedTime; }
    // Real seconds since start (in headless runs, the sum of the frame lengths that the test chose).
    static double realtimeSinceStartup() { return s.realtime; }
    static int frameCount() { return s.frameCount; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale; }
    // Longest game time one frame may advance, so a stall does not run hundreds of fixed steps.
    static float maximumDeltaTime() { return s.maximumDeltaTime; }


private:
    friend class Runtime;
    static inline TimeState s;
};

}  // namespace Cubrix
