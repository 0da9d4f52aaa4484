/*
 * Keeps achievement progress and board scores in two maps, filled from a JSON file at construction
 * and written back whole on each accepted report. Reports are refused until Authenticate has set
 * m_signedIn. Callbacks go through Answer, which posts them to the main-thread queue instead of
 * calling them directly. The two screens format the maps into text for one in-game dialog.
 */
#include "platform/services/GameServicesLocal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/InGameDialog.h"
#include "platform/storage/Storage.h"
#include "platform/threads/MainThreadQueue.h"

namespace Cubrix {

namespace {
// Bounds each map, both on loading and when a report brings a new id; ids already held can still
// be updated at the limit.
constexpr size_t kMaxEntries = 256;
constexpr uintmax_t kMaxFileBytes = 1024 * 1024;

void ShowList(const char* title, const std::string& lines) {
    InGameDialog::Show(title, lines.empty() ? std::string("Nothing yet.") : lines, {"Close"}, nullptr);
}
}  // namespace

GameServicesLocal::GameServicesLocal(std::string path, MainThreadQueue& mainThread)
    : m_path(std::move(path)), m_mainThread(mainThread) {
    std::error_code error;
    if (!std::filesystem::exists(m_path, error)) return;
    // Far more than kMaxEntries entries take: a larger file is not one this program wrote.
    const auto size = std::filesystem::file_size(m_path, error);
    // A failed size query, an oversized file and a failed read all end as nullopt.
    const std::optional<std::string> bytes = !error && size <= kMaxFileBytes ? Storage::ReadAllBytes(m_path) : std::nullopt;
    // With exceptions off, bad text parses to a discarded value. Neither that nor the null Json of
    // a failed read is an object, so both take the branch below.
    const Json stored = bytes ? Json::parse(*bytes, nullptr, false) : Json();
    if (!stored.is_object()) {
        // The next report writes the file anew; the old one stays where it can be looked at.
        const std::optional<std::string> copy = Storage::KeepDamagedCopy(m_path);
        Log::Error("The local game-services file " + m_path + " could not be read; progress starts empty" +
                   (copy ? " and the file is kept as " + *copy : std::string()));
        return;
    }
    std::vector<std::string> dropped;
    // A missing key is no damage and leaves its map empty. A value of the wrong kind is noted in
    // `dropped` while its neighbours still load.
    auto readMap = [&](const char* key, auto& into, auto readValue) {
        const auto found = stored.find(key);
        if (found == stored.end()) return;
        if (!found->is_object()) {
            dropped.push_back(key);
            return;
        }
        for (const auto& [id, value] : found->items()) {
            if (into.size() >= kMaxEntries) break;
            if (const auto typed = readValue(value)) into[id] = *typed;
            else dropped.push_back(std::string(key) + "/" + id);
        }
    };
    readMap("achievements", m_achievements, [](const Json& value) -> std::optional<double> {
        if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= 100.0)) return std::nullopt;
        return value.get<double>();
    });
    readMap("leaderboards", m_scores, [](const Json& value) -> std::optional<int64_t> {
        // A number above INT64_MAX, such as 9223372036854775808, falls through to the next test,
        // where it converts to a negative value and is refused.
        if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
            return static_cast<int64_t>(value.get<uint64_t>());
        if (value.is_number_integer() && value.get<int64_t>() >= 0) return value.get<int64_t>();
        return std::nullopt;
    });
    if (dropped.empty()) return;
    // Copied here, before a report can overwrite the file, so the dropped values can still be
    // looked up.
    const std::optional<std::string> copy = Storage::KeepDamagedCopy(m_path);
    for (const std::string& entry : dropped)
        Log::Error("The local game-services file " + m_path + " holds an unreadable value at \"" + entry +
                   "\"; it starts at 0" + (copy ? "; the file as it was is kept as " + *copy : std::string()));
}

bool GameServicesLocal::Save() const {
    const Json stored = {{"achievements", m_achievements}, {"leaderboards", m_scores}};
    // The replace handler swaps invalid UTF-8 in an id for a replacement character; the default
    // strict one would throw out of the report.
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
    // NaN has to be refused before the clamp below, which would not bring it into range.
    if (!m_signedIn || achievementId.empty() || !std::isfinite(percent) ||
        (!m_achievements.contains(achievementId) && m_achievements.size() >= kMaxEntries)) {
        Answer(std::move(onAnswer), false);
        return;
    }
    double& progress = m_achievements[achievementId];
    // A stored 60 stays 60 after a report of 40, and a report of 130 is clamped to 100.
    progress = std::max(progress, std::clamp(percent, 0.0, 100.0));
    // The answer tells whether the file was written. The map keeps the new value even if it was
    // not, so the next successful save includes it.
    Answer(std::move(onAnswer), Save());
}

void GameServicesLocal::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onAnswer) {
    if (!m_signedIn || boardId.empty() || (!m_scores.contains(boardId) && m_scores.size() >= kMaxEntries)) {
        Answer(std::move(onAnswer), false);
        return;
    }
    // try_emplace leaves a score already held untouched, so the line below can compare: 500
    // followed by 300 keeps 500.
    auto [entry, added] = m_scores.try_emplace(boardId, score);
    if (!added) entry->second = std::max(entry->second, score);
    Answer(std::move(onAnswer), Save());
}

void GameServicesLocal::ShowAchievementsUI() {
    std::string lines;
    // The cast cuts off the fraction, so 99.9 shows as 99% and is not yet unlocked.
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
