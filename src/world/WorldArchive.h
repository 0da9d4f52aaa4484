#pragma once
// A world as one .zip, to back it up, move it to another machine or share it: export packs the
// world's folder as "<name>/..." and import unpacks such an archive as a new world. Import trusts
// nothing in the archive: every entry must sit under one folder whose name is a sound world name,
// no entry may be a link, leave that folder or be encrypted, and the count and total size are
// limited. It unpacks into a fresh folder that becomes the world only when everything was written,
// so a refused or damaged archive leaves nothing behind and never touches an existing world.

#include <cstdint>
#include <string>

namespace Cubrix {

class WorldArchive {
public:
    static constexpr size_t MaxEntries = 4096;
    static constexpr uint64_t MaxTotalBytes = 1ull << 30;  // far above the largest world's files
    static constexpr const char* Extension = ".zip";

    struct Result {
        bool ok = false;
        std::string worldName;  // the world exported or imported
        std::string path;       // the archive written, or the world folder made
        std::string message;    // for the player: what happened, or why not
    };

    // Packs the world `worldName` of the data folder into `archivePath`.
    static Result Export(const std::string& worldName, const std::string& archivePath);
    // "<documents>/<name>.zip", the name of a new archive when the player exports a world.
    static std::string DefaultExportPath(const std::string& worldName);
    // Unpacks an archive file, or the bytes of one, as a new world of the data folder.
    static Result Import(const std::string& archivePath);
    static Result ImportBytes(std::string archiveBytes);
};

}  // namespace Cubrix
