/*
 * Turns the argument list into a filled CommandLine, or into an error text and no result. One pass
 * walks the list: switches are set on the spot, and the other known flags take the argument after
 * them as their value. The first bad argument ends the parse.
 */
#include "platform/app/CommandLine.h"

#include <charconv>

namespace Cubrix {

// The program's own name must not be in args, as it would be refused as an unknown flag.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i onto the value, so the loop's own increment then passes over it.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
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
        // Checking names here lets the last else below mean --content-server.
        if (flag != "--frames" && flag != "--screenshot" && flag != "--data" && flag != "--world" &&
            flag != "--content-server" && flag != "--assets") {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
        const std::string* text = value();
        if (!text || text->empty()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        if (flag == "--frames") {
            int frames = 0;
            auto [end, code] = std::from_chars(text->data(), text->data() + text->size(), frames);
            // from_chars stops at the first non-digit, so "12x" leaves end short of the text and
            // is refused; a number too big for int is reported in code.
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
           "[--content-server URL] [--fps] [--assets DIR]";
}

}  // namespace Cubrix
