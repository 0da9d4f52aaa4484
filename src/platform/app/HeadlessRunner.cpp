#include "platform/app/HeadlessRunner.h"

#include "platform/app/Application.h"

namespace Cubrix {

HeadlessRunner::HeadlessRunner() { Application::ClearQuitRequest(); }

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::RunFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames, float seconds) {
    for (int i = 0; i < maxFrames; ++i) {
        Step(seconds);
        if (condition()) return true;
    }
    return false;
}

}  // namespace Cubrix
