/*
 * Packs a world's folder into a zip and unpacks such a zip as a new world. Both imports open a
 * reader and meet in ImportFrom, which takes the world name from the first entry, has ProblemWith
 * check the entry list, unpacks into a temporary folder beside the worlds and renames that folder
 * into place. Unpack relies on the check having passed. Failures end in Refused, which logs the
 * reason and returns it for the player.
 */
#include "world/WorldArchive.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "platform/storage/ZipArchive.h"
#include "state/Global.h"

namespace Cubrix {

namespace fs = std::filesystem;

namespace {
WorldArchive::Result Refused(std::string message) {
    Log::Warning("World archive refused: " + message);
    WorldArchive::Result result;
    result.message = std::move(message);
    return result;
}

// The path inside the world folder of an entry "<world>/<path>", or none when the entry names
// anything else: another folder, an absolute path, "..", ".", a backslash or an empty part.
std::optional<std::string> PathInWorld(std::string_view entry, std::string_view world) {
    // The length test comes first so that entry[world.size()] is in range, and it asks for at
    // least one character after the slash. The bare folder entry "W/" thus gives none, and callers
    // skip it beforehand.
    if (entry.size() <= world.size() + 1 || entry.substr(0, world.size()) != world || entry[world.size()] != '/')
        return std::nullopt;
    const std::string_view rest = entry.substr(world.size() + 1);
    if (rest.find('\\') != std::string_view::npos || rest.find('\0') != std::string_view::npos) return std::nullopt;
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find('/', start), rest.size());
        const std::string_view part = rest.substr(start, end - start);
        // A folder entry ends in a slash, which leaves one empty part at the very end: "region/"
        // gives "region", then an empty part at 7, the length of the text, and passes. "a//b" has
        // its empty part in the middle and is refused, as is a leading slash.
        const bool trailingSlash = end == rest.size() && part.empty() && start > 0;
        if (!trailingSlash && (part.empty() || part == "." || part == "..")) return std::nullopt;
        start = end + 1;
    }
    return std::string(rest);
}

std::string WorldNameOf(const std::vector<ZipReader::Entry>& entries) {
    if (entries.empty()) return {};
    const std::string& first = entries.front().name;
    // With no slash, find gives npos and the whole name is taken: a lone "a.txt" yields the world
    // "a.txt", for which PathInWorld has no path, so the archive is refused.
    return first.substr(0, first.find('/'));
}

// Every entry checked before a byte is written.
std::string ProblemWith(const std::vector<ZipReader::Entry>& entries, const std::string& world) {
    if (entries.empty()) return "the archive is empty";
    if (entries.size() > WorldArchive::MaxEntries) return "the archive holds too many files";
    if (const std::string problem = Global::WorldNameProblem(world); !problem.empty())
        return "its world name is not allowed (" + problem + ")";
    uint64_t total = 0;
    for (const ZipReader::Entry& entry : entries) {
        if (entry.link) return "it holds a link (" + entry.name + ")";
        if (entry.encrypted) return "it holds an encrypted file";
        if (entry.name == world + "/") continue;
        if (!PathInWorld(entry.name, world)) return "it holds a file outside one world folder";
        total += entry.size;
        // A sum of exactly MaxTotalBytes still passes. These are the sizes the archive declares,
        // so Unpack also counts the bytes it really reads.
        if (total > WorldArchive::MaxTotalBytes) return "its files are larger than a world can be";
    }
    return {};
}

// Writes every file into `staging`; false (and why) at the first that fails.
bool Unpack(ZipReader& reader, const std::string& world, const fs::path& staging, std::string& error) {
    uint64_t left = WorldArchive::MaxTotalBytes;
    for (size_t i = 0; i < reader.entries().size(); ++i) {
        const ZipReader::Entry& entry = reader.entries()[i];
        if (entry.name == world + "/") continue;
        // Dereferenced without a test, because ProblemWith has already found a path for every
        // entry but the bare world folder, skipped just above.
        const std::string inside = *PathInWorld(entry.name, world);
        const fs::path target = staging / inside;
        std::error_code made;
        if (entry.directory) {
            fs::create_directories(target, made);
            if (made) return error = made.message(), false;
            continue;
        }
        std::optional<std::string> bytes = reader.Read(i, left, error);
        if (!bytes) return false;
        // The remainder is the limit handed to the next read: after a first file of 24 MiB, 1000
        // of the 1024 MiB are left.
        left -= bytes->size();
        if (!Storage::WriteAllAtomic(target.string(), *bytes)) return error = "a file could not be written", false;
    }
    return true;
}

WorldArchive::Result ImportFrom(std::unique_ptr<ZipReader> reader, const std::string& openError) {
    if (!reader) return Refused("it is not a readable zip archive (" + openError + ")");
    std::vector<ZipReader::Entry> entries = reader->entries();
    // A top folder entry may come first or not at all; the name is the first part of any entry.
    const std::string world = WorldNameOf(entries);
    if (const std::string problem = ProblemWith(entries, world); !problem.empty()) return Refused(problem);
    const fs::path worlds = Global::DataPath();
    const fs::path destination = worlds / world;
    std::error_code exists;
    if (fs::exists(destination, exists)) return Refused("a world named \"" + world + "\" already exists");

    fs::create_directories(worlds, exists);
    // The temporary folder lies beside the destination, so the rename stays within the worlds
    // folder and copies nothing. mkdtemp replaces the six X characters in the string itself, hence
    // the writable data().
    std::string pattern = (worlds / ".import-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return Refused("the worlds folder cannot be written");
    const fs::path staging = pattern;
    std::string error;
    std::error_code moved;
    if (Unpack(*reader, world, staging, error)) fs::rename(staging, destination, moved);
    // The outcome is read from error and moved, not from Unpack's answer, so Unpack must leave a
    // message whenever it returns false. Either failure removes the temporary folder with whatever
    // it already holds.
    if (!error.empty() || moved) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return Refused(error.empty() ? moved.message() : error);
    }
    Log::Info("World \"" + world + "\" imported");
    WorldArchive::Result result;
    result.ok = true;
    result.worldName = world;
    result.path = destination.string();
    result.message = "World \"" + world + "\" imported";
    return result;
}
}  // namespace

WorldArchive::Result WorldArchive::Export(const std::string& worldName, const std::string& archivePath) {
    if (!Global::IsValidWorldName(worldName)) return Refused("no world of that name can exist");
    const fs::path folder = fs::path(Global::DataPath()) / worldName;
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code error;
    // A listing step that fails ends the loop and leaves error set, so a world listed only in part
    // is refused below rather than exported with files missing. A missing folder is refused the
    // same way.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string inside = fs::relative(it->path(), folder, error).generic_string();
        // Cut-short writes of a save in progress are no part of the world.
        if (inside.ends_with(".tmp")) continue;
        // Entry names start with the world name, the single top folder that import asks for.
        files.emplace_back(worldName + "/" + inside, it->path().string());
    }
    if (error || files.empty()) return Refused("the world \"" + worldName + "\" has no files to export");
    fs::create_directories(fs::path(archivePath).parent_path(), error);
    std::string zipError;
    if (!ZipWriter::Write(archivePath, files, zipError)) return Refused("the archive could not be written (" + zipError + ")");
    Log::Info("World \"" + worldName + "\" exported to " + archivePath);
    Result result;
    result.ok = true;
    result.worldName = worldName;
    result.path = archivePath;
    result.message = "Saved to " + archivePath;
    return result;
}

std::string WorldArchive::DefaultExportPath(const std::string& worldName) {
    return Storage::DocumentsFolder() + "/" + worldName + Extension;
}

WorldArchive::Result WorldArchive::Import(const std::string& archivePath) {
    std::string error;
    std::unique_ptr<ZipReader> reader = ZipReader::OpenFile(archivePath, error);
    return ImportFrom(std::move(reader), error);
}

WorldArchive::Result WorldArchive::ImportBytes(std::string archiveBytes) {
    std::string error;
    std::unique_ptr<ZipReader> reader = ZipReader::OpenBytes(std::move(archiveBytes), error);
    return ImportFrom(std::move(reader), error);
}

}  // namespace Cubrix
