/*
 * Gives a test its own directory and points the storage layer at it from construction to
 * destruction. The data path is one setting for the whole process, so two of these alive at once
 * would replace each other's path, and whichever ends first clears it.
 */
#pragma once
// A fresh folder under /tmp for one test, made the data folder while it lives, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/Storage.h"

namespace Cubrix::Testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubrix-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer; the
        // result is copied into m_path before that buffer goes away.
        m_path = mkdtemp(pattern.data());
        Storage::SetPersistentDataPath(m_path);
    }
    ~TempFolder() {
        Storage::SetPersistentDataPath({});
        std::error_code ignored;
        // The error code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    static void Write(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes can be read back
        // at once. Existing content is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        // A file that cannot be opened yields an empty string, the same as an empty file.
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Names in the folder that start with `prefix`.
    int CountStartingWith(const std::string& prefix) const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
        return count;
    }

private:
    std::string m_path;
};

}  // namespace Cubrix::Testing
