/*
 * Show copies the files of a request into PicturesFolder under names that FileNameFor builds from
 * one timestamp, with FreePath adding a number where a name is taken. The first copy that fails
 * ends the request with an error in the log and on screen; files copied before it stay. A request
 * without files does nothing.
 */
#include "platform/services/ShareSheetDesktop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/InGameMessage.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

namespace fs = std::filesystem;

namespace {
constexpr const char* kGameFolder = "Quarrydale";

// Two shares in the same second keep both pictures.
fs::path FreePath(const fs::path& folder, const std::string& name) {
    fs::path path = folder / name;
    const std::string stem = path.stem().string(), extension = path.extension().string();
    // With "Quarrydale 2026-12-25 14-05-09.png" taken, tries "Quarrydale 2026-12-25 14-05-09
    // (2).png", then "(3)"; the number goes before the extension so the file type is kept.
    for (int copy = 2; fs::exists(path); ++copy) path = folder / (stem + " (" + std::to_string(copy) + ")" + extension);
    return path;
}
}  // namespace

std::string ShareSheetDesktop::PicturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    // Relative values are invalid for the XDG variables and would depend on the working folder.
    const std::string base = pictures && pictures[0] == '/' ? std::string(pictures) : Storage::HomeFolder() + "/Pictures";
    return base + "/" + kGameFolder;
}

std::string ShareSheetDesktop::FileNameFor(const DateTime& time, const std::string& extension) {
    // A four-digit year gives 30 characters and the terminator, so 64 leaves room.
    char name[64];
    std::snprintf(name, sizeof name, "%s %04d-%02d-%02d %02d-%02d-%02d", kGameFolder, time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return name + extension;
}

void ShareSheetDesktop::Show(const ShareRequest& request) {
    if (request.files().empty()) return;
    const fs::path folder = PicturesFolder();
    std::error_code error;
    // A failure here is not reported by itself; it surfaces as the copy failing below.
    fs::create_directories(folder, error);
    // Read once, so files of one request share a time and differ only by FreePath's number.
    const DateTime now = DateTime::Now();
    std::string saved;
    for (const std::string& file : request.files()) {
        const fs::path target = FreePath(folder, FileNameFor(now, fs::path(file).extension().string()));
        if (!fs::copy_file(file, target, error)) {
            Log::Error("The picture could not be saved in " + folder.string() + ": " + error.message());
            InGameMessage::Show("The picture could not be saved\nin " + folder.string(), MessageSeconds);
            return;
        }
        saved = target.filename().string();
    }
    Log::Info("Saved the shared picture as " + (folder / saved).string());
    InGameMessage::Show("Saved " + saved + "\nin " + folder.string(), MessageSeconds);
}

}  // namespace Cubrix
