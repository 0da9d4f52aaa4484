#pragma once
// The developer's content server (tools/content-server) as a child process on a free port, serving a
// test's folder, or the shipped one when no folder is given, for as long as it lives.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace Cubrix::Testing {

class ContentServerProcess {
public:
    explicit ContentServerProcess(const std::string& root = CUBRIX_ASSET_DIR "/content-server") {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        m_child = fork();
        if (m_child == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            execl("/usr/bin/python3", "python3", CUBRIX_ASSET_DIR "/../tools/content-server/content-server", "--port", "0",
                  "--root", root.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        m_out = fdopen(pipeEnds[0], "r");
        char line[512] = {};
        if (m_child > 0 && fgets(line, sizeof(line), m_out)) {
            const std::string announced = line;
            const size_t start = announced.find("http://");
            if (start != std::string::npos) m_base = announced.substr(start, announced.find_last_not_of("\r\n") - start + 1);
        }
    }
    ~ContentServerProcess() {
        if (m_child > 0) {
            kill(m_child, SIGTERM);
            waitpid(m_child, nullptr, 0);
        }
        if (m_out) fclose(m_out);
    }
    ContentServerProcess(const ContentServerProcess&) = delete;
    ContentServerProcess& operator=(const ContentServerProcess&) = delete;

    // "http://127.0.0.1:<port>", or empty when the server did not start.
    const std::string& base() const { return m_base; }

private:
    pid_t m_child = -1;
    FILE* m_out = nullptr;
    std::string m_base;
};

}  // namespace Cubrix::Testing
