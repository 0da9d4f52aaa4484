#include <gtest/gtest.h>

#include <filesystem>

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
        std::string pattern = (fs::temp_directory_path() / "cubrix-assets-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

TEST(GeneratedAssets, MissingOrMisfitAtlasIsPaintedLikeTheGeneratedFile) {
    ASSERT_TRUE(fs::exists(GeneratedAssets::AtlasPath(GeneratedAssets::Directory()))) << "the asset generator runs with the build";
    const auto generated = GeneratedAssets::LoadBlockAtlas();
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->filter, FilterMode::Nearest);
    EXPECT_EQ(generated->width, BlockAtlas::PixelSize);

    ScratchFolder empty;
    const auto painted = GeneratedAssets::LoadBlockAtlas(empty.path.string());
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->filter, FilterMode::Nearest);
    EXPECT_EQ(painted->rgba, generated->rgba) << "same picture, same row order";

    ScratchFolder misfit;
    Texture::FromRGBA(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255))->SavePNG(GeneratedAssets::AtlasPath(misfit.path.string()));
    const auto replaced = GeneratedAssets::LoadBlockAtlas(misfit.path.string());
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->rgba, generated->rgba);
}

TEST(GeneratedAssets, SoundsComeFromFilesOrTheSynthesiserAndOnlyByPlainName) {
    ScratchFolder empty;
    struct Case {
        const char* name;
        std::string directory;
        bool found;
    };
    const Case cases[] = {{"explosion", GeneratedAssets::Directory(), true},
                          {"explosion", empty.path.string(), true},
                          {"dynamite_fuse", empty.path.string(), true},
                          {"no_such_sound", empty.path.string(), false},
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
