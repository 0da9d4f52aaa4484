/*
 * Runs HTTP requests on one worker thread and posts every answer to the main-thread queue. Start
 * leaves a request in a list guarded by the mutex and wakes the worker; Work takes the list, gives
 * each request its own Transfer and curl handle, drives them all together and turns finished ones
 * into responses. The transfers belong to the worker alone, while curl holds raw pointers to them
 * until their handles are removed. The destructor has to stop and join the worker before it frees
 * the multi handle.
 */
#include "platform/net/HttpClientCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/threads/MainThreadQueue.h"

namespace Cubrix {

namespace {
constexpr long kConnectTimeoutMs = 10000;

void InitCurlOnce() {
    // The function-local static makes the global setup run once, however many clients are built.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;
}

HttpError ErrorOf(CURLcode code, bool overCap, long status) {
    // Checked first because Receive stops curl by returning 0, which curl reports as a write error
    // and the switch would turn into Failed.
    if (overCap) return HttpError::TooLarge;
    switch (code) {
        // curl counts a 404 as a completed transfer, so only the status separates it from success.
        case CURLE_OK: return status >= 400 ? HttpError::HttpStatus : HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        case CURLE_TOO_MANY_REDIRECTS: return HttpError::TooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::Refused;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: return HttpError::CannotConnect;
        default: return HttpError::Failed;
    }
}

// The host part of an address, lower case; empty when it has none.
std::string HostOf(const char* url) {
    CURLU* parts = curl_url();
    char* host = nullptr;
    std::string result;
    if (curl_url_set(parts, CURLUPART_URL, url, 0) == CURLUE_OK && curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        result = host;
        // Host names ignore case; lower-casing lets BeforeRequest compare them as plain strings.
        std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    curl_free(host);
    curl_url_cleanup(parts);
    return result;
}
}  // namespace

// One request's state on the worker. Its address is given to curl as callback data, so it must
// stay at the same place until the handle is removed.
struct HttpClientCurl::Transfer {
    std::shared_ptr<HttpOperation> operation;
    CURL* easy = nullptr;
    std::string body;
    size_t maxBytes = 0;
    bool overCap = false;
    std::string host;
    bool leftTheHost = false;

    // Called before each request, a redirected one too: a redirect may not lead to another server.
    static int BeforeRequest(void* self, char*, char*, int, int) {
        auto& transfer = *static_cast<Transfer*>(self);
        char* url = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &url);
        // Only host names are compared, so a redirect from http to https on the same host goes
        // through.
        transfer.leftTheHost = !url || HostOf(url) != transfer.host;
        return transfer.leftTheHost ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
    }

    ~Transfer() {
        // Work removes the handle from the multi handle before the Transfer is destroyed, as curl
        // requires.
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t Receive(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // The body never grows past maxBytes, so the subtraction cannot wrap, while adding the
        // sizes could. With a cap of 100 and 90 bytes held, a chunk of 10 fits and one of 11 stops
        // the transfer.
        if (bytes > transfer.maxBytes - transfer.body.size()) {
            transfer.overCap = true;
            return 0;  // curl stops the transfer
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

HttpClientCurl::HttpClientCurl(MainThreadQueue& mainThread) : m_mainThread(mainThread) {
    InitCurlOnce();
    m_multi = curl_multi_init();
    // Started last, since Work uses the multi handle straight away.
    m_worker = std::thread([this] { Work(); });
}

HttpClientCurl::~HttpClientCurl() {
    {
        // The lock must be released before the join, because the worker takes the same mutex to
        // see the flag.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void HttpClientCurl::Start(std::shared_ptr<HttpOperation> operation, HttpRequest request) {
    if (request.url.empty()) {
        // No server configured: fail at once, quietly.
        HttpResponse response;
        response.error = HttpError::NotConfigured;
        // Takes the same queue as real answers, rather than calling Finish from inside Get.
        Answer(std::move(operation), std::move(response));
        return;
    }
    if (!IsHttpAddress(request.url)) {
        HttpResponse response;
        response.error = HttpError::Refused;
        Answer(std::move(operation), std::move(response));
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_incoming.emplace_back(std::move(operation), std::move(request));
    }
    // curl allows this call from another thread. A wakeup sent while the worker is not polling
    // makes its next poll return at once, so a new request is not left waiting.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void HttpClientCurl::Answer(std::shared_ptr<HttpOperation> operation, HttpResponse response) {
    // The lambda keeps the operation alive until the queue runs it, and is mutable so that the
    // response can be moved out.
    m_mainThread.Post([operation = std::move(operation), response = std::move(response)]() mutable {
        operation->Finish(std::move(response));
    });
}

void HttpClientCurl::Work() {
    CURLM* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<std::pair<std::shared_ptr<HttpOperation>, HttpRequest>> incoming;
        bool stopping = false;
        {
            std::lock_guard lock(m_mutex);
            // Swapping keeps the lock short; the handles are set up after it is released.
            incoming.swap(m_incoming);
            stopping = m_stopping;
        }
        // Both running and newly taken requests get a default response, which means Failed with
        // status 0, so no operation is left unfinished. The queue must therefore outlive the
        // client.
        if (stopping) {
            for (auto& transfer : running) {
                curl_multi_remove_handle(multi, transfer->easy);
                Answer(transfer->operation, HttpResponse{});
            }
            for (auto& [operation, request] : incoming) Answer(operation, HttpResponse{});
            return;
        }
        for (auto& [operation, request] : incoming) {
            auto transfer = std::make_unique<Transfer>();
            transfer->operation = std::move(operation);
            transfer->maxBytes = request.maxBytes;
            transfer->easy = curl_easy_init();
            CURL* easy = transfer->easy;
            // curl reads a timeout of 0 as no limit, so zero and negative values become 1 ms.
            const long timeoutMs = std::max(1, request.timeoutMs);
            curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
            // A request with 30000 ms gets 10000 to connect and 30000 overall; one with 5000 gets
            // 5000 for both.
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, kConnectTimeoutMs));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
            // Ends a transfer early when the server announces its size; Receive enforces the cap
            // when it does not.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            // Keeps curl from using signals for timeouts, which do not mix with threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "Cubrix");
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            // Lets the completion loop below find the Transfer from the bare curl handle.
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            transfer->host = HostOf(request.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::BeforeRequest);
            curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
            curl_multi_add_handle(multi, easy);
            running.push_back(std::move(transfer));
        }

        int stillRunning = 0;
        // Receive and BeforeRequest run inside this call, on the worker, so Transfer's fields need
        // no lock.
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            HttpResponse response;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
            // An abort from BeforeRequest would otherwise map to Failed, so the flag is looked at
            // first.
            response.error = done->leftTheHost ? HttpError::Refused : ErrorOf(message->data.result, done->overCap, response.status);
            // An error page's body is passed on, but the partial body of a timed-out or capped
            // transfer is dropped.
            if (response.error == HttpError::None || response.error == HttpError::HttpStatus)
                response.body = std::move(done->body);
            // Removing the handle invalidates the message, so its result is read before this. The
            // erase comes last because it destroys the Transfer that `done` points to.
            curl_multi_remove_handle(multi, message->easy_handle);
            Answer(done->operation, std::move(response));
            std::erase_if(running, [done](const auto& transfer) { return transfer.get() == done; });
        }
        // Sleeps until there is socket activity, a wakeup or a curl timeout, for one second at
        // most.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace Cubrix
