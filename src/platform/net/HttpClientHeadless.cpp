/*
 * Answers requests from scripted replies without touching a network. Start chooses the response at
 * once and queues it with its delay; Update, called once per frame, counts the delays down and
 * finishes what is due.
 */
#include "platform/net/HttpClientHeadless.h"

namespace Cubrix {

HttpResponse HttpClientHeadless::Text(std::string body, long status) {
    HttpResponse response;
    response.status = status;
    response.error = status >= 400 ? HttpError::HttpStatus : HttpError::None;
    response.body = std::move(body);
    return response;
}

HttpResponse HttpClientHeadless::Failure(HttpError error, long status) {
    HttpResponse response;
    response.error = error;
    response.status = status;
    return response;
}

void HttpClientHeadless::Script(const std::string& url, HttpResponse response, int delayFrames) {
    m_scripts[url] = ScriptedReply{std::move(response), delayFrames};
}

void HttpClientHeadless::Start(std::shared_ptr<HttpOperation> operation, HttpRequest request) {
    m_requests.push_back(request.url);
    // CannotConnect stands unless a case below replaces it.
    Pending pending{std::move(operation), Failure(HttpError::CannotConnect), 0};
    if (request.url.empty()) {
        pending.response = Failure(HttpError::NotConfigured);
    } else if (auto found = m_scripts.find(request.url); found != m_scripts.end()) {
        // Copied, so one script can answer repeated requests.
        pending.response = found->second.response;
        pending.framesLeft = found->second.delayFrames;
        if (pending.response.body.size() > request.maxBytes) {
            // Keeps the scripted status but drops the body.
            pending.response = Failure(HttpError::TooLarge, pending.response.status);
        }
    }
    m_pending.push_back(std::move(pending));
}

void HttpClientHeadless::Update() {
    // Due requests leave m_pending before callbacks run, since a callback that calls Get appends
    // to that vector and could invalidate the iterator.
    std::vector<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // Tests before decrementing: delay 0 is answered by the next Update, delay 2 by the third.
        if (it->framesLeft-- <= 0) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks may start new requests; those wait for the next frame.
    for (auto& pending : due) pending.operation->Finish(std::move(pending.response));
}

}  // namespace Cubrix
