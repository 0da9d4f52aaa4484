// The desktop share sheet keeps the picture in the pictures folder under "Quarrydale", named by date
// and time, and says so in the game; the desktop web views hand the page to the system browser and
// report it started and loaded, or an error when the link is refused.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/InGameMessage.h"
#include "platform/services/ShareSheetDesktop.h"
#include "platform/services/UrlOpenerHeadless.h"
#include "platform/services/WebPagesBrowser.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/ui/Text.h"

namespace Cubrix {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // An empty value unsets the variable for the test. The old value is copied into a string at
    // once, because the pointer from getenv may not survive the setenv that follows.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnvironment() {
        // An empty m_old means the variable did not exist before, which is not the same as being
        // set to an empty text.
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

std::vector<fs::path> FilesIn(const fs::path& folder) {
    // A missing folder gives an empty list. The order of the entries is unspecified, so callers
    // must not rely on it.
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

TEST(ShareSheetDesktop, KeepsThePictureInThePicturesFolderAndSaysWhere) {
    HeadlessRunner runner;
    Testing::TempFolder folder;
    const std::string source = folder / "screen_42.png";
    Testing::TempFolder::Write(source, "picture bytes");
    // Declared after the folder, so the variable is restored before the folder goes away.
    const ScopedEnvironment pictures("XDG_PICTURES_DIR", folder / "Pics");
    ShareSheetDesktop sheet;
    ShareRequest request;
    request.AddFile(source);
    request.SetSubject("Quarrydale");
    request.SetText("text");
    sheet.Show(request);
    // The second share normally falls in the same second and so would get the same date and time
    // name. It must be given another one instead of overwriting the first picture.
    sheet.Show(request);

    const fs::path target = folder / "Pics/Quarrydale";
    EXPECT_EQ(ShareSheetDesktop::PicturesFolder(), target.string());
    const std::vector<fs::path> files = FilesIn(target);
    ASSERT_EQ(files.size(), 2u) << "two shares in one second keep both pictures";
    for (const fs::path& file : files) {
        // rfind with position 0 tests for a prefix, here the subject and the first two digits of
        // the year.
        EXPECT_EQ(file.filename().string().rfind("Quarrydale 20", 0), 0u) << file;
        EXPECT_EQ(file.extension(), ".png");
        EXPECT_EQ(Testing::TempFolder::Read(file.string()), "picture bytes");
    }
    GameObject* message = GameObject::Find(InGameMessage::kName);
    ASSERT_TRUE(message);
    const Text* text = message->transform().Find("Strip/Text")->gameObject().GetComponent<Text>();
    // The message tells of one share only. Since the list is in no fixed order, the test counts
    // how many of the file names appear instead of picking one.
    const int named = static_cast<int>(std::count_if(files.begin(), files.end(), [&](const fs::path& file) {
        return text->text.find(file.filename().string()) != std::string::npos;
    }));
    EXPECT_EQ(named, 1) << text->text;
    EXPECT_NE(text->text.find(target.string()), std::string::npos) << text->text;
    // Counts on 60 frames a second, with 10 frames to spare. A display time of 4 seconds would
    // give 250 frames.
    runner.RunFrames(static_cast<int>(ShareSheetDesktop::MessageSeconds * 60.0f) + 10);
    EXPECT_FALSE(GameObject::Find(InGameMessage::kName)) << "the message goes by itself";
}

TEST(ShareSheetDesktop, NamesByDateAndTimeAndFallsBackToPicturesInHome) {
    // Parts below 10 are padded with a zero, so names sort by time, and the time uses hyphens
    // because a colon is not allowed in file names on some systems.
    EXPECT_EQ(ShareSheetDesktop::FileNameFor(DateTime::FromParts(2026, 12, 5, 9, 4, 3), ".png"),
              "Quarrydale 2026-12-05 09-04-03.png");
    Testing::TempFolder folder;
    const ScopedEnvironment home("HOME", folder.path());
    // An unset variable and a relative path must both lead to the Pictures folder in HOME.
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("relative/pics")}) {
        const ScopedEnvironment pictures("XDG_PICTURES_DIR", value);
        EXPECT_EQ(ShareSheetDesktop::PicturesFolder(), folder / "Pictures/Quarrydale");
    }
}

TEST(WebPagesBrowser, HandsThePageToTheBrowserAndReportsItsProgressInALaterFrame) {
    MainThreadQueue mainThread;
    UrlOpenerHeadless links;
    WebPagesBrowser pages(mainThread, links);
    std::vector<std::string> heard;
    // Makes a callback that notes its label in front of the message. It holds heard by reference,
    // so the list must still exist when the queue runs.
    auto record = [&heard](const char* what) {
        return [&heard, what](const std::string& message) { heard.push_back(std::string(what) + " " + message); };
    };
    WebViewCallbacks callbacks;
    callbacks.started = record("started");
    callbacks.loaded = record("loaded");
    callbacks.error = record("error");

    std::unique_ptr<WebView> view = pages.Create();
    view->Init(callbacks, false, true, "");
    view->LoadURL("https://quarrydale.app/privacy%20policy");
    // The link is opened within LoadURL, but the callbacks are only posted. Callers therefore do
    // not hear back in the middle of their own call.
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://quarrydale.app/privacy%20policy"}));
    EXPECT_TRUE(heard.empty());
    mainThread.RunPending();
    EXPECT_EQ(heard, (std::vector<std::string>{"started https://quarrydale.app/privacy%20policy",
                                               "loaded https://quarrydale.app/privacy%20policy"}));

    heard.clear();
    view->LoadURL("http://quarrydale.app/plain");
    mainThread.RunPending();
    ASSERT_EQ(heard.size(), 2u);
    // A refused link still reports that it started, and then an error in place of loaded. The
    // count of opened links stays at 1.
    EXPECT_EQ(heard[1].rfind("error ", 0), 0u) << heard[1];
    EXPECT_EQ(links.opened().size(), 1u);

    heard.clear();
    view->LoadURL("https://quarrydale.app/later");
    // The callbacks for this page are already queued when the view goes, so they must notice that
    // it is closed before they call anything.
    view.reset();
    mainThread.RunPending();
    EXPECT_TRUE(heard.empty()) << "a closed view hears nothing";
}

}  // namespace
}  // namespace Cubrix
