/*
 * Keeps achievement progress and best scores in two maps, loaded from one JSON file at
 * construction and written back in full after each accepted report. Authenticate has to be called
 * first in each run, since the signed-in flag is not stored and reports are refused without it.
 * Answers go through the main-thread queue, and for an accepted report they tell whether the write
 * succeeded.
 */
#include "platform/services/GameServicesLocal.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/InGameDialog.h"
#include "platform/storage/Storage.h"
#include "platform/threads/MainThreadQueue.h"

namespace Cubrix {

namespace {
constexpr size_t kMaxEntries = 256;

void ShowList(const char* title, const std::string& lines) {
    InGameDialog::Show(title, lines.empty() ? std::string("Nothing yet.") : lines, {"Close"}, nullptr);
}
}  // namespace

GameServicesLocal::GameServicesLocal(std::string path, MainThreadQueue& mainThread)
    : m_path(std::move(path)), m_mainThread(mainThread) {
    const auto bytes = Storage::ReadAllBytes(m_path);
    if (!bytes) return;
    const Json stored = Json::parse(*bytes, nullptr, false);
    if (!stored.is_object()) {
        Log::Warning("The local game-services file could not be read; progress starts empty");
        return;
    }
    // Converts to the value type of the map it fills. A missing section or a value that is not a
    // number is skipped, so the rest of the file still loads.
    auto readMap = [&](const char* key, auto& into) {
        const auto found = stored.find(key);
        if (found == stored.end() || !found->is_object()) return;
        for (const auto& [id, value] : found->items()) {
            if (into.size() >= kMaxEntries) break;
            if (value.is_number()) into[id] = value.template get<typename std::decay_t<decltype(into)>::mapped_type>();
        }
    };
    readMap("achievements", m_achievements);
    readMap("leaderboards", m_scores);
}

bool GameServicesLocal::Save() const {
    const Json stored = {{"achievements", m_achievements}, {"leaderboards", m_scores}};
    return Storage::WriteAllAtomic(m_path, stored.dump(1, ' ', false, Json::error_handler_t::replace));
}

void GameServicesLocal::Answer(std::function<void(bool)> onAnswer, bool ok) {
    m_mainThread.Post([onAnswer = std::move(onAnswer), ok] {
        if (onAnswer) onAnswer(ok);
    });
}

void GameServicesLocal::Authenticate(std::function<void(bool signedIn)> onAnswer) {
    m_signedIn = true;
    Answer(std::move(onAnswer), true);
}

void GameServicesLocal::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> onAnswer) {
    // Checked before the map is touched, because operator[] would add the entry. Infinity has to
    // be refused here, or the clamp would turn it into 100. At 256 entries new ids are refused,
    // but known ones can still advance.
    if (!m_signedIn || achievementId.empty() || !std::isfinite(percent) ||
        (!m_achievements.contains(achievementId) && m_achievements.size() >= kMaxEntries)) {
        Answer(std::move(onAnswer), false);
        return;
    }
    double& progress = m_achievements[achievementId];
    // Progress does not go down: with 60 stored, a report of 40 leaves 60, and 130 is stored as
    // 100.
    progress = std::max(progress, std::clamp(percent, 0.0, 100.0));
    Answer(std::move(onAnswer), Save());
}

void GameServicesLocal::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onAnswer) {
    if (!m_signedIn || boardId.empty() || (!m_scores.contains(boardId) && m_scores.size() >= kMaxEntries)) {
        Answer(std::move(onAnswer), false);
        return;
    }
    // The first score is stored as it is, so a board can start at -5; operator[] followed by max
    // would make that 0.
    auto [entry, added] = m_scores.try_emplace(boardId, score);
    if (!added) entry->second = std::max(entry->second, score);
    Answer(std::move(onAnswer), Save());
}

void GameServicesLocal::ShowAchievementsUI() {
    std::string lines;
    // The cast truncates, so 99.9 shows as 99% and without the unlocked mark.
    for (const auto& [id, percent] : m_achievements)
        lines += id + "  " + std::to_string(static_cast<int>(percent)) + "%" + (percent >= 100.0 ? "  unlocked\n" : "\n");
    ShowList("Achievements", lines);
}

void GameServicesLocal::ShowLeaderboardUI() {
    std::string lines;
    for (const auto& [id, score] : m_scores) lines += id + "  " + std::to_string(score) + "\n";
    ShowList("Leaderboards", lines);
}

}  // namespace Cubrix
