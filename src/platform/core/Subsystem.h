#pragma once
// A backend that takes part in the frame: input, physics, rendering, audio.
// The runtime calls each at its point of the frame, in the order they were added.

namespace Cubrix {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Step 1: read input and window events.
    virtual void BeginFrame() {}
    // Step 2, once per fixed step after the fixed updates: simulate and deliver trigger events.
    virtual void FixedStep(float /*seconds*/) {}
    // Step 5: draw.
    virtual void Render() {}
    // After the frame's pending destroys.
    virtual void EndFrame() {}
};

}  // namespace Cubrix
