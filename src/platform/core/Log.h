#pragma once
// The debug log: three levels, thread-safe, to SDL's log (stderr on a desktop) and the log file;
// tests capture it.

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they still reach captures).
    static void SetPrintLevel(LogLevel level);
    // Off: nothing is printed at any level (captures still record).
    static void SetPrinting(bool on);
    // Printed lines also go to this open file (LogFile sets it; null stops it).
    static void SetFile(std::FILE* file);
};

// Records every line written while it lives (from any thread).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

}  // namespace Cubrix
