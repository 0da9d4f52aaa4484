#pragma once
// The headless HTTP client: a test scripts a reply per address and how many frames it takes.
// An address with no script fails as if the server could not be reached.
//
//   http.Script("http://content.test/Tarnwell/AndroidVersion", HttpClientHeadless::Text("1.0"), 2);

#include <map>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace Cubrix {

class HttpClientHeadless : public HttpClient {
public:
    static HttpResponse Text(std::string body, long status = 200);
    static HttpResponse Failure(HttpError error, long status = 0);

    // Later scripts for the same address replace earlier ones.
    void Script(const std::string& url, HttpResponse response, int delayFrames = 0);
    // Every address asked for, in order.
    const std::vector<std::string>& requests() const { return m_requests; }
    size_t pending() const { return m_pending.size(); }

    // Once per frame: answers the requests whose delay has run out.
    void Update();

protected:
    void Start(std::shared_ptr<HttpOperation> operation, HttpRequest request) override;

private:
    struct ScriptedReply {
        HttpResponse response;
        int delayFrames = 0;
    };
    struct Pending {
        std::shared_ptr<HttpOperation> operation;
        HttpResponse response;
        int framesLeft = 0;
    };
    std::map<std::string, ScriptedReply> m_scripts;
    std::vector<std::string> m_requests;
    std::vector<Pending> m_pending;
};

}  // namespace Cubrix
