#pragma once
// Zip archives through libzip: a writer that packs files into a new archive in one go (written to a
// temporary file and renamed, as every file the game writes), and a reader that lists an archive's
// entries as stored and reads one whole under a size limit. The reader trusts nothing in the
// archive: sizes are checked while reading, and a damaged entry reads as an error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Cubrix {

class ZipReader {
public:
    struct Entry {
        std::string name;  // as stored, '/' between folders
        uint64_t size = 0;  // as the archive claims
        bool directory = false;
        bool link = false;       // a symbolic link, by its Unix file type
        bool encrypted = false;
    };

    // Null (and the reason in `error`) when the file or bytes are not a readable zip archive.
    static std::unique_ptr<ZipReader> OpenFile(const std::string& path, std::string& error);
    static std::unique_ptr<ZipReader> OpenBytes(std::string bytes, std::string& error);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    // The whole entry; nothing when it holds more than `maxBytes` or fails to read or check.
    std::optional<std::string> Read(size_t index, uint64_t maxBytes, std::string& error);

private:
    struct Handle;
    explicit ZipReader(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> m_handle;
    std::vector<Entry> m_entries;
};

class ZipWriter {
public:
    // Packs each (entry name, file on disk) into a new archive at `path`, replacing any old one only
    // once the new one is whole.
    static bool Write(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                      std::string& error);
};

}  // namespace Cubrix
