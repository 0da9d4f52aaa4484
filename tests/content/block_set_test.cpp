/*
 * Checks how the block table and the painted tiles turn into what the game uses: voxel templates,
 * chunk materials and the atlas layout. Templates are built inside a scene callback and then
 * compared field by field with the rows they came from. The atlas tests paint tiles directly and
 * compare the layout the game loads with the painter's own tile list, because a tile index is only
 * right when both agree on the order.
 */
#include <gtest/gtest.h>

#include "assetgen/AtlasPainter.h"
#include "content/BlockAtlas.h"
#include "content/BlockSet.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "world/Voxel.h"

namespace Cubrix {
namespace {

TEST(BlockSet, TemplatesCarryTheRowsInIdOrder) {
    HeadlessRunner runner;
    const BlockTable table = BlockTable::LoadShipped();
    std::vector<Ref<GameObject>> templates;
    runner.RegisterScene(1, [&] { templates = BlockSet::BuildTemplates(table); });
    runner.LoadScene(1);
    // One template per row keeps template index and block id equal, which the lookups below depend
    // on.
    ASSERT_EQ(templates.size(), table.rows.size());
    // A sample across the table. It includes 0, the one id here that must have no mesh.
    for (int id : {0, 19, 79, 104, 128, 816, 900}) {
        SCOPED_TRACE(id);
        const BlockRow& row = table.rows[static_cast<size_t>(id)];
        ASSERT_TRUE(templates[static_cast<size_t>(id)]);
        Voxel* voxel = templates[static_cast<size_t>(id)]->GetComponent<Voxel>();
        ASSERT_NE(voxel, nullptr);
        EXPECT_EQ(voxel->VName, row.name);
        EXPECT_EQ(voxel->VPlant, row.plant);
        EXPECT_EQ(voxel->VIgnorRay, row.ignoreRay);
        EXPECT_EQ(voxel->VTransparency, row.transparency);
        EXPECT_EQ(voxel->VColliderType, row.collider);
        EXPECT_EQ(voxel->VSubmeshIndex, row.submesh);
        EXPECT_EQ(voxel->VMesh == nullptr, id == 0);
    }
}

TEST(BlockSet, ChunkMaterialsMatchTheSubmeshNumbers) {
    const auto materials = BlockSet::CreateChunkMaterials(nullptr);
    // There must be exactly one material per submesh number, since the number stored on a voxel is
    // used as the index into this list.
    ASSERT_EQ(materials.size(), static_cast<size_t>(ChunkSubmesh::Count));
    EXPECT_EQ(materials[static_cast<size_t>(ChunkSubmesh::Opaque)]->kind, ShaderKind::Opaque);
    EXPECT_EQ(materials[static_cast<size_t>(ChunkSubmesh::AlphaCutout)]->kind, ShaderKind::AlphaCutout);
    EXPECT_EQ(materials[static_cast<size_t>(ChunkSubmesh::Water)]->kind, ShaderKind::Transparent);
    EXPECT_EQ(materials[static_cast<size_t>(ChunkSubmesh::Glass)]->kind, ShaderKind::Transparent);
}

TEST(BlockAtlas, PaintsTheSamePictureEveryTime) {
    const AtlasPainter& atlas = AtlasPainter::Instance();
    // Paints twice and compares all pixels, so any randomness in the painter has to start from the
    // same state on each call.
    EXPECT_EQ(atlas.Paint().pixels, atlas.Paint().pixels);
    const RgbaImage water = atlas.PaintTile(atlas.TileIndex("water"));
    const RgbaImage glass = atlas.PaintTile(atlas.TileIndex("glass"));
    // One pixel inside each tile is sampled. Water has to be see-through yet visible, between 0.3
    // and 0.9, glass below 0.5, and stone exactly 1.
    EXPECT_LT(water.Get(8, 8).a, 0.9f);
    EXPECT_GT(water.Get(8, 8).a, 0.3f);
    EXPECT_LT(glass.Get(8, 8).a, 0.5f);
    EXPECT_EQ(atlas.PaintTile(atlas.TileIndex("stone")).Get(5, 5).a, 1.0f);
}

// The game reads the layout from the tile list the generator wrote; it is the painter's order.
TEST(BlockAtlas, LayoutIsTheOneThePainterWrote) {
    const BlockAtlas& layout = BlockAtlas::Instance();
    const BlockAtlas written(AtlasPainter::Instance().TileList());
    // Equal counts come first, because the loop below runs over the painter's list only and would
    // miss extra tiles in the layout.
    ASSERT_EQ(layout.tileCount(), AtlasPainter::Instance().tileCount());
    for (int i = 0; i < written.tileCount(); ++i) EXPECT_EQ(layout.TileName(i), written.TileName(i));
    // Windows line ends are stripped and the blank line takes no index, so "dirt" is tile 1 and
    // not 2. An unknown name gives -1.
    const BlockAtlas crlf("stone\r\n\ndirt\r\n");
    EXPECT_EQ(crlf.tileCount(), 2);
    EXPECT_EQ(crlf.TileIndex("dirt"), 1);
    EXPECT_EQ(crlf.TileIndex("grass"), -1);
    EXPECT_EQ(BlockAtlas("").tileCount(), 0);
}

}  // namespace
}  // namespace Cubrix
