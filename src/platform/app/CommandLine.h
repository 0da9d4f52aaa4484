#pragma once
// The desktop program's flags.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace Cubrix {

struct CommandLine {
    bool headless = false;
    int frames = -1;             // -1: until the window closes
    std::string screenshotPath;  // written after the last frame when set
    std::string dataPath;        // persistent data folder when set
    std::string worldName;       // a world to open at start when set
    std::string contentServer;   // base address of the content server for this run when set
    bool showFrameRate = false;  // a frames-per-second label in a corner
    std::string assetPath;       // the folder of the shipped files when set (AssetFolder)
    LogLevel logLevel = LogLevel::Info;  // lines below it reach neither stderr nor the log file
    bool showHelp = false;       // print the flags and leave
    bool showVersion = false;    // print the version and leave

    // Null (and the reason in `error`) for an unknown flag or a missing or bad value.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
    // Every flag, one line each, for --help.
    static const char* help();
};

}  // namespace Cubrix
