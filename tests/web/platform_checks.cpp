// The browser backends in a real browser: cultures as the native build writes them, the data folder
// kept across a reload and written from a worker thread as the world's saves are, and fetches from
// the content server with the native client's refusals.
// The page (platform_checks.html?server=<content server>) shows "N passed, N failed" and sets
// window.cubrixChecks; each load counts one run more in the data folder, so a reload that kept
// the folder shows a higher count.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/net/ContentServer.h"
#include "platform/net/HttpClientFetch.h"
#include "platform/storage/DataSync.h"
#include "platform/storage/Storage.h"
#include "platform/text/Culture.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/threads/ThreadPool.h"

using namespace Cubrix;

namespace {

int g_passed = 0;
int g_failed = 0;
int g_waiting = 0;
int g_runs = 0;
MainThreadQueue g_mainThread;
std::unique_ptr<HttpClientFetch> g_http;
// Kept to the end of the page: joining its worker would block the page's only thread.
std::unique_ptr<ThreadPool> g_pool;

void Check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    ++(ok ? g_passed : g_failed);
}

EM_JS(char*, ServerOfPage, (), {
    return allocateUTF8(new URLSearchParams(location.search).get("server") || "");
});

EM_JS(void, Report, (int passed, int failed, int runs), {
    window.cubrixChecks = {passed : passed, failed : failed, runs : runs};
});

// What the native build's ICU writes for the same calls.
void CheckCultures() {
    struct NumberCase {
        const char* culture;
        double value;
        int digits;
        const char* text;
    };
    const NumberCase numbers[] = {
        {"en", 1.5, 6, "1.5"},           {"de", 1.5, 6, "1,5"},         {"en", -1234567.125, 2, "-1234567.12"},
        {"de", -1234567.125, 2, "-1234567,12"}, {"de", 0.125, 2, "0,12"}, {"en", 2.5, 0, "2"},
        {"de", -0.25, 1, "-0,2"},        {"en", 1e21, 2, "1000000000000000000000"}, {"de-DE", 3.14159265, 3, "3,142"},
        {"", 12.5, 6, "12.5"},           {"!!", 12.5, 6, "12.5"},       {"en", 0.1 + 0.2, 15, "0.3"},
    };
    for (const NumberCase& c : numbers) {
        const std::string text = Culture::FormatNumber(c.culture, c.value, c.digits);
        Check(text == c.text, std::string("number in \"") + c.culture + "\": " + text + ", native " + c.text);
    }
    const DateTime date = DateTime::FromParts(2024, 3, 7, 18, 5, 9);
    Check(Culture::FormatGeneral("", date) == "03/07/2024 18:05:09", "invariant date " + Culture::FormatGeneral("", date));
    Check(Culture::FormatGeneral("de-DE", date) == "7.3.2024 18:05:09", "de-DE date " + Culture::FormatGeneral("de-DE", date));
    Check(Culture::FormatGeneral("en-GB", date) == "07/03/2024 18:05:09", "en-GB date " + Culture::FormatGeneral("en-GB", date));
    for (const char* culture : {"", "en-US", "de-DE", "en-GB", "ja-JP", "ar-EG", "ko-KR"}) {
        for (const DateTime moment : {date, DateTime::FromParts(1, 1, 1), DateTime::FromParts(9999, 12, 31, 23, 59, 59)}) {
            const std::string text = Culture::FormatGeneral(culture, moment);
            const std::optional<DateTime> back = Culture::ParseGeneral(culture, text);
            Check(back && back->sinceYearOne == moment.sinceYearOne, std::string("date in \"") + culture + "\" reads back: " + text);
        }
    }
    for (const char* text : {"", "garbage", "03/07/2024", "02/31/2024 10:00:00", "3/7/2024 18:05:09 trailing"})
        Check(!Culture::ParseGeneral("", text) && !Culture::ParseGeneral("en-US", text), std::string("not a date: ") + text);
    Check(!Culture::ParseGeneral("de-DE", "31.2.2024 10:00:00"), "not a date in de-DE: 31 February");
    Check(!Culture::ParseGeneral("!!", "03/07/2024 18:05:09"), "no date in an unknown culture");
}

void CheckDataFolder() {
    const std::string folder = Storage::PersistentDataPath();
    Check(folder == "/cubrix", "data folder " + folder);
    const std::string counter = folder + "/checks/runs";
    const std::optional<std::string> before = Storage::ReadAllBytes(counter);
    g_runs = (before ? std::atoi(before->c_str()) : 0) + 1;
    Check(Storage::WriteAllAtomic(counter, std::to_string(g_runs)), "run " + std::to_string(g_runs) + " counted");
    const std::string damaged = folder + "/checks/damaged";
    Check(Storage::WriteAllAtomic(damaged, "x") && Storage::SetAside(damaged), "a damaged file is set aside without hard links");
    DataSync::AfterSave();

    // A file's temporary name is random, drawn on the writing thread: a worker that cannot draw one
    // dies with the save it was writing.
    ++g_waiting;
    g_pool = std::make_unique<ThreadPool>(1);
    g_pool->Enqueue([written = folder + "/checks/from-worker"] {
        const bool ok = Storage::WriteAllAtomic(written, "saved on a worker") &&
                        Storage::ReadAllBytes(written) == "saved on a worker";
        g_mainThread.Post([ok] {
            Check(ok, "a worker thread writes a file");
            --g_waiting;
        });
    });
}

void Fetch(const std::string& url, size_t maxBytes, HttpError expected, const std::string& what) {
    ++g_waiting;
    g_http->Get({url, maxBytes, 5000}, [=](const HttpResponse& response) {
        Check(response.error == expected && (expected != HttpError::None || !response.body.empty()),
              what + ": " + HttpErrorName(response.error) + ", status " + std::to_string(response.status) + ", " +
                  std::to_string(response.body.size()) + " bytes");
        --g_waiting;
    });
}

void CheckFetches() {
    char* server = ServerOfPage();
    ContentServer::SetForThisRun(server);
    std::free(server);
    g_http = std::make_unique<HttpClientFetch>(g_mainThread);
    if (ContentServer::BaseUrl().empty()) {
        Check(false, "the page names no content server (?server=http://...)");
        return;
    }
    Fetch(ContentServer::Url("/Tarnwell/Quenby_Blocks"), 1024 * 1024, HttpError::None, "the catalogue");
    Fetch(ContentServer::Url("/Tarnwell/Quenby_Blocks"), 16, HttpError::TooLarge, "the catalogue past a 16-byte cap");
    Fetch(ContentServer::Url("/Tarnwell/NoSuchFile"), 1024 * 1024, HttpError::HttpStatus, "a missing file");
    Fetch("ftp://127.0.0.1/", 1024, HttpError::Refused, "another scheme");
    Fetch("", 1024, HttpError::NotConfigured, "no address");
}

void Frame() {
    g_mainThread.RunPending();
    if (g_waiting > 0) return;
    emscripten_cancel_main_loop();
    g_http.reset();
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    Report(g_passed, g_failed, g_runs);
}

}  // namespace

int main() {
    CheckCultures();
    CheckDataFolder();
    CheckFetches();
    emscripten_set_main_loop(Frame, 0, false);
}
