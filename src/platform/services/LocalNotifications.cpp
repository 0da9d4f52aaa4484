/*
 * Holds the reminder schedule in memory and mirrors it to a JSON file when it changes. Send,
 * Cancel and CancelAll edit the list; Update removes or moves on what has fallen due, then passes
 * it to Present and the received handler. The derived class supplies the clock and the display. An
 * id occurs at most once, the later entry replacing the earlier. Channels are not written to the
 * file, so they have to be registered in each run.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

namespace {
// A damaged or edited file must not flood the desktop.
constexpr size_t kMaxStored = 64;
constexpr size_t kMaxTextBytes = 1024;

// Cuts by bytes, so a multi-byte UTF-8 character can be split at the end; Save copes with that.
std::string Clipped(std::string text) {
    if (text.size() > kMaxTextBytes) text.resize(kMaxTextBytes);
    return text;
}
}  // namespace

LocalNotifications::LocalNotifications(std::string storePath) : m_storePath(std::move(storePath)) {}

std::optional<std::vector<Notification>> LocalNotifications::ParseSchedule(std::string_view text) {
    // With exceptions turned off, broken text gives a discarded value, which is not an array and
    // so ends as nullopt. An empty array is valid and gives an empty schedule.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_array()) return std::nullopt;
    std::vector<Notification> schedule;
    for (const auto& entry : stored) {
        if (schedule.size() >= kMaxStored) break;
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        // Tested before get<int>, which would narrow without notice: an id of 3000000000 is
        // skipped instead of turning into another number.
        if (id == entry.end() || !id->is_number_integer() || *id < std::numeric_limits<int>::min() ||
            *id > std::numeric_limits<int>::max())
            continue;
        Notification note;
        note.id = id->get<int>();
        try {
            // A missing key takes the default, while a value of the wrong type throws and drops
            // the entry.
            note.channel = Clipped(entry.value("channel", std::string()));
            note.title = Clipped(entry.value("title", std::string()));
            note.text = Clipped(entry.value("text", std::string()));
            note.data = Clipped(entry.value("data", std::string()));
            note.fireTime = entry.value("fireTime", 0.0);
            note.repeatSeconds = entry.value("repeatSeconds", 0.0);
        } catch (const nlohmann::json::exception&) {
            continue;  // an entry of the wrong shape is dropped
        }
        if (!std::isfinite(note.fireTime) || !std::isfinite(note.repeatSeconds)) continue;
        note.repeatSeconds = std::max(0.0, note.repeatSeconds);
        std::erase_if(schedule, [&](const Notification& known) { return known.id == note.id; });
        schedule.push_back(std::move(note));
    }
    return schedule;
}

void LocalNotifications::Load() {
    if (m_storePath.empty()) return;
    const auto bytes = Storage::ReadAllBytes(m_storePath);
    if (!bytes) return;
    auto schedule = ParseSchedule(*bytes);
    if (!schedule) {
        Log::Warning("The reminder schedule could not be read; it starts empty");
        return;
    }
    m_scheduled = std::move(*schedule);
}

void LocalNotifications::Save() const {
    if (m_storePath.empty()) return;
    nlohmann::json stored = nlohmann::json::array();
    for (const Notification& note : m_scheduled) {
        stored.push_back({{"id", note.id},
                          {"channel", note.channel},
                          {"title", note.title},
                          {"text", note.text},
                          {"data", note.data},
                          {"fireTime", note.fireTime},
                          {"repeatSeconds", note.repeatSeconds}});
    }
    // The default strict handler would throw on invalid UTF-8, such as a character cut by Clipped;
    // replace writes a substitute character instead.
    Storage::WriteAllAtomic(m_storePath, stored.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    std::erase_if(m_channels, [&](const NotificationChannel& known) { return known.id == channel.id; });
    m_channels.push_back(std::move(channel));
}

void LocalNotifications::Send(Notification notification, double delaySeconds, double repeatSeconds) {
    std::erase_if(m_scheduled, [&](const Notification& known) { return known.id == notification.id; });
    // A negative delay counts as zero, so the reminder is due at the next Update.
    notification.fireTime = Now() + std::max(0.0, delaySeconds);
    notification.repeatSeconds = repeatSeconds > 0.0 ? repeatSeconds : 0.0;
    notification.title = Clipped(std::move(notification.title));
    notification.text = Clipped(std::move(notification.text));
    m_scheduled.push_back(std::move(notification));
    Save();
}

void LocalNotifications::Cancel(int id) {
    const size_t removed = std::erase_if(m_scheduled, [id](const Notification& note) { return note.id == id; });
    if (removed > 0) Save();
}

void LocalNotifications::CancelAll() {
    if (m_scheduled.empty()) return;
    m_scheduled.clear();
    Save();
}

// Works in two passes: first the schedule is brought up to date and saved, then the copies in due
// are shown. The handler can thus call Send or Cancel without disturbing a loop over m_scheduled.
void LocalNotifications::Update() {
    const double now = Now();
    std::vector<Notification> due;
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        if (it->fireTime > now) {
            ++it;
            continue;
        }
        due.push_back(*it);
        if (it->repeatSeconds > 0.0) {
            // Repeats missed while the game was closed are shown once, not one by one.
            const double missed = std::floor((now - it->fireTime) / it->repeatSeconds) + 1.0;
            it->fireTime += missed * it->repeatSeconds;
            ++it;
        } else {
            it = m_scheduled.erase(it);
        }
    }
    if (due.empty()) return;
    Save();
    for (const Notification& note : due) {
        Present(note);
        if (m_onReceived) m_onReceived(note);
    }
}

}  // namespace Cubrix
