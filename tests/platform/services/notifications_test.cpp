/*
 * Tests when scheduled reminders are shown, replaced, cancelled and restored from their file. Send
 * takes a delay and a repeat interval in seconds, where an interval of 0 means once. Time moves
 * only by AdvanceClock or the start time given to the constructor, and a due reminder is shown by
 * the next Update. The last test checks that the runner makes that call in its frame.
 */
#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/services/LocalNotificationsHeadless.h"

using namespace Cubrix;
using Cubrix::Testing::TempFolder;

namespace {

Notification Reminder(int id, std::string data = "day2") {
    Notification note;
    note.id = id;
    note.channel = "Main";
    note.title = "Quarrydale";
    note.text = "Come back";
    note.data = std::move(data);
    return note;
}

std::vector<int> Ids(const std::vector<Notification>& notes) {
    std::vector<int> ids;
    for (const auto& note : notes) ids.push_back(note.id);
    return ids;
}

TEST(LocalNotifications, ShownWhenDueOnceOrRepeating) {
    LocalNotificationsHeadless notes;
    std::vector<int> received;
    notes.SetReceivedHandler([&](const Notification& note) { received.push_back(note.id); });
    // Reminder 1 is due once at 60 seconds. Reminder 2 is due at 30 and then repeats after 100.
    notes.Send(Reminder(1), 60.0, 0.0);
    notes.Send(Reminder(2), 30.0, 100.0);

    notes.AdvanceClock(29.0);
    notes.Update();
    EXPECT_TRUE(notes.shown().empty());
    notes.AdvanceClock(1.0);
    notes.Update();
    EXPECT_EQ(Ids(notes.shown()), (std::vector<int>{2}));
    notes.AdvanceClock(30.0);
    notes.Update();
    EXPECT_EQ(Ids(notes.shown()), (std::vector<int>{2, 1}));
    EXPECT_EQ(Ids(notes.scheduled()), (std::vector<int>{2}));  // the repeating one stays
    // Many missed repeats show once.
    notes.AdvanceClock(1000.0);
    // The clock now stands at 1060, so the repeats due from 130 to 1030 were missed, ten in all.
    // The first Update shows one reminder for them and the second shows nothing more.
    notes.Update();
    notes.Update();
    EXPECT_EQ(Ids(notes.shown()), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(received, Ids(notes.shown()));
    EXPECT_EQ(notes.shown()[1].data, "day2");
}

TEST(LocalNotifications, SendingTheSameIdReplacesAndCancelRemoves) {
    LocalNotificationsHeadless notes;
    notes.Send(Reminder(4, "first"), 10.0, 0.0);
    // The same id drops the earlier entry together with its time, so nothing is due at 15 seconds
    // and only "second" appears at 20.
    notes.Send(Reminder(4, "second"), 20.0, 0.0);
    notes.Send(Reminder(5), 20.0, 0.0);
    notes.Send(Reminder(6), 20.0, 0.0);
    ASSERT_EQ(notes.scheduled().size(), 3u);
    notes.Cancel(5);
    // Cancelling an id that was not scheduled has no effect.
    notes.Cancel(99);
    notes.AdvanceClock(15.0);
    notes.Update();
    EXPECT_TRUE(notes.shown().empty());
    notes.AdvanceClock(5.0);
    notes.Update();
    EXPECT_EQ(Ids(notes.shown()), (std::vector<int>{4, 6}));
    EXPECT_EQ(notes.shown()[0].data, "second");

    notes.Send(Reminder(7), 1.0, 5.0);
    notes.CancelAll();
    notes.AdvanceClock(10.0);
    notes.Update();
    // The two already shown stay in the record, since CancelAll only removes what is still to
    // come.
    EXPECT_EQ(notes.shown().size(), 2u);
}

TEST(LocalNotifications, KeptAcrossARestartAndShownAtTheNextStartWhenDueMeanwhile) {
    TempFolder folder;
    const std::string store = folder / "Notifications.json";
    {
        LocalNotificationsHeadless notes(store, 1000.0);
        // The file must hold the due time rather than the delay: reminder 3 is due at 1060 and
        // reminder 8 at 8200, while the restart happens at 4600.
        notes.Send(Reminder(3), 60.0, 0.0);
        notes.Send(Reminder(8), 7200.0, 0.0);
    }
    LocalNotificationsHeadless later(store, 1000.0 + 3600.0);
    // Loading neither shows nor discards an overdue reminder; that waits for Update.
    EXPECT_EQ(Ids(later.scheduled()), (std::vector<int>{3, 8}));
    later.Update();
    EXPECT_EQ(Ids(later.shown()), (std::vector<int>{3}));
    // The second object is still alive here, so Update itself must have saved the removal of
    // reminder 3. Otherwise it would be shown again at the next start.
    LocalNotificationsHeadless third(store, 1000.0 + 3600.0);
    EXPECT_EQ(Ids(third.scheduled()), (std::vector<int>{8}));
}

TEST(LocalNotifications, ADamagedScheduleFileStartsEmptyOrKeepsItsGoodEntries) {
    TempFolder folder;
    const std::string store = folder / "Notifications.json";
    TempFolder::Write(store, "not json");
    EXPECT_TRUE(LocalNotificationsHeadless(store).scheduled().empty());
    // A text id, an entry that is no object and a number as title each cost only their own entry.
    // Reminder 3 has no title at all and is kept, so a missing field is allowed where a wrong type
    // is not.
    TempFolder::Write(store, R"([{"id": "x"}, 5, {"id": 2, "fireTime": 10, "title": 7}, {"id": 3, "fireTime": 10}])");
    EXPECT_EQ(Ids(LocalNotificationsHeadless(store).scheduled()), (std::vector<int>{3}));
}

TEST(LocalNotifications, TheRunnerShowsDueRemindersEachFrame) {
    HeadlessRunner runner;
    auto& notes = dynamic_cast<LocalNotificationsHeadless&>(Services::Notifications());
    notes.RegisterChannel({"Main", "Android Channel", "Generic notifications", 3});
    notes.Send(Reminder(1), 5.0, 0.0);
    runner.Step();
    EXPECT_TRUE(notes.shown().empty());
    notes.AdvanceClock(5.0);
    runner.Step();
    EXPECT_EQ(notes.shown().size(), 1u);
    EXPECT_EQ(notes.channels().size(), 1u);
}

}  // namespace
