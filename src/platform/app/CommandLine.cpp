/*
 * Turns the argument list into a CommandLine and holds the usage and help texts. Parse walks the
 * arguments once: switches set a field and move on, while other known flags consume the next
 * argument as their value. The first error ends parsing with a null result and a message. A
 * repeated value flag keeps its last value.
 */
#include "platform/app/CommandLine.h"

#include <charconv>

namespace Cubrix {

namespace {
std::optional<LogLevel> ParseLogLevel(const std::string& text) {
    if (text == "info") return LogLevel::Info;
    if (text == "warning") return LogLevel::Warning;
    if (text == "error") return LogLevel::Error;
    return std::nullopt;
}
}  // namespace

// `args` must not include the program name, which would be refused as an unknown flag.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            // Advances the loop index as well, so the value is not read again as a flag.
            return &args[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--fps") {
            options.showFrameRate = true;
            continue;
        }
        // Parsing continues, so a bad flag after --help still makes the whole parse fail.
        if (flag == "--help" || flag == "-h") {
            options.showHelp = true;
            continue;
        }
        if (flag == "--version") {
            options.showVersion = true;
            continue;
        }
        // A new value flag has to be added both here and to the chain below, whose last branch
        // would otherwise store its value as the content server.
        if (flag != "--frames" && flag != "--screenshot" && flag != "--data" && flag != "--world" &&
            flag != "--content-server" && flag != "--assets" && flag != "--log-level") {
            error = "unknown flag " + flag + " (cubrix --help lists the flags)";
            return std::nullopt;
        }
        const std::string* text = value();
        // The value is taken as it stands, even if it looks like a flag: "--data --fps" sets the
        // folder to "--fps".
        if (!text || text->empty()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        if (flag == "--frames") {
            int frames = 0;
            auto [end, code] = std::from_chars(text->data(), text->data() + text->size(), frames);
            // The end check refuses trailing text such as "12abc", and the code check refuses
            // numbers too large for an int. Zero passes; negatives do not, so -1 stays reserved
            // for no limit given.
            if (code != std::errc() || end != text->data() + text->size() || frames < 0) {
                error = "--frames needs a whole number of frames, not " + *text;
                return std::nullopt;
            }
            options.frames = frames;
        } else if (flag == "--screenshot") {
            options.screenshotPath = *text;
        } else if (flag == "--data") {
            options.dataPath = *text;
        } else if (flag == "--assets") {
            options.assetPath = *text;
        } else if (flag == "--log-level") {
            const std::optional<LogLevel> level = ParseLogLevel(*text);
            if (!level) {
                error = "--log-level needs info, warning or error, not " + *text;
                return std::nullopt;
            }
            options.logLevel = *level;
        } else if (flag == "--world") {
            options.worldName = *text;
        } else {
            options.contentServer = *text;
        }
    }
    return options;
}

const char* CommandLine::usage() {
    return "usage: cubrix [--headless] [--frames N] [--screenshot FILE.png] [--data DIR] [--world NAME] "
           "[--content-server URL] [--fps] [--assets DIR] [--log-level LEVEL] [--help] [--version]";
}

// Kept by hand alongside usage() and Parse. The 600 frames for --headless are not set by Parse,
// which leaves frames at -1.
const char* CommandLine::help() {
    return "Quarrydale, a voxel block-building sandbox.\n"
           "\n"
           "  --headless              no window, no GPU, no sound card (600 frames unless --frames says)\n"
           "  --frames N              stop after N frames\n"
           "  --screenshot FILE.png   write the last frame to a PNG when the program ends\n"
           "  --data DIR              the folder for worlds, settings and the log (default $XDG_DATA_HOME/cubrix)\n"
           "  --world NAME            skip the start menu and open (or create) this world\n"
           "  --content-server URL    the content server for this run (http:// or https://)\n"
           "  --fps                   show the frames-per-second label\n"
           "  --assets DIR            the folder of the shipped files\n"
           "  --log-level LEVEL       info (default), warning or error: the lowest level logged\n"
           "  --help                  print this and leave\n"
           "  --version               print the version and leave\n";
}

}  // namespace Cubrix
