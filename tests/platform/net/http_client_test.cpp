/*
 * Runs the curl client against a local server thread, the scripted headless client on its own, and
 * the choice of content server address. Requests return a shared operation at once, and its answer
 * is delivered while the runner steps a frame, so each test has to keep stepping before it looks
 * at a response. The last test fetches files from a content server in a child process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "ContentServerProcess.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/ContentServer.h"
#include "platform/net/HttpClientCurl.h"
#include "platform/net/HttpClientHeadless.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/TempFolder.h"

using namespace Cubrix;
using Cubrix::Testing::LocalHttpServer;

namespace {

// Steps frames until `done` holds, for at most five seconds of real time.
bool StepUntil(HeadlessRunner& runner, const std::function<bool()>& done) {
    // The limit uses the steady clock because the frames below are stepped with a zero time and so
    // cannot measure the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
        runner.Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more so that an answer delivered by the last frame still counts after the time is
    // up.
    return done();
}

class HttpClientCurlTest : public ::testing::Test {
protected:
    // Steps frames until the request is answered (a few seconds at most).
    HttpResponse Wait(const std::shared_ptr<HttpOperation>& operation) {
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller still gets the
        // response of the unfinished operation and goes on.
        if (!StepUntil(runner, [&] { return operation->isDone(); })) ADD_FAILURE() << "no answer";
        return operation->response();
    }
    void RunFramesFor(std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            runner.Step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The order of these members matters: they are destroyed in reverse, so the client goes first,
    // while the runner whose main thread it was given and the server still exist.
    LocalHttpServer server;
    HeadlessRunner runner;
    HttpClientCurl http{runner.runtime().mainThread()};
};

struct Case {
    const char* path;
    size_t maxBytes;
    HttpError error;
    long status;
};

TEST_F(HttpClientCurlTest, AnswersEachKindOfReply) {
    const Case cases[] = {
        {"/text", 1024, HttpError::None, 200},
        {"/missing", 1024, HttpError::HttpStatus, 404},
        {"/big", 1000, HttpError::TooLarge, 200},
        {"/bigstream", 1000, HttpError::TooLarge, 200},
        {"/big", LocalHttpServer::kBigBytes, HttpError::None, 200},
        {"/loop", 1024, HttpError::TooManyRedirects, 302},
        {"/redirect", 1024, HttpError::None, 200},
        {"/elsewhere", 1024, HttpError::Refused, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.maxBytes));
        // Wait returns by value; binding the result to a const reference keeps that copy alive
        // until the end of the round.
        const HttpResponse& response = Wait(http.Get({server.Url(c.path), c.maxBytes}));
        EXPECT_EQ(response.error, c.error) << HttpErrorName(response.error);
        EXPECT_EQ(response.status, c.status);
        if (c.error == HttpError::TooLarge) {
            EXPECT_TRUE(response.body.empty());
        }
    }
    // The body is that of /text, which shows that the redirect was followed to its target.
    EXPECT_EQ(Wait(http.Get({server.Url("/redirect")})).body, "1.25");
    EXPECT_EQ(http.lastOutcome(), Reachability::Reachable);
}

TEST_F(HttpClientCurlTest, BytesRoundTripUnchanged) {
    const HttpResponse& response = Wait(http.Get({server.Url("/bytes")}));
    ASSERT_TRUE(response.ok());
    EXPECT_EQ(response.body, LocalHttpServer::Bytes());
    EXPECT_EQ(response.picture(), nullptr);  // bytes that are no picture decode to nothing
}

TEST_F(HttpClientCurlTest, RefusedConnectionAndTimeoutFail) {
    // ClosedPort binds a free port and closes it again, so connecting to it is refused at once
    // instead of running into a timeout.
    const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/text";
    EXPECT_EQ(Wait(http.Get({closed})).error, HttpError::CannotConnect);
    EXPECT_EQ(http.lastOutcome(), Reachability::NotReachable);

    const auto start = std::chrono::steady_clock::now();
    HttpRequest slow{server.Url("/slow")};
    slow.timeoutMs = 400;
    EXPECT_EQ(Wait(http.Get(slow)).error, HttpError::Timeout);
    // The server holds /slow back for 3000 ms, so finishing within 2500 ms shows that the client
    // gave up at its own 400 ms limit and did not wait for the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(HttpClientCurlTest, OnlyHttpAddressesAreFetchedAndAnEmptyOneFailsQuietly) {
    LogCapture log;
    EXPECT_EQ(Wait(http.Get({"file:///etc/passwd"})).error, HttpError::Refused);
    EXPECT_EQ(Wait(http.Get({"ftp://127.0.0.1/x"})).error, HttpError::Refused);
    EXPECT_EQ(Wait(http.Get({""})).error, HttpError::NotConfigured);
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(HttpClientCurlTest, AnswersArriveOnTheMainThreadDuringAFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> answeredOn;
    for (const char* path : {"/text", "/bytes", "/missing"})
        http.Get({server.Url(path)}, [&](const HttpResponse&) { answeredOn.push_back(std::this_thread::get_id()); });
    // Nothing arrives between frames, however long the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The local replies have had 100 ms to come in, yet no callback may have run, because no frame
    // was stepped.
    EXPECT_TRUE(answeredOn.empty());
    StepUntil(runner, [&] { return answeredOn.size() == 3; });
    ASSERT_EQ(answeredOn.size(), 3u);
    for (const auto& id : answeredOn) EXPECT_EQ(id, mainThread);
}

class Holder : public Component {};

TEST_F(HttpClientCurlTest, AnswerForADestroyedOwnerIsDropped) {
    GameObject& object = GameObject::Create("holder");
    Holder& holder = object.AddComponent<Holder>();
    bool called = false;
    // The server delays this reply by 150 ms, which leaves time to destroy the owner while the
    // request is still open.
    auto operation = http.Get({server.Url("/delayed")}, [&](const HttpResponse&) { called = true; }, &holder);
    Destroy(&object);
    runner.Step(0.0f);
    Wait(operation);
    // Only the callback is dropped with its owner; the operation still completes and holds the
    // reply.
    EXPECT_TRUE(operation->response().ok());
    EXPECT_FALSE(called);

    GameObject& alive = GameObject::Create("alive");
    // The counterpart: with a living owner the callback does run, so the result above comes from
    // the destruction and not from passing an owner.
    auto kept = http.Get({server.Url("/text")}, [&](const HttpResponse&) { called = true; }, &alive.AddComponent<Holder>());
    Wait(kept);
    EXPECT_TRUE(called);
}

TEST_F(HttpClientCurlTest, ClosingWithRequestsInFlightAnswersThemAsFailed) {
    std::shared_ptr<HttpOperation> operation;
    {
        HttpClientCurl shortLived(runner.runtime().mainThread());
        operation = shortLived.Get({server.Url("/slow")});
        // Gives the request time to get under way before the client is destroyed at the end of the
        // block. The shared operation outlives the client and must still be completed, or Wait
        // would run out of time.
        RunFramesFor(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(Wait(operation).error, HttpError::Failed);
}

TEST(HttpClientHeadless, ScriptedRepliesArriveAfterTheirFrames) {
    HeadlessRunner runner;
    // The cast to a reference throws if the service is some other client, so the test cannot go on
    // with the wrong one.
    auto& http = dynamic_cast<HttpClientHeadless&>(Services::Http());
    // The 2 is a delay in frames: the reply is still open after one step and has arrived after two
    // more.
    http.Script("http://content.test/v", HttpClientHeadless::Text("1.5"), 2);
    http.Script("http://content.test/big", HttpClientHeadless::Text(std::string(100, 'x')));
    auto version = Services::Http().Get({"http://content.test/v"});
    auto big = Services::Http().Get({"http://content.test/big", 10});
    auto unknown = Services::Http().Get({"http://content.test/none"});
    runner.Step();
    EXPECT_FALSE(version->isDone());
    EXPECT_EQ(big->response().error, HttpError::TooLarge);
    // An address without a script behaves like a server that cannot be reached.
    EXPECT_EQ(unknown->response().error, HttpError::CannotConnect);
    runner.RunFrames(2);
    ASSERT_TRUE(version->isDone());
    EXPECT_EQ(version->response().body, "1.5");
    EXPECT_EQ(http.requests().size(), 3u);
}

TEST(ContentServer, FlagBeforePreferenceAndNoneMeansEmptyAddresses) {
    Testing::TempFolder folder;
    PlayerPrefs::Reload();
    ContentServer::SetForThisRun("");
    EXPECT_EQ(ContentServer::Url("/Tarnwell/AndroidVersion"), "");
    PlayerPrefs::SetString(ContentServer::kPreferenceKey, "http://stored.test/");
    // The slash at the end of the stored address is dropped, so the joined address has no double
    // slash.
    EXPECT_EQ(ContentServer::Url("/Tarnwell/AndroidVersion"), "http://stored.test/Tarnwell/AndroidVersion");
    ContentServer::SetForThisRun("http://127.0.0.1:8765");
    EXPECT_EQ(ContentServer::Url("/Tarnwell/Banners"), "http://127.0.0.1:8765/Tarnwell/Banners");
    {
        LogCapture log;
        ContentServer::SetForThisRun("file:///etc");
        EXPECT_TRUE(log.Contains("content server"));
    }
    // The refused flag is logged and does not stay in force, nor does the earlier one on port
    // 8765: the stored preference counts again.
    EXPECT_EQ(ContentServer::BaseUrl(), "http://stored.test");
    PlayerPrefs::SetString(ContentServer::kPreferenceKey, "javascript:alert(1)");
    EXPECT_EQ(ContentServer::BaseUrl(), "");
    PlayerPrefs::DeleteAll();
}

// The developer's content server, run as a child process, serves what the game asks for.
TEST(ContentServerTool, ServesTheShippedFiles) {
    Testing::ContentServerProcess server;
    const std::string& base = server.base();
    ASSERT_FALSE(base.empty()) << "the content server did not start";
    HeadlessRunner runner;
    HttpClientCurl http(runner.runtime().mainThread());
    auto version = http.Get({base + "/Tarnwell/AndroidVersion"});
    auto blocks = http.Get({base + "/Tarnwell/Quenby_Blocks"});
    auto banners = http.Get({base + "/Tarnwell/Banners/BannerVersion"});
    auto listing = http.Get({base + "/Tarnwell/"});
    StepUntil(runner, [&] { return version->isDone() && blocks->isDone() && banners->isDone() && listing->isDone(); });
    EXPECT_EQ(version->response().body, "1.0");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files.
    EXPECT_TRUE(blocks->response().body == Testing::TempFolder::Read(CUBRIX_ASSET_DIR "/BlockCatalogue.txt"));
    EXPECT_TRUE(banners->response().ok());
    // A folder address must answer with an error status and not with a list of its files.
    EXPECT_EQ(listing->response().error, HttpError::HttpStatus);
}

}  // namespace
