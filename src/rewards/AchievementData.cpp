/*
 * Holds lifetime achievement counters in one object that is created on first use and survives
 * scene loads. Counters are read from preferences once, grow in memory through Count, and are
 * written back as comma-separated text by SaveData, which also submits scores. Pausing the
 * application triggers that save; counting alone does not.
 */
#include "rewards/AchievementData.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "rewards/GameServicesController.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

AchievementData& AchievementData::Instance() {
    if (AchievementData* live = m_instance.get()) return *live;
    GameObject& object = GameObject::Create("AchievementData");
    DontDestroyOnLoad(object);
    AchievementData& data = object.AddComponent<AchievementData>();
    m_instance = &data;
    // Has to run before the object is handed out, because Count and the leaderboard step index the
    // list it fills.
    data.Init();
    return data;
}

void AchievementData::Init() {
    const std::array<int, kCounters> counters = ParseSaveData(ObscuredPrefs::GetString(PreferenceKeys::Achievements, "0,0,0,0"));
    m_achievements.assign(counters.begin(), counters.end());
}

std::array<int, AchievementData::kCounters> AchievementData::ParseSaveData(std::string_view text) {
    std::array<int, kCounters> counters{};
    size_t start = 0;
    for (int i = 0; i < kCounters && start <= text.size(); ++i) {
        // A missing comma makes the field run to the end of the text, and the next start then lies
        // past it and ends the loop. "7,-3" gives 7 and 0, with the remaining counters left at 0.
        const size_t comma = std::min(text.find(',', start), text.size());
        int value = 0;
        Global::TryConvert(text.substr(start, comma - start), value);
        counters[static_cast<size_t>(i)] = std::max(0, value);
        start = comma + 1;
    }
    return counters;
}

std::string AchievementData::GetAchievementSaveData() const {
    std::string text;
    for (size_t i = 0; i < m_achievements.size(); ++i) text += (i ? "," : "") + std::to_string(m_achievements[i]);
    return text;
}

void AchievementData::SaveData() {
    ObscuredPrefs::SetString(PreferenceKeys::Achievements, GetAchievementSaveData());
    SubmetLeaderboards();
}

void AchievementData::SubmetLeaderboards() {
    GameServicesController* services = GameServicesController::instance.get();
    if (!services) return;
    for (int board = 0; board < 3; ++board) services->SubmitScoreToLeaderBoard(m_achievements[static_cast<size_t>(board)], board);
}

void AchievementData::Count(AchievementType type, int amount) {
    int& counter = m_achievements[static_cast<size_t>(type)];
    // Kept from before the change because the services are given both the new and the old value.
    const int previous = counter;
    // A lifetime counter saturates rather than wrapping into the negative.
    counter = amount > std::numeric_limits<int>::max() - counter ? std::numeric_limits<int>::max() : counter + amount;
    if (GameServicesController* services = GameServicesController::instance.get()) services->CheckForAchievments(type, counter, previous);
}

void AchievementData::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void AchievementData::OnDestroy() {
    if (m_instance == this) m_instance.reset();
}

}  // namespace Cubrix
