#pragma once
// The desktop HTTP client: libcurl's multi interface on one worker thread. TLS certificates are
// checked, redirects are capped, every request has a timeout and a size cap. Answers go through
// the main-thread queue.

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

namespace Cubrix {

class MainThreadQueue;

class HttpClientCurl : public HttpClient {
public:
    explicit HttpClientCurl(MainThreadQueue& mainThread);
    // Stops the worker; requests still in flight are answered as failed.
    ~HttpClientCurl() override;
    HttpClientCurl(const HttpClientCurl&) = delete;
    HttpClientCurl& operator=(const HttpClientCurl&) = delete;

    static constexpr long kMaxRedirects = 5;

protected:
    void Start(std::shared_ptr<HttpOperation> operation, HttpRequest request) override;

private:
    struct Transfer;
    void Work();
    void Answer(std::shared_ptr<HttpOperation> operation, HttpResponse response);

    MainThreadQueue& m_mainThread;
    void* m_multi = nullptr;  // CURLM*, touched by the worker only (and by curl_multi_wakeup)
    std::mutex m_mutex;
    std::vector<std::pair<std::shared_ptr<HttpOperation>, HttpRequest>> m_incoming;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace Cubrix
