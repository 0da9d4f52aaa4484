// Generates the shipped pictures and sounds: the block atlas, one icon per catalogue block, a
// contact sheet of all icons, the program's icon at the desktop's sizes, and the WAV sounds. Usage: cubrix_assetgen <asset folder>; the
// folder already holds the block table and the catalogue the pictures are drawn from.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <stb_image_write.h>

#include "assetgen/AtlasPainter.h"
#include "shop/BlockCatalogueText.h"
#include "assetgen/BlockIcons.h"
#include "content/BlockTable.h"
#include "assetgen/SoundSynth.h"
#include "platform/storage/AssetFolder.h"

namespace fs = std::filesystem;
using namespace Cubrix;

namespace {

constexpr size_t AppIconBlock = 25;  // Grass
constexpr int AppIconSizes[] = {16, 32, 48, 64, 128, 256};

bool WritePng(const fs::path& path, const RgbaImage& image) {
    return stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cubrix_assetgen <output folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    AssetFolder::SetPath(out.string());
    fs::create_directories(out / "icons");
    fs::create_directories(out / "sounds");

    // The block table names atlas tiles, so the tile list goes first.
    const AtlasPainter& painter = AtlasPainter::Instance();
    if (!WriteFile(out / BlockAtlas::TilesFile, painter.TileList())) {
        std::fprintf(stderr, "cubrix_assetgen: could not write %s\n", (out / BlockAtlas::TilesFile).string().c_str());
        return 1;
    }
    const BlockTable table = BlockTable::LoadShipped();
    for (const std::string& error : table.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (!table.errors.empty()) return 1;

    const RgbaImage atlas = painter.Paint();
    bool ok = WritePng(out / "blocks_atlas.png", atlas);

    const IconPainter iconPainter(atlas, BlockIcons::IconSize);
    std::vector<RgbaImage> icons;
    for (const BlockCatalogueText::Row& entry : BlockCatalogueText::LoadShipped().rows) {
        if (entry.index < 0 || static_cast<size_t>(entry.index) >= table.rows.size()) continue;
        icons.push_back(BlockIcons::Paint(table.rows[static_cast<size_t>(entry.index)], iconPainter));
        ok = WritePng(out / "icons" / (std::to_string(entry.index) + ".png"), icons.back()) && ok;
    }
    ok = WritePng(out / "icons_contact_sheet.png", IconPainter::ContactSheet(icons, 32)) && ok;

    // The program's icon is the grass block, painted afresh at each size so small ones stay sharp.
    fs::create_directories(out / "app-icons");
    const BlockRow& grass = table.rows[AppIconBlock];
    for (int size : AppIconSizes)
        ok = WritePng(out / "app-icons" / ("cubrix-" + std::to_string(size) + ".png"), BlockIcons::Paint(grass, IconPainter(atlas, size))) && ok;

    for (const SoundSynth::Sound& sound : SoundSynth::All())
        ok = WriteFile(out / "sounds" / (sound.name + ".wav"), SoundSynth::EncodeWav(sound.samples, SoundSynth::SampleRate)) && ok;

    if (!ok) std::fprintf(stderr, "cubrix_assetgen: could not write every file into %s\n", out.string().c_str());
    return ok ? 0 : 1;
}
