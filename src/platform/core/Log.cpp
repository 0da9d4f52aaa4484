/*
 * Sends a log line to SDL and an optional file when its level is high enough, and to every living
 * LogCapture whatever its level. One global mutex covers the settings, the capture list and the
 * writing itself, so lines from several threads do not mix. Each capture guards its own lines with
 * a second mutex, taken after the global one in Write and alone by the readers, so the two cannot
 * deadlock.
 */
#include "platform/core/Log.h"

#include <SDL_log.h>

#include <algorithm>
#include <cstdio>

namespace Cubrix {

namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
LogLevel g_printLevel = LogLevel::Info;
bool g_printing = true;
std::FILE* g_file = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    // Reached for a value outside the enum.
    return "";
}

// SDL prints where the system keeps a program's messages: stderr on a desktop, the console in a
// browser, logcat on Android.
SDL_LogPriority Priority(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return SDL_LOG_PRIORITY_INFO;
        case LogLevel::Warning: return SDL_LOG_PRIORITY_WARN;
        case LogLevel::Error: return SDL_LOG_PRIORITY_ERROR;
    }
    return SDL_LOG_PRIORITY_INFO;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    if (level >= g_printLevel) {
        if (g_printing)
            SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, Priority(level), "%.*s", static_cast<int>(text.size()), text.data());
        if (g_file) {
            // A string_view need not end in a null, so its length goes along as the precision.
            std::fprintf(g_file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
            std::fflush(g_file);  // a crash must not take the last lines with it
        }
    }
    for (LogCapture* capture : g_captures) capture->Add(level, text);
}

void Log::SetPrintLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_printLevel = level;
}

void Log::SetPrinting(bool on) {
    std::lock_guard lock(g_mutex);
    g_printing = on;
}

void Log::SetFile(std::FILE* file) {
    std::lock_guard lock(g_mutex);
    // Write holds the same mutex, so once this returns no line is on its way to the old file and
    // its owner may close it.
    g_file = file;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a Write in progress, which may be adding to this capture; after the removal none
    // can reach it.
    std::lock_guard lock(g_mutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    // Returns a copy made under the lock, since other threads may go on adding lines.
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> result;
    for (const auto& line : m_lines)
        if (line.level == level) result.push_back(line.text);
    return result;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace Cubrix
