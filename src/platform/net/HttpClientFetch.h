#pragma once
// The browser's HTTP client: emscripten's fetch, an XMLHttpRequest underneath. Every request has
// its timeout and size cap, and nothing blocks a frame: the browser runs the transfer and the
// answer goes through the main-thread queue. Redirects are the browser's to follow (up to its own
// cap, and only to servers that allow this page); one that ends on another host is refused, as
// the native client refuses it.

#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"

namespace Cubrix {

class MainThreadQueue;

class HttpClientFetch : public HttpClient {
public:
    explicit HttpClientFetch(MainThreadQueue& mainThread);
    // Stops the transfers still running and answers them as failed.
    ~HttpClientFetch() override;
    HttpClientFetch(const HttpClientFetch&) = delete;
    HttpClientFetch& operator=(const HttpClientFetch&) = delete;

protected:
    void Start(std::shared_ptr<HttpOperation> operation, HttpRequest request) override;

private:
    struct Transfer;
    // Called from the browser's callbacks; only the first call for a transfer counts.
    void Finish(Transfer& transfer, HttpResponse response);
    void Answer(std::shared_ptr<HttpOperation> operation, HttpResponse response);

    using Running = std::vector<std::unique_ptr<Transfer>>;

    MainThreadQueue& m_mainThread;
    // Shared with the queued closes, which find it gone once the client is.
    std::shared_ptr<Running> m_running;
};

}  // namespace Cubrix
