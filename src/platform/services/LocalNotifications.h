#pragma once
// Local reminders: schedule by identifier on a channel after a delay, optionally repeating; cancel one
// or all. Sending again with the same identifier replaces the earlier one. The schedule is kept in a
// file, so a reminder that fell due while the game was closed is shown at the next start.
//
//   auto& notes = Services::Notifications();
//   notes.RegisterChannel({"Main", "Android Channel", "Generic notifications", 3});
//   notes.SetReceivedHandler([](const Notification& n) { Global::m_pushRewardID = n.id; });
//   notes.Send({.id = 3, .channel = "Main", .title = "Quarrydale", .text = "...", .data = "day2"},
//              172800.0, 0.0);

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct Notification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string data;            // handed back when the reminder is received
    double fireTime = 0.0;       // seconds since the Unix epoch
    double repeatSeconds = 0.0;  // 0: once
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    void RegisterChannel(NotificationChannel channel);
    // Fires `delaySeconds` from now; repeats every `repeatSeconds` when that is above 0.
    void Send(Notification notification, double delaySeconds, double repeatSeconds);
    void Cancel(int id);
    void CancelAll();
    // Called for each reminder shown while the game runs.
    void SetReceivedHandler(std::function<void(const Notification&)> handler) { m_onReceived = std::move(handler); }
    // The reminder whose tap started the app; none on a normal start (and always none on desktop).
    virtual std::optional<Notification> launchedBy() const { return std::nullopt; }

    const std::vector<Notification>& scheduled() const { return m_scheduled; }
    const std::vector<NotificationChannel>& channels() const { return m_channels; }

    // Once per frame: shows what is due and moves repeating reminders on.
    void Update();

    // The stored schedule's JSON; none when it is not a JSON array. Entries of the wrong shape are dropped.
    static std::optional<std::vector<Notification>> ParseSchedule(std::string_view text);

protected:
    // `storePath` empty keeps the schedule in memory only.
    explicit LocalNotifications(std::string storePath);
    // Call from the derived constructor, once the clock can be read.
    void Load();
    virtual double Now() const = 0;
    virtual void Present(const Notification& notification) = 0;

private:
    void Save() const;

    std::string m_storePath;
    std::vector<NotificationChannel> m_channels;
    std::vector<Notification> m_scheduled;
    std::function<void(const Notification&)> m_onReceived;
};

}  // namespace Cubrix
