/*
 * Shifts the logs of earlier runs back by one number, opens a fresh file and hands it to Log,
 * which writes to it until the destructor takes it back.
 */
#include "platform/core/LogFile.h"

#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace Cubrix {

namespace {
std::filesystem::path RunFile(const std::filesystem::path& folder, int age) {
    std::string name = LogFile::FileName;
    if (age > 0) name += "." + std::to_string(age);
    return folder / name;
}

// cubrix.log.1 becomes cubrix.log.2 and so on; the oldest kept run is overwritten.
void MoveRunsBack(const std::filesystem::path& folder) {
    std::error_code error;
    // Oldest first, so each target has already moved on: .1 goes to .2, then cubrix.log to .1.
    for (int age = LogFile::KeptRuns - 1; age > 0; --age) {
        const std::filesystem::path older = RunFile(folder, age - 1);
        if (std::filesystem::exists(older, error)) std::filesystem::rename(older, RunFile(folder, age), error);
    }
}
}  // namespace

LogFile::LogFile(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Must precede fopen, whose "w" would empty the previous run's log.
    MoveRunsBack(folder);
    const std::filesystem::path path = RunFile(folder, 0);
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        Log::Warning("No log file at " + path.string() + "; the log goes to stderr only");
        return;
    }
    Log::SetFile(m_file);
}

LogFile::~LogFile() {
    if (!m_file) return;
    // Log must let go before the file closes.
    Log::SetFile(nullptr);
    std::fclose(m_file);
}

}  // namespace Cubrix
