/*
 * Tests the services around the game: opening links, asking for a review, keeping achievements and
 * scores on disk, reporting reachability and writing numbers by culture. Headless versions record
 * or script what a device would do, while the desktop review prompt and the achievements screen
 * build a real in-game dialog that the tests find by name. The desktop prompt and the local game
 * services answer through the main thread, so a frame has to be stepped before their callbacks are
 * checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>

#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClientHeadless.h"
#include "platform/services/DeviceStatusDesktop.h"
#include "platform/services/GameServicesLocal.h"
#include "platform/services/InGameDialog.h"
#include "platform/services/ReviewPromptDesktop.h"
#include "platform/services/ReviewPromptHeadless.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/services/UrlOpenerHeadless.h"
#include "platform/text/Culture.h"

using namespace Cubrix;

namespace {

TEST(UrlOpener, OpensHttpsAndStoreLinksAndRefusesEverythingElse) {
    HeadlessRunner runner;
    auto& links = dynamic_cast<UrlOpenerHeadless&>(Services::Links());
    LogCapture log;
    // The scheme is matched without regard to case, but the address is passed on as it was
    // written. A scheme with nothing after it is refused, and so is any address holding a space or
    // a line break.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.test/game", true},
        {"HTTPS://example.test/", true},
        {"market://details?id=quarrydale", true},
        {"http://example.test/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:", false},
        {"https://example.test/a b", false},
        {"https://example.test/\n--flag", false},
        {"no scheme", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(Services::Links().OpenURL(url), allowed) << url;
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.test/game", "HTTPS://example.test/",
                                                        "market://details?id=quarrydale"}));
    // One warning for each of the eight refused addresses.
    EXPECT_EQ(log.Count(LogLevel::Warning), 8);
    // The warning must not repeat the refused address in the log.
    EXPECT_FALSE(log.Contains("passwd"));
}

TEST(ReviewPrompt, HeadlessAnswersAsScripted) {
    HeadlessRunner runner;
    auto& review = dynamic_cast<ReviewPromptHeadless&>(Services::Review());
    std::optional<ReviewInfo> info;
    // Starts as an error, so that NoError below proves the callback has run. No frame is stepped
    // here, so the headless prompt must answer within the call.
    ReviewError error = ReviewError::Unavailable;
    Services::Review().RequestReviewFlow([&](ReviewError e, std::optional<ReviewInfo> i) {
        error = e;
        info = i;
    });
    EXPECT_EQ(error, ReviewError::NoError);
    ASSERT_TRUE(info);
    review.ScriptRequest(ReviewError::Unavailable);
    Services::Review().RequestReviewFlow([&](ReviewError e, std::optional<ReviewInfo> i) {
        error = e;
        info = i;
    });
    EXPECT_STREQ(ReviewPrompt::ErrorName(error), "Unavailable");
    EXPECT_FALSE(info);
    EXPECT_EQ(review.requests(), 2);
}

// Button `index` of the open dialog.
Button* DialogButton(int index) {
    GameObject* dialog = GameObject::Find(InGameDialog::kName);
    // The dialog numbers its buttons from 0 in their names, under its Box object.
    return dialog ? dialog->transform().Find("Box/Btn_" + std::to_string(index))->gameObject().GetComponent<Button>()
                  : nullptr;
}

TEST(ReviewPromptDesktop, AgreeingOpensTheStoreLinkAndLaterDoesNot) {
    HeadlessRunner runner;
    UrlOpenerHeadless links;
    ReviewPromptDesktop review(runner.runtime().mainThread(), links);
    review.SetStoreLink("market://details?id=quarrydale");
    // Both buttons are tried in turn with the same prompt, and the single link in opened()
    // afterwards shows that just one of them opens the store.
    for (int choice : {0, 1}) {
        std::optional<ReviewInfo> info;
        review.RequestReviewFlow([&](ReviewError, std::optional<ReviewInfo> given) { info = given; });
        runner.Step();
        ASSERT_TRUE(info);
        std::vector<bool> launched;
        review.LaunchReviewFlow(*info, [&](ReviewError error, bool shown) { launched.push_back(error == ReviewError::NoError && shown); });
        runner.Step();
        EXPECT_TRUE(launched.empty());  // waits for the player
        Button* button = DialogButton(choice);
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
        button->onClick.Invoke();  // a second press of the closing dialog counts once
        runner.Step();
        // Both choices report success, so the caller learns that the prompt was shown but not what
        // the player chose. The single entry also shows that the second press was ignored.
        EXPECT_EQ(launched, std::vector<bool>{true});
        // The dialog must be gone, or the next round would find the old one by its name.
        EXPECT_EQ(GameObject::Find(InGameDialog::kName), nullptr);
    }
    EXPECT_EQ(links.opened(), std::vector<std::string>{"market://details?id=quarrydale"});

    ReviewError error = ReviewError::NoError;
    // This info was made by hand and did not come from a request, so it is turned down.
    review.LaunchReviewFlow(ReviewInfo{99}, [&](ReviewError e, bool) { error = e; });
    runner.Step();
    EXPECT_EQ(error, ReviewError::InvalidRequest);
}

TEST(GameServicesLocal, KeepsBestProgressAndScoresInTheDataFolder) {
    Testing::TempFolder folder;
    HeadlessRunner runner;
    const std::string path = folder / "GameServices.json";
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    {
        GameServicesLocal games(path, runner.runtime().mainThread());
        games.ReportScore(10, "board0", record);  // before sign-in
        games.Authenticate(record);
        games.ReportProgress("ach1", 100.0, record);
        // A lower report is answered with true but does not replace the better one: 20 after 100
        // leaves 100, and a score of 30 after 50 leaves 50.
        games.ReportProgress("ach1", 20.0, record);
        games.ReportScore(50, "board0", record);
        games.ReportScore(30, "board0", record);
        EXPECT_TRUE(answers.empty());  // answers come in the frame
        runner.Step();
        // One answer per call, in the order of the calls; the first is false because the score
        // came before the sign-in.
        EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true, true}));
        games.ShowAchievementsUI();
        GameObject* screen = GameObject::Find(InGameDialog::kName);
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->transform().Find("Box/Text")->gameObject().GetComponent<Text>()->text.find("ach1  100%"),
                  std::string::npos);
    }
    // The first object is gone by now, so these values can come only from the file.
    GameServicesLocal reopened(path, runner.runtime().mainThread());
    EXPECT_EQ(reopened.achievements().at("ach1"), 100.0);
    EXPECT_EQ(reopened.scores().at("board0"), 50);
}

TEST(GameServicesLocal, ADamagedFileIsKeptAndItsGoodValuesRead) {
    struct Case {
        const char* what;
        std::string text;
        std::map<std::string, double> achievements;
        std::map<std::string, int64_t> scores;
        int errors;
    };
    // The nested text is balanced, but a reader that calls itself for each of the 100000 levels
    // could use up the stack. The large file would be valid JSON and is refused for its size. In
    // the fourth row b, c, d, y, z and w each log an error, which makes six, while the largest
    // 64-bit integer still counts as a score.
    const Case cases[] = {
        {"truncated", R"({"achievements": {"a": 100}, "leaderb)", {}, {}, 1},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), {}, {}, 1},
        {"larger than any file it writes", std::string(2 * 1024 * 1024, ' ') + "{}", {}, {}, 1},
        {"values out of range or of the wrong type",
         R"({"achievements": {"a": 100, "b": -1, "c": 1e30, "d": "lots", "e": 40.5},)"
         R"( "leaderboards": {"x": 7, "y": -1, "z": 1e30, "w": [1], "v": 9223372036854775807}})",
         {{"a", 100.0}, {"e", 40.5}}, {{"x", 7}, {"v", INT64_MAX}}, 6},
        {"a section that is no object", R"({"achievements": [1, 2], "leaderboards": {"x": 3}})", {}, {{"x", 3}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempFolder folder;
        HeadlessRunner runner;
        const std::string path = folder / "GameServices.json";
        Testing::TempFolder::Write(path, c.text);
        LogCapture log;
        GameServicesLocal games(path, runner.runtime().mainThread());
        EXPECT_EQ(games.achievements(), c.achievements);
        EXPECT_EQ(games.scores(), c.scores);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        // However many values are bad, the file is copied once.
        ASSERT_EQ(folder.CountStartingWith("GameServices.json.damaged-"), 1);
        // A report rewrites the file; the copy keeps it as it was.
        games.Authenticate({});
        games.ReportScore(5, "new", {});
        runner.Step();
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with("GameServices.json.damaged-")) {
                EXPECT_EQ(Testing::TempFolder::Read(entry.path().string()), c.text);
            }
    }
}

TEST(DeviceStatus, ReachabilityFollowsTheLastRequest) {
    HeadlessRunner runner;
    HttpClientHeadless http;
    DeviceStatusDesktop device(http);
    http.Script("http://a.test/", HttpClientHeadless::Text("ok"));
    http.Get({"http://a.test/"});
    http.Update();
    EXPECT_EQ(device.internetReachability(), Reachability::Reachable);
    // Nothing is scripted for this address, so the request fails and the status turns to
    // NotReachable.
    http.Get({"http://unreachable.test/"});
    http.Update();
    EXPECT_EQ(device.internetReachability(), Reachability::NotReachable);
    Services::Device().SetKeepScreenOn(true);
    EXPECT_TRUE(Services::Device().keepScreenOn());
}

TEST(Culture, NumbersInTheCulturesOwnForm) {
    // The digits are an upper limit, so 3.0 with two digits is written as 3. A tie goes to the
    // even digit: -2.25 with one digit becomes -2,2 and not -2,3. Thousands are not grouped, and a
    // name that is no culture falls back to the form with a point.
    const std::tuple<const char*, double, int, const char*> cases[] = {
        {"", 1234.5, 2, "1234.5"},       {"en-US", 0.75, 2, "0.75"},  {"de-DE", 1234.5, 2, "1234,5"},
        {"fr-FR", -2.25, 1, "-2,2"},     {"en-US", 3.0, 2, "3"},      {"not a culture!", 1.5, 2, "1.5"},
    };
    for (const auto& [culture, value, digits, expected] : cases)
        EXPECT_EQ(Culture::FormatNumber(culture, value, digits), expected) << culture;
}

}  // namespace
