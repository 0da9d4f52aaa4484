/*
 * Gives reward tests a game whose outside connections are plain members. The constructor points
 * storage at a folder of its own, empties both preference stores and hooks the clock, the coin
 * payments and the advertising calls to lambdas over the fixture. Tests steer the game through now
 * and videoReady and read the outcome from paid and videos. The destructor unhooks everything
 * before the members go.
 */
#pragma once
// A headless game with fresh preference stores, a hand-moved clock, recorded coin payments and a
// scripted advertising manager whose rewarded video is ready or not.

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "environment/CoinLinks.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardLinks.h"
#include "state/Global.h"

namespace Cubrix::test {

class RewardFixture : public ::testing::Test {
protected:
    RewardFixture() {
        // The process id keeps test processes that run side by side out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("cubrix-rewards-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        Storage::SetPersistentDataPath(m_folder.string());
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        PlayerPrefs::DeleteAll();
        ObscuredPrefs::DeleteAll();
        // These dates are static and outlive a test, so emptying the stores does not reset them.
        Global::m_lastPlayedDate = Global::m_lastFreeGiftDate = Global::m_lastChestGameDate = DateTime::MinValue();
        RewardClock::now = [this] { return now; };
        CoinLinks::updateCoins = [this](int coins, bool) { paid.push_back(coins); };
        RewardLinks::isAdsReady = [this] { return videoReady; };
        RewardLinks::showRewardVideo = [this](RewardZone zone) { videos.push_back(zone); };
    }
    ~RewardFixture() override {
        // The hooks capture this fixture, so none may stay set after it is destroyed.
        RewardClock::now = nullptr;
        RewardLinks::Reset();
        CoinLinks::Reset();
        Storage::SetPersistentDataPath("");
        std::filesystem::remove_all(m_folder);
    }

    int TotalPaid() const {
        int total = 0;
        for (int coins : paid) total += coins;
        return total;
    }

    HeadlessRunner runner;
    DateTime now = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    std::vector<int> paid;
    std::vector<RewardZone> videos;
    bool videoReady = false;

private:
    std::filesystem::path m_folder;
};

}  // namespace Cubrix::test
