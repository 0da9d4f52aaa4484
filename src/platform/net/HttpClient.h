#pragma once
// HTTP GET of text, bytes and pictures; every answer arrives on the main thread during a frame.
//
//   auto op = Services::Http().Get({ContentServer::Url("/Tarnwell/AndroidVersion")});
//   while (!op->isDone()) co_await NextFrame();          // in a routine, or:
//   Services::Http().Get({url, 64 * 1024}, [this](const HttpResponse& r) { ... }, this);
//
// A callback given with an owner is skipped when the owner has been destroyed by the time the
// answer comes. Every response is untrusted: check its size, counts and encoding before use.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace Cubrix {

class Texture;

enum class HttpError {
    None,
    NotConfigured,     // empty address: no content server is set
    CannotConnect,     // refused, unknown host, TLS failure
    Timeout,
    HttpStatus,        // the server answered with a status of 400 or more
    TooLarge,          // the body passed the request's size cap
    TooManyRedirects,
    Refused,           // not an http: or https: address, or a redirect to another host
    Failed,
};

struct HttpRequest {
    std::string url;
    size_t maxBytes = 1024 * 1024;
    int timeoutMs = 10000;  // the whole transfer; connecting gets at most the same
};

struct HttpResponse {
    HttpError error = HttpError::Failed;
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string body;   // the bytes as received (text is UTF-8 by convention, not checked)

    bool ok() const { return error == HttpError::None; }
    // The body decoded as a PNG picture, null when it is not one.
    std::shared_ptr<Texture> picture() const;
};

const char* HttpErrorName(HttpError error);

// Whether the address starts with http:// or https:// (in any case) and has more after it; every
// client refuses the rest.
bool IsHttpAddress(const std::string& url);

// What a server sent, fit for a log line: control and non-ASCII bytes and the backslash written as
// escapes, cut after `maxBytes` bytes, so no reply can forge lines or move a terminal's cursor.
std::string PrintableText(std::string_view untrusted, size_t maxBytes = 200);

enum class Reachability { Unknown, Reachable, NotReachable };

using HttpCallback = std::function<void(const HttpResponse&)>;

// One request in flight; read it on the main thread only.
class HttpOperation {
public:
    bool isDone() const { return m_done; }
    const HttpResponse& response() const { return m_response; }

    // Called on the main thread by the client that ran the request.
    void Finish(HttpResponse response);

private:
    friend class HttpClient;
    bool m_done = false;
    HttpResponse m_response;
    HttpCallback m_callback;
    bool m_hasOwner = false;
    std::weak_ptr<ObjectSlot> m_owner;
    std::shared_ptr<Reachability> m_outcome;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    std::shared_ptr<HttpOperation> Get(HttpRequest request, HttpCallback onDone = {}, const Object* owner = nullptr);

    // Whether the last finished request reached a server (any HTTP status counts as reached).
    Reachability lastOutcome() const { return *m_lastOutcome; }

protected:
    HttpClient() = default;
    // Runs the request and, on the main thread, calls operation->Finish exactly once.
    virtual void Start(std::shared_ptr<HttpOperation> operation, HttpRequest request) = 0;

private:
    std::shared_ptr<Reachability> m_lastOutcome = std::make_shared<Reachability>(Reachability::Unknown);
};

}  // namespace Cubrix
