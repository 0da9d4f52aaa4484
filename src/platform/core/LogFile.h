#pragma once
// The program's log file, <data>/cubrix.log, open while this lives. Opening it moves the runs before
// to cubrix.log.1 and cubrix.log.2, so the last three runs are kept.

#include <cstdio>
#include <filesystem>
#include <memory>

namespace Cubrix {

class LogFile {
public:
    static constexpr const char* FileName = "cubrix.log";
    static constexpr int KeptRuns = 3;

    // Without a writable folder the log stays on stderr only (and says so there).
    explicit LogFile(const std::filesystem::path& folder);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

}  // namespace Cubrix
