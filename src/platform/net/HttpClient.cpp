/*
 * Carries the part of a request that does not depend on the transport. Get packs the callback, a
 * weak link to its owner and the client's shared outcome into an operation and passes it to the
 * virtual Start. Whoever runs the request then calls Finish, which stores the response, updates
 * the outcome and runs the callback if its owner still lives. The rest are helpers for naming
 * errors, checking addresses and escaping text for logs.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "platform/render/Texture.h"

namespace Cubrix {

std::shared_ptr<Texture> HttpResponse::picture() const {
    return Texture::Decode(reinterpret_cast<const uint8_t*>(body.data()), body.size());
}

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "None";
        case HttpError::NotConfigured: return "NotConfigured";
        case HttpError::CannotConnect: return "CannotConnect";
        case HttpError::Timeout: return "Timeout";
        case HttpError::HttpStatus: return "HttpStatus";
        case HttpError::TooLarge: return "TooLarge";
        case HttpError::TooManyRedirects: return "TooManyRedirects";
        case HttpError::Refused: return "Refused";
        case HttpError::Failed: return "Failed";
    }
    return "Failed";
}

void HttpOperation::Finish(HttpResponse response) {
    // The first response stands, and the callback cannot run twice.
    if (m_done) return;
    m_done = true;
    m_response = std::move(response);
    // NotConfigured contacted no server, so it leaves the last outcome as it was. A 404 counts as
    // Reachable, a status of 0 as NotReachable.
    if (m_outcome && m_response.error != HttpError::NotConfigured)
        *m_outcome = m_response.status > 0 ? Reachability::Reachable : Reachability::NotReachable;
    // Moved into a local so that whatever the callback captured is released when Finish returns,
    // even if the operation is kept longer.
    HttpCallback callback = std::move(m_callback);
    m_callback = nullptr;
    if (!callback) return;
    // An expired weak pointer looks the same as one never set; the flag tells a destroyed owner
    // from a call without one.
    if (m_hasOwner) {
        auto owner = m_owner.lock();
        if (!owner || !owner->object) return;
    }
    callback(m_response);
}

std::shared_ptr<HttpOperation> HttpClient::Get(HttpRequest request, HttpCallback onDone, const Object* owner) {
    auto operation = std::make_shared<HttpOperation>();
    operation->m_callback = std::move(onDone);
    operation->m_outcome = m_lastOutcome;
    if (owner) {
        operation->m_hasOwner = true;
        operation->m_owner = owner->slot();
    }
    // Everything Finish reads is set before this, because Start may hand the operation to another
    // thread.
    Start(operation, std::move(request));
    return operation;
}

bool IsHttpAddress(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

std::string PrintableText(std::string_view untrusted, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : untrusted.substr(0, maxBytes)) {
        // A plain char may be negative, which would break both the range test and the index into
        // kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7f) {
            shown += "\\x";
            // High digit first: a line feed, 0x0a, comes out as \x0a.
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    // The cap counts input bytes; escaping can make the result up to four times as long.
    if (untrusted.size() > maxBytes) shown += "...";
    return shown;
}

}  // namespace Cubrix
