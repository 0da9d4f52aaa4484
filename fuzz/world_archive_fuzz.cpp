// A world archive comes from anywhere (a download, a friend): any bytes either import as one world
// inside the worlds folder or are refused, and nothing is ever written outside that folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "state/Global.h"
#include "world/WorldArchive.h"

namespace fs = std::filesystem;

namespace {
const fs::path& Root() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "cubrix-archive-fuzz-XXXXXX").string();
        const fs::path made = mkdtemp(pattern.data());
        Cubrix::Global::SetDataPath((made / "Worlds").string());
        return made;
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& root = Root();
    const fs::path worlds = root / "Worlds";
    const Cubrix::WorldArchive::Result result =
        Cubrix::WorldArchive::ImportBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path() != worlds) std::abort();  // written beside the worlds folder
    if (fs::exists(worlds)) {
        for (const auto& entry : fs::directory_iterator(worlds)) {
            if (!result.ok || entry.path() != fs::path(result.path)) std::abort();  // a half import left behind
            fs::remove_all(entry.path());
        }
    }
    return 0;
}
