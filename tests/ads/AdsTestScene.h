#pragma once
// A headless run with the advertising manager on the headless advertising service, whose events
// come on its worker thread: Settle() lets the worker raise them and the main thread take them.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/services/AdvertisingHeadless.h"
#include "state/Global.h"

namespace Cubrix::Testing {

class AdsTest : public ::testing::Test {
protected:
    TempFolder folder;
    HeadlessRunner runner;
    AdvertisingHeadless& service = dynamic_cast<AdvertisingHeadless&>(Services::Ads());
    HeadlessAdViewer& viewer = service.viewer();
    AdsManager* manager = nullptr;
    const std::thread::id mainThread = std::this_thread::get_id();

    // With three earlier start-ups the grace delay is one second.
    AdsManager& StartManager(int startups = 3) {
        Global::SetStartupCount(startups);
        manager = &GameObject::Create("ads").AddComponent<AdsManager>();
        Settle();
        return *manager;
    }
    void Settle(int rounds = 6) {
        for (int i = 0; i < rounds; ++i) {
            service.WaitForEvents();
            runner.Step();
        }
    }
    void PassGraceDelay() { manager->m_startupTime = DateTime::Now() - std::chrono::seconds(AdsManager::m_currentAdDelay + 1); }
    // Shows a rewarded video for `zone` and lets the viewer watch it to the end or close it early.
    void WatchVideo(EAdsZone zone, bool toTheEnd) {
        manager->ShowRewardVideo(zone);
        Settle();
        viewer.FinishShowing(toTheEnd);
        Settle();
    }
};

}  // namespace Cubrix::Testing
