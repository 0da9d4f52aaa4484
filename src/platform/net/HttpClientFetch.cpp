#include "platform/net/HttpClientFetch.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/threads/MainThreadQueue.h"

namespace Cubrix {

namespace {

// The browser's own parse of an address: its host (with the port), lower case; empty when the
// address has none.
EM_JS(char*, HostOfAddress, (const char* url), {
    try {
        return allocateUTF8(new URL(UTF8ToString(url), location.href).host.toLowerCase());
    } catch (error) {
        return allocateUTF8("");
    }
});

// Where the transfer ended after the redirects the browser followed; the library keeps its
// XMLHttpRequest under the fetch's id.
EM_JS(char*, FinalAddressOf, (unsigned id), {
    const request = Fetch.xhrs[id - 1];
    return allocateUTF8((request && request.responseURL) || "");
});

// An aborted request calls none of the fetch's callbacks; its state becomes done, so the fetch
// can then be closed without an error callback.
EM_JS(void, AbortTransfer, (unsigned id), {
    const request = Fetch.xhrs[id - 1];
    if (request) request.abort();
});

std::string Taken(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

std::string HostOf(const std::string& url) { return Taken(HostOfAddress(url.c_str())); }

}  // namespace

struct HttpClientFetch::Transfer {
    HttpClientFetch* client = nullptr;
    std::shared_ptr<HttpOperation> operation;
    HttpRequest request;
    std::string host;
    double startedMs = 0.0;
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;

    static Transfer& Of(emscripten_fetch_t* fetch) { return *static_cast<Transfer*>(fetch->userData); }

    HttpResponse Received(HttpError error) const {
        HttpResponse response;
        response.status = fetch->status;
        response.error = error;
        if (fetch->numBytes > request.maxBytes) response.error = HttpError::TooLarge;
        else if (fetch->data) response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        return response;
    }

    static void Succeeded(emscripten_fetch_t* fetch) {
        Transfer& transfer = Of(fetch);
        if (HostOf(Taken(FinalAddressOf(fetch->id))) != transfer.host) {
            HttpResponse refused;
            refused.status = fetch->status;
            refused.error = HttpError::Refused;
            transfer.client->Finish(transfer, std::move(refused));
            return;
        }
        transfer.client->Finish(transfer, transfer.Received(HttpError::None));
    }

    static void Failed(emscripten_fetch_t* fetch) {
        Transfer& transfer = Of(fetch);
        if (fetch->status >= 400) {
            transfer.client->Finish(transfer, transfer.Received(HttpError::HttpStatus));
            return;
        }
        // The browser tells a timeout from a refused connection only by the time it took.
        HttpResponse response;
        const double elapsedMs = emscripten_get_now() - transfer.startedMs;
        response.error = elapsedMs + 1.0 >= transfer.request.timeoutMs ? HttpError::Timeout : HttpError::CannotConnect;
        transfer.client->Finish(transfer, std::move(response));
    }

    // The announced length or what has come so far: past the cap the transfer stops at once.
    static void Progressed(emscripten_fetch_t* fetch) {
        Transfer& transfer = Of(fetch);
        const uint64_t cap = transfer.request.maxBytes;
        if (transfer.finished || (fetch->totalBytes <= cap && fetch->dataOffset + fetch->numBytes <= cap)) return;
        AbortTransfer(fetch->id);
        HttpResponse response;
        response.status = fetch->status;
        response.error = HttpError::TooLarge;
        transfer.client->Finish(transfer, std::move(response));
    }
};

HttpClientFetch::HttpClientFetch(MainThreadQueue& mainThread)
    : m_mainThread(mainThread), m_running(std::make_shared<Running>()) {}

HttpClientFetch::~HttpClientFetch() {
    for (const std::unique_ptr<Transfer>& transfer : *m_running) {
        if (!transfer->fetch) continue;
        if (!transfer->finished) AbortTransfer(transfer->fetch->id);
        emscripten_fetch_close(transfer->fetch);
        if (!transfer->finished) Answer(transfer->operation, HttpResponse{});
    }
}

void HttpClientFetch::Start(std::shared_ptr<HttpOperation> operation, HttpRequest request) {
    if (request.url.empty() || !IsHttpAddress(request.url)) {
        // No server configured fails at once and quietly; other schemes are never fetched.
        HttpResponse response;
        response.error = request.url.empty() ? HttpError::NotConfigured : HttpError::Refused;
        Answer(std::move(operation), std::move(response));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->operation = std::move(operation);
    transfer->host = HostOf(request.url);
    transfer->request = std::move(request);
    transfer->startedMs = emscripten_get_now();

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(std::max(1, transfer->request.timeoutMs));
    attributes.userData = transfer.get();
    attributes.onsuccess = &Transfer::Succeeded;
    attributes.onerror = &Transfer::Failed;
    attributes.onprogress = &Transfer::Progressed;
    Transfer& started = *transfer;
    m_running->push_back(std::move(transfer));
    started.fetch = emscripten_fetch(&attributes, started.request.url.c_str());
}

void HttpClientFetch::Finish(Transfer& transfer, HttpResponse response) {
    if (transfer.finished) return;
    transfer.finished = true;
    Answer(transfer.operation, std::move(response));
    // Closed on the next pass of the queue: the browser may still be inside this fetch's callback.
    m_mainThread.Post([running = std::weak_ptr<Running>(m_running), done = &transfer] {
        const std::shared_ptr<Running> live = running.lock();
        if (!live) return;
        const auto found = std::find_if(live->begin(), live->end(), [done](const auto& each) { return each.get() == done; });
        if (found == live->end()) return;
        emscripten_fetch_close((*found)->fetch);
        live->erase(found);
    });
}

void HttpClientFetch::Answer(std::shared_ptr<HttpOperation> operation, HttpResponse response) {
    m_mainThread.Post([operation = std::move(operation), response = std::move(response)]() mutable {
        operation->Finish(std::move(response));
    });
}

}  // namespace Cubrix
