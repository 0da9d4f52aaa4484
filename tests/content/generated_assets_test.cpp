/*
 * Checks what the game loads from the asset generator's output folder, so the generator must have
 * run before these tests. The atlas is compared byte for byte with a fresh painting, and sounds
 * are looked up by name. Scratch folders stand in as bad directories, where a load must give null;
 * for the atlas it must also log an error with the path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "assetgen/AtlasPainter.h"
#include "content/BlockAtlas.h"
#include "content/GeneratedAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace Cubrix {
namespace {

namespace fs = std::filesystem;

// An empty folder of its own for one test.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        // mkdtemp writes the unique name over the six X's in place, so it needs this writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "cubrix-assets-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The game loads the atlas the generator painted, rows in the picture's order; a missing or
// misfit file is an error the log names, never a picture made up in its place.
TEST(GeneratedAssets, AtlasIsTheGeneratedPictureOrAnErrorWhenMissingOrMisfit) {
    ASSERT_TRUE(fs::exists(GeneratedAssets::AtlasPath(GeneratedAssets::Directory()))) << "the asset generator runs with the build";
    const auto generated = GeneratedAssets::LoadBlockAtlas();
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->filter, FilterMode::Nearest);
    EXPECT_EQ(generated->width, BlockAtlas::PixelSize);

    // Our pictures keep rows bottom to top, the painter draws them top to bottom.
    const RgbaImage painted = AtlasPainter::Instance().Paint();
    // Bytes in one row, at four per pixel.
    const size_t row = static_cast<size_t>(painted.width) * 4;
    std::vector<uint8_t> bottomUp;
    // Copies whole rows starting from the last, so a picture of three rows is stored as 2, 1, 0;
    // the pixels within a row keep their order.
    for (int y = painted.height - 1; y >= 0; --y) {
        const auto start = painted.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        bottomUp.insert(bottomUp.end(), start, start + static_cast<std::ptrdiff_t>(row));
    }
    EXPECT_EQ(generated->rgba, bottomUp) << "same picture, same row order";

    ScratchFolder empty;
    ScratchFolder misfit;
    // A readable PNG of the wrong size, so that this folder fails on the picture's dimensions and
    // not on a missing file.
    Texture::FromRGBA(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255))->SavePNG(GeneratedAssets::AtlasPath(misfit.path.string()));
    for (const fs::path& folder : {empty.path, misfit.path}) {
        // A new capture for each folder, so an error logged for the first cannot satisfy the
        // checks for the second.
        const LogCapture log;
        EXPECT_EQ(GeneratedAssets::LoadBlockAtlas(folder.string()), nullptr) << folder;
        EXPECT_GE(log.Count(LogLevel::Error), 1) << folder;
        EXPECT_TRUE(log.Contains(GeneratedAssets::AtlasPath(folder.string()))) << folder;
    }
}

TEST(GeneratedAssets, SoundsComeFromTheGeneratedFilesAndOnlyByPlainName) {
    ScratchFolder empty;
    struct Case {
        const char* name;
        std::string directory;
        bool found;
    };
    // "explosion" is found in the generated folder but not in the empty one, so there must be no
    // fallback to the default directory. Names with path parts and the empty name must give null
    // too.
    const Case cases[] = {{"explosion", GeneratedAssets::Directory(), true},
                          {"dynamite_fuse", GeneratedAssets::Directory(), true},
                          {"explosion", empty.path.string(), false},
                          {"no_such_sound", GeneratedAssets::Directory(), false},
                          {"../sounds/explosion", GeneratedAssets::Directory(), false},
                          {"", GeneratedAssets::Directory(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.directory);
        const auto clip = GeneratedAssets::LoadSound(c.name, c.directory);
        EXPECT_EQ(clip != nullptr, c.found);
        if (clip) {
            EXPECT_GT(clip->length(), 0.0);
        }
    }
}

}  // namespace
}  // namespace Cubrix
