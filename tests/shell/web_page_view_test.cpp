// The web page view: the address loaded with "%20" for blanks, the view placed over its frame, the
// loading indicator until the page has loaded (which hides the advertising banner), the close
// button and the app-open advertisement it offers, nothing without a network, and log lines that
// keep queries and cookie values out; the start menu's privacy button opens its page in a view.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "StartMenuTestScene.h"
#include "content/WebViewBuilder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/services/DeviceStatusHeadless.h"
#include "platform/services/WebPagesHeadless.h"
#include "platform/services/WebViewObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/WebPageView.h"

namespace Cubrix {
namespace {

// Drives the web page view through a headless runner and checks the traces it leaves. LoadWebPage
// adds a WebViewRecord to the headless pages service; the tests read that record and fire its
// callbacks by hand, in place of a real browser reporting progress. Two static hooks of
// WebPageView are replaced by counters, so requests for the banner and the app-open advertisement
// can be counted. OpenView reads the manager's current view, so it may be called only between a
// load and the closing of that view. The last tests go through the start menu's button and call
// the text helpers directly.
class WebPageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &WebViewBuilder::EnsureManager();
        // Both hooks are static while gtest builds a new fixture for each test, so they must be
        // pointed at the counters of the current fixture before anything is loaded.
        WebPageView::showAppOpenAdIfAvailable = [this] { ++appOpenAsks; };
        WebPageView::showBanner = [this](bool enable) { bannerCalls.push_back(enable); };
        runner.Step();
    }

    // The cast is to a reference, so it throws std::bad_cast if the running service is not the
    // headless one.
    WebPagesHeadless& pages() { return dynamic_cast<WebPagesHeadless&>(Services::WebPages()); }
    GameObject& OpenView() { return WebPageView::Instance->Skarn_WebViewObject->gameObject(); }
    // Relies on the order of children in the built view: child 0 is the frame and holds the
    // loading indicator as its own first child, child 1 is the close button. Reordering them in
    // the builder breaks this helper and Close.
    GameObject& Loading(GameObject& view) { return view.transform().GetChild(0)->GetChild(0)->gameObject(); }
    void Close(GameObject& view) {
        view.transform().GetChild(1)->gameObject().GetComponent<Button>()->onClick.Invoke();
        runner.Step();
    }

    HeadlessRunner runner;
    WebPageView* manager = nullptr;
    int appOpenAsks = 0;
    std::vector<bool> bannerCalls;
};

TEST_F(WebPageViewTest, LoadsTheAddressWithBlanksEscapedOverItsFrame) {
    manager->LoadWebPage("https://quarrydale.app/privacy policy/ en.html");
    ASSERT_EQ(pages().views().size(), 1u);
    const WebViewRecord& record = *pages().views().back();
    // Both blanks are escaped, the one inside "privacy policy" and the one after the slash, and
    // nothing else in the address changes.
    EXPECT_EQ(record.loaded, (std::vector<std::string>{"https://quarrydale.app/privacy%20policy/%20en.html"}));
    EXPECT_TRUE(record.initialised);
    EXPECT_FALSE(record.transparent);
    EXPECT_TRUE(record.zoom);
    EXPECT_TRUE(record.visible);
    EXPECT_TRUE(record.cacheCleared);
    EXPECT_EQ(record.textZoom, 100);

    GameObject& view = OpenView();
    // The record holds margins, not a rectangle: left and bottom are the frame's lower corner,
    // right and top the distance from its upper corner to the far screen edges. The subtraction is
    // done in float and cut to int last. With a width of 1280 and an edge at 1179.5 that gives
    // 100, while cutting the edge first would give 101.
    const UIRect frame = view.transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
    EXPECT_EQ(record.left, static_cast<int>(frame.min.x));
    EXPECT_EQ(record.bottom, static_cast<int>(frame.min.y));
    EXPECT_EQ(record.right, static_cast<int>(static_cast<float>(Screen::width()) - frame.max().x));
    EXPECT_EQ(record.top, static_cast<int>(static_cast<float>(Screen::height()) - frame.max().y));
    // Rules out a frame that fills the whole screen, which would pass the four comparisons above
    // with margins of zero.
    EXPECT_GT(record.left, 0);
    EXPECT_GT(record.top, 0);

    EXPECT_TRUE(Loading(view).activeSelf());
    // The capture has to exist before the callback fires, since the line it looks for is written
    // during that call.
    LogCapture log;
    record.callbacks.loaded("https://quarrydale.app/privacy%20policy/%20en.html");
    EXPECT_FALSE(Loading(view).activeSelf());
    // One single false: the banner is hidden when the page has loaded, and opening the view made
    // no banner request of its own.
    EXPECT_EQ(bannerCalls, (std::vector<bool>{false}));
    EXPECT_TRUE(log.Contains("CallOnLoaded[https://quarrydale.app/privacy%20policy/%20en.html]"));
}

TEST_F(WebPageViewTest, TheCloseButtonClosesTheViewAndOffersAnAppOpenAdvertisement) {
    manager->LoadWebPage("https://quarrydale.app/privacy");
    GameObject& view = OpenView();
    // A shared copy taken before closing keeps the record readable afterwards, whatever the
    // service does with its own list.
    const std::shared_ptr<WebViewRecord> record = pages().views().back();
    Close(view);
    EXPECT_TRUE(record->closed);
    EXPECT_FALSE(manager->Skarn_WebViewObject);
    EXPECT_EQ(appOpenAsks, 1);
    // No loaded callback was fired here, so the hiding request is missing too and the list must be
    // entirely empty.
    EXPECT_TRUE(bannerCalls.empty()) << "closing does not bring the banner back";
}

TEST_F(WebPageViewTest, EachCloseButtonClosesItsOwnView) {
    manager->LoadWebPage("https://quarrydale.app/a");
    GameObject& first = OpenView();
    manager->LoadWebPage("https://quarrydale.app/b");
    GameObject& second = OpenView();
    ASSERT_NE(&first, &second);
    // Views are appended in the order they were opened, so the first of the two is next to last.
    const std::shared_ptr<WebViewRecord> firstRecord = pages().views()[pages().views().size() - 2];
    const std::shared_ptr<WebViewRecord> secondRecord = pages().views().back();
    // The manager now points at the second view, so a button that closed the manager's current
    // view would close the wrong one. The three checks below tell the two cases apart.
    Close(first);
    EXPECT_TRUE(firstRecord->closed);
    EXPECT_FALSE(secondRecord->closed);
    EXPECT_EQ(&OpenView(), &second);
    manager->CloseWebView();
    runner.Step();
    EXPECT_TRUE(secondRecord->closed);
    // One request comes from the first view's button and one from CloseWebView, so both ways of
    // closing offer the advertisement.
    EXPECT_EQ(appOpenAsks, 2);
}

TEST_F(WebPageViewTest, OpensNothingWithoutANetwork) {
    auto& device = dynamic_cast<DeviceStatusHeadless&>(Services::Device());
    device.SetReachability(Reachability::NotReachable);
    const size_t before = pages().views().size();
    manager->LoadWebPage("https://quarrydale.app/privacy");
    EXPECT_EQ(pages().views().size(), before);
    EXPECT_FALSE(manager->Skarn_WebViewObject);
    // The checks above are EXPECTs, which carry on after a failure, so the network is switched
    // back on even when one of them fails.
    device.SetReachability(Reachability::Reachable);
}

TEST_F(WebPageViewTest, LogLinesKeepQueriesAndCookieValuesOut) {
    manager->LoadWebPage("https://quarrydale.app/privacy?session=s3cret#top");
    const WebViewRecord& record = *pages().views().back();
    LogCapture log;
    record.callbacks.started("https://quarrydale.app/privacy?session=s3cret#top");
    record.callbacks.cookies("session=s3cret; theme=dark");
    // Two addresses in one message: each is cut from its question mark to the next blank, so the
    // word "and" between them survives.
    record.callbacks.error("failed https://cdn.test/x.js?key=s3cret and http://other.test/?a=1");
    record.callbacks.fromScript("hello");
    EXPECT_TRUE(log.Contains("CallOnStarted[https://quarrydale.app/privacy?...]"));
    EXPECT_TRUE(log.Contains("CallOnCookies[session; theme]"));
    EXPECT_TRUE(log.Contains("CallOnError[failed https://cdn.test/x.js?... and http://other.test/?...]"));
    EXPECT_TRUE(log.Contains("CallFromJS[hello]"));
    EXPECT_FALSE(log.Contains("s3cret"));
    // This value occurs only in the cookie text, so it tests the cookie line separately from the
    // addresses.
    EXPECT_FALSE(log.Contains("dark"));
}

// Adds nothing to the scene; it only gives these tests a suite name of their own.
class StartMenuPrivacyPage : public Testing::StartMenuTestScene {};

TEST_F(StartMenuPrivacyPage, ThePrivacyButtonOpensThePageInAView) {
    StartMenu& menu = OpenMenu();
    Transform* privacy = menu.transform().Find("MenuPanel/Btn_Privacy");
    ASSERT_TRUE(privacy);
    Button& button = *privacy->gameObject().GetComponent<Button>();
    EXPECT_TRUE(button.interactable());
    auto& pages = dynamic_cast<WebPagesHeadless&>(Services::WebPages());
    const size_t before = pages.views().size();
    button.onClick.Invoke();
    ASSERT_EQ(pages.views().size(), before + 1);
    EXPECT_EQ(pages.views().back()->loaded, (std::vector<std::string>{StartMenu::PrivacyPolicyLink}));
    // Must be an ASSERT, because the next line dereferences the instance.
    ASSERT_TRUE(WebPageView::Instance);
    EXPECT_TRUE(WebPageView::Instance->Skarn_WebViewObject);
}

TEST(WebPageText, BlanksQueriesAndCookies) {
    const std::pair<const char*, const char*> blanks[] = {
        {"https://a.test/x y", "https://a.test/x%20y"}, {" ", "%20"}, {"no-blanks", "no-blanks"}, {"", ""}};
    for (const auto& [url, escaped] : blanks) EXPECT_EQ(WebPageView::EscapeBlanks(url), escaped) << url;
    const std::pair<const char*, const char*> queries[] = {
        {"https://a.test/p?q=1", "https://a.test/p?..."},
        {"https://a.test/p#frag", "https://a.test/p?..."},
        {"https://a.test/p", "https://a.test/p"},
        {"at https://a.test/?q \"https://b.test/c?d\"", "at https://a.test/?... \"https://b.test/c?...\""},
        {"is this a question?", "is this a question?"},
        {"https://", "https://"},
    };
    for (const auto& [message, safe] : queries) EXPECT_EQ(WebPageView::WithoutQueries(message), safe) << message;
    // Names are trimmed, so " a = 1 " gives "a"; empty pieces between semicolons vanish, and a
    // piece without an equals sign counts as a name in full.
    const std::pair<const char*, const char*> cookies[] = {
        {"a=1; b=2", "a; b"}, {" a = 1 ;b", "a; b"}, {"", ""}, {";;", ""}, {"flag", "flag"}};
    for (const auto& [text, names] : cookies) EXPECT_EQ(WebPageView::CookieNames(text), names) << text;
}

}  // namespace
}  // namespace Cubrix
