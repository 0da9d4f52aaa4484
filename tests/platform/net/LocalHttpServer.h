#pragma once
// A tiny HTTP server on 127.0.0.1 in a thread, with one fixed answer per path, for the HTTP client's
// tests: text, bytes, an error status, a slow answer, bodies over a cap, redirects. A test may set
// its own answer for a path (a status line and a body).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Cubrix::Testing {

class LocalHttpServer {
public:
    static constexpr size_t kBigBytes = 4096;

    LocalHttpServer() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_listener, 16);
        socklen_t length = sizeof(address);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }

    ~LocalHttpServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_stop.notify_all();
        m_acceptor.join();
        for (auto& connection : m_connections) connection.join();
        close(m_listener);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::string BaseUrl() const { return Url(""); }
    // Answers `path` with `status` ("200 OK") and `body` from now on.
    void SetAnswer(const std::string& path, const std::string& status, const std::string& body) {
        std::lock_guard lock(m_mutex);
        m_answers[path] = {status, body};
    }
    int requests() const { return m_requests; }

    // A port nothing listens on.
    static int ClosedPort() {
        int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }

    static std::string Bytes() {
        std::string bytes;
        for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
        return bytes;
    }

private:
    void Accept() {
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) return;
            }
            pollfd waiting{m_listener, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0) continue;
            m_connections.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        ++m_requests;
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Send(client, Answer(path));
        close(client);
    }

    std::string Answer(const std::string& path) {
        auto reply = [](const std::string& status, const std::string& body, const std::string& headers = "") {
            return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\nConnection: close\r\n" + headers + "\r\n" + body;
        };
        {
            std::lock_guard lock(m_mutex);
            if (const auto set = m_answers.find(path); set != m_answers.end()) return reply(set->second.first, set->second.second);
        }
        if (path == "/text") return reply("200 OK", "1.25");
        if (path == "/bytes") return reply("200 OK", Bytes());
        if (path == "/missing") return reply("404 Not Found", "gone");
        if (path == "/big") return reply("200 OK", std::string(kBigBytes, 'x'));
        // No length announced: the cap must hold while the bytes stream in.
        if (path == "/bigstream")
            return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(kBigBytes, 'y');
        if (path == "/loop") return reply("302 Found", "", "Location: /loop\r\n");
        if (path == "/redirect") return reply("302 Found", "", "Location: /text\r\n");
        // The same server under another name: a client that keeps to its host does not follow.
        if (path == "/elsewhere") return reply("302 Found", "", "Location: http://localhost:" + std::to_string(m_port) + "/text\r\n");
        // Everything under /slow/ is as slow as /slow itself.
        const bool slow = path == "/slow" || path.rfind("/slow/", 0) == 0;
        if (slow || path == "/delayed") {
            // Waits (until the server stops, at most 3 s) longer than the client will.
            std::unique_lock lock(m_mutex);
            const auto wait = slow ? std::chrono::milliseconds(3000) : std::chrono::milliseconds(150);
            m_stop.wait_for(lock, wait, [this] { return m_stopping; });
            return reply("200 OK", "late");
        }
        return reply("404 Not Found", "");
    }

    static void Send(int client, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t wrote = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;
            sent += static_cast<size_t>(wrote);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::map<std::string, std::pair<std::string, std::string>> m_answers;  // path -> status line, body
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;  // touched by the acceptor, joined after it stops
};

}  // namespace Cubrix::Testing
