/*
 * Checks the shipped block table and the shop catalogue, and how their parsers treat bad input.
 * Shipped() and Catalogue() load each text once and share it between the tests, which only read
 * it. Many checks follow references from one place to another: ids into the table, toggle targets
 * between doors, spawned item names into the creature models and item templates, catalogue entries
 * back to rows. All of them depend on a row's id being equal to its index, so a row must never
 * shift the ones after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "assetgen/AtlasPainter.h"
#include "assetgen/BlockIcons.h"
#include "shop/BlockCatalogueText.h"
#include "content/BlockSet.h"
#include "content/BlockTable.h"
#include "content/CreatureModels.h"
#include "content/ItemTemplates.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "content/BlockAtlas.h"

namespace Cubrix {
namespace {

const BlockTable& Shipped() {
    // Loaded on the first call and kept for the whole run. The references that Row returns stay
    // valid because the table is never changed.
    static const BlockTable table = BlockTable::LoadShipped();
    return table;
}

// Uses at(), so an id beyond the table throws and fails the test instead of reading foreign
// memory.
const BlockRow& Row(int id) { return Shipped().rows.at(static_cast<size_t>(id)); }

TEST(BlockTable, ShippedTableHasOneValidRowPerIdUpTo900) {
    const BlockTable& table = Shipped();
    // Reports each parse error as a failure of its own, so one run shows every bad row.
    for (const std::string& error : table.errors) ADD_FAILURE() << error;
    ASSERT_GT(table.rows.size(), 900u);
    // This equality is what allows Row(id) and the templates to be indexed by id.
    for (size_t i = 0; i < table.rows.size(); ++i) EXPECT_EQ(table.rows[i].id, i);
}

TEST(BlockTable, FixedIdsHaveTheirRoles) {
    const BlockRow& air = Row(0);
    // Air must not count as solid, and it has neither a shape nor a mesh.
    EXPECT_NE(air.transparency, Transparency::solid);
    EXPECT_EQ(air.shape.shape, BlockShape::None);
    EXPECT_EQ(BlockSet::MeshFor(air), nullptr);
    EXPECT_FALSE(air.plant);

    // These ids have to stay full solid cubes with a cube collider. Four of them are also tied to
    // their names below.
    for (int id : {25, 167, 16, 140, 7, 142}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Row(id).shape.shape, BlockShape::Cube);
        EXPECT_EQ(Row(id).transparency, Transparency::solid);
        EXPECT_EQ(Row(id).collider, ColliderType::cube);
    }
    EXPECT_EQ(Row(25).name, "Grass");
    EXPECT_EQ(Row(167).name, "Sand");
    EXPECT_EQ(Row(16).name, "Dirt");
    EXPECT_EQ(Row(140).name, "Bedrock");
    // The plant ids: crossed planes drawn with cut-out alpha, with no collider, so nothing bumps
    // into them.
    for (int id : {79, 80, 81, 82, 102, 103}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Row(id).shape.shape, BlockShape::Cross);
        EXPECT_TRUE(Row(id).plant);
        EXPECT_EQ(Row(id).collider, ColliderType::none);
        EXPECT_EQ(Row(id).submesh, static_cast<int>(ChunkSubmesh::AlphaCutout));
    }
    EXPECT_EQ(Row(19).submesh, static_cast<int>(ChunkSubmesh::AlphaCutout));
    EXPECT_EQ(Row(19).transparency, Transparency::semiTransparent);
    EXPECT_EQ(Row(816).behaviour, BehaviourKind::SavePoint);
}

TEST(BlockTable, WaterListsHaveEveryShapeAndCarryTheWaterBehaviour) {
    // Collects the water ids from the table by list. The lengths below match the shapes that water
    // rules choose from: 6 source shapes in each of the two source lists, 8 middle and 4 end
    // shapes.
    const WaterLists lists = BlockSet::CollectWaterLists(Shipped());
    const std::tuple<const std::vector<uint16_t>*, size_t, WaterKind> expected[] = {
        {&lists.sourceTop, 6, WaterKind::Source}, {&lists.sourceBottom, 6, WaterKind::Source},
        {&lists.middle, 8, WaterKind::Middle}, {&lists.end, 4, WaterKind::End}};
    std::set<uint16_t> all;
    for (const auto& [list, length, kind] : expected) {
        // A missing shape must stop the test, because a list that is too short would otherwise
        // pass the loop with the entries it has.
        ASSERT_EQ(list->size(), length);
        for (uint16_t id : *list) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Row(id).behaviour, BehaviourKind::Water);
            EXPECT_EQ(Row(id).settings.waterType, kind);
            EXPECT_EQ(Row(id).submesh, static_cast<int>(ChunkSubmesh::Water));
            EXPECT_TRUE(Row(id).ignoreRay);
            EXPECT_NE(BlockSet::MeshFor(Row(id)), nullptr);
            // insert returns false in second when the id is already there. An id in two lists
            // would have no clear kind.
            EXPECT_TRUE(all.insert(id).second) << "a water id is in two lists";
        }
    }
}

TEST(BlockTable, SettingsPointAtRealBlocksAndMaterials) {
    const auto count = static_cast<int>(Shipped().rows.size());
    for (const BlockRow& row : Shipped().rows) {
        SCOPED_TRACE(row.id);
        EXPECT_GE(row.submesh, 0);
        EXPECT_LT(row.submesh, static_cast<int>(ChunkSubmesh::Count));
        // The range is checked for every row, not only for those that toggle, so the default
        // target must be a valid id too.
        EXPECT_GE(row.settings.toggleTarget, 0);
        EXPECT_LT(row.settings.toggleTarget, count);
        // Has no lower bound, so a negative id, meaning no particular block, is allowed here.
        EXPECT_LT(row.settings.particleBlockId, count);
        if (row.behaviour == BehaviourKind::Door) {
            const BlockRow& other = Row(row.settings.toggleTarget);
            EXPECT_EQ(other.behaviour, BehaviourKind::Door);
            // The pair has to lead back to where it began, and with opposite toggleOn values
            // exactly one of the two is the open door.
            EXPECT_EQ(other.settings.toggleTarget, row.id) << "door pairs toggle into each other";
            EXPECT_NE(other.settings.toggleOn, row.settings.toggleOn);
        }
        if (row.behaviour == BehaviourKind::Character) {
            // A creature block is judged by its model, since what appears in the world is the
            // creature. Other blocks with a behaviour need a mesh of their own.
            EXPECT_NE(CreatureModels::Find(row.settings.spawnedItem), nullptr);
        } else if (row.behaviour != BehaviourKind::None) {
            EXPECT_NE(BlockSet::MeshFor(row), nullptr);
        }
    }
}

TEST(BlockTable, EverySpawnedItemTemplatePresent) {
    HeadlessRunner runner;
    runner.RegisterScene(1, [] {
        for (const BlockRow& row : Shipped().rows) {
            if (row.settings.spawnedItem.empty()) continue;
            SCOPED_TRACE(row.name);
            const GameObject* item = ItemTemplates::CreateSpawnedItem(row.settings.spawnedItem, nullptr);
            ASSERT_NE(item, nullptr) << row.settings.spawnedItem;
            // The item carries the name it was asked for, so a lookup that returned some other
            // template would fail.
            EXPECT_EQ(item->name(), row.settings.spawnedItem);
        }
    });
    runner.LoadScene(1);
}

TEST(BlockTable, CreatureBlocksCoverLandAnimalsBirdsAndFish) {
    std::map<CreatureKind, int> kinds;
    for (const BlockRow& row : Shipped().rows)
        if (row.behaviour == BehaviourKind::Character) {
            const CreatureModel* model = CreatureModels::Find(row.settings.spawnedItem);
            ASSERT_NE(model, nullptr);
            // operator[] starts a kind that is not yet in the map at 0, so a kind without any rows
            // still reads as 0 below.
            ++kinds[model->kind];
            // Compares two conditions, so it fails both for a fish that does not spawn in water
            // and for another creature that does.
            EXPECT_EQ(row.settings.spawnType == SpawnType::Water, model->kind == CreatureKind::Fish) << row.name;
        }
    EXPECT_GE(kinds[CreatureKind::Land], 3);
    EXPECT_GE(kinds[CreatureKind::Bird], 2);
    EXPECT_GE(kinds[CreatureKind::Fish], 2);
}

TEST(BlockTable, HoldsAtLeast160DistinctLookingKinds) {
    std::set<std::pair<int, std::vector<int>>> looks;
    // Shape and variant are packed into one number, shape * 16 + variant, so shape 3 with variant
    // 2 gives 50. This stays unique while variants are below 16. Rows that differ only in name or
    // settings share a look and count once.
    for (const BlockRow& row : Shipped().rows) looks.insert({static_cast<int>(row.shape.shape) * 16 + row.shape.variant, row.tiles});
    EXPECT_GE(looks.size(), 160u);
}

TEST(BlockTable, BadRowsKeepTheIdsAfterThem) {
    // Four rows after a comment line, two of them bad: the second names a tile that does not
    // exist, and the last has id 9 where 3 is due.
    const BlockTable table = BlockTable::Parse(
        "# header\n"
        "0\tAir\tnone\t\tsemiTransparent\tnone\t0\tignore_ray\tnone\tnone\t-\tNormal\n"
        "1\tStone\tcube\tno_such_tile\tsolid\tcube\t0\t-\tnone\tdefault\t-\tNormal\n"
        "2\tDirt\tcube\tdirt\tsolid\tcube\t0\t-\tnone\tdefault\tparticle=2\tNormal\r\n"
        "9\tSand\tcube\tsand\tsolid\tcube\t0\t-\tnone\tdefault\t-\tNormal\n");
    ASSERT_EQ(table.rows.size(), 4u);
    ASSERT_EQ(table.errors.size(), 2u);
    EXPECT_NE(table.errors[0].find("line 3"), std::string::npos);
    EXPECT_NE(table.errors[1].find("id 9"), std::string::npos);
    EXPECT_EQ(table.rows[1].name, "Missing");
    EXPECT_EQ(table.rows[2].name, "Dirt");
    // This row also ends in \r\n, so the line end must not spoil the last column.
    EXPECT_EQ(table.rows[2].settings.particleBlockId, 2);
    EXPECT_EQ(table.rows[3].id, 3);
}

const BlockCatalogueText& Catalogue() {
    static const BlockCatalogueText catalogue = BlockCatalogueText::LoadShipped();
    return catalogue;
}

TEST(BlockCatalogue, EveryRowIsAPlaceableBlockOnAShopTab) {
    const BlockCatalogueText& catalogue = Catalogue();
    EXPECT_TRUE(catalogue.invalidRows.empty());
    ASSERT_FALSE(catalogue.rows.empty());
    // Collects the tabs in use and the block ids already met while walking through the entries.
    std::set<int> tabs, seen;
    for (const auto& entry : catalogue.rows) {
        SCOPED_TRACE(entry.index);
        // Block 0 is air and cannot be sold. Both limits are asserted because Row would throw on
        // an index outside the table.
        ASSERT_GT(entry.index, 0);
        ASSERT_LT(entry.index, static_cast<int>(Shipped().rows.size()));
        const BlockRow& row = Row(entry.index);
        EXPECT_NE(row.name, "Missing");
        // Of all the water ids only the first top source may be bought; the other shapes are
        // picked by the water rules as it flows.
        EXPECT_TRUE(row.behaviour != BehaviourKind::Water || entry.index == BlockSet::CollectWaterLists(Shipped()).sourceTop[0]);
        EXPECT_FALSE(row.behaviour == BehaviourKind::Door && row.settings.toggleOn) << "open doors are toggled, not bought";
        // A block is either free or costs from 50 to 1000, so a price such as 5 counts as a
        // mistake in the text.
        EXPECT_TRUE(entry.price == 0 || (entry.price >= 50 && entry.price <= 1000));
        // insert reports false for an id that was already listed, so a block can be on sale only
        // once, whatever its tab.
        EXPECT_TRUE(seen.insert(entry.index).second);
        tabs.insert(entry.tabID);
        EXPECT_GE(entry.tabID, 0);
        EXPECT_LT(entry.tabID, BlockCatalogueText::TabCount);
    }
    EXPECT_GE(tabs.size(), 6u);
    EXPECT_TRUE(seen.count(25)) << "the shop starts with block 25 chosen";
    // Counts the free blocks: at least 20, yet fewer than half of the catalogue.
    const auto free = std::count_if(catalogue.rows.begin(), catalogue.rows.end(), [](const auto& e) { return e.price == 0; });
    EXPECT_GE(free, 20);
    EXPECT_LT(free, static_cast<long>(catalogue.rows.size()) / 2);
}

TEST(BlockCatalogue, EveryCatalogueBlockHasAVisibleIcon) {
    // The atlas is painted once and shared by all icons, since painting it again for each entry
    // would only repeat the same picture.
    const RgbaImage atlas = AtlasPainter::Instance().Paint();
    const IconPainter painter(atlas, 16);
    for (const auto& entry : Catalogue().rows) {
        const RgbaImage icon = BlockIcons::Paint(Row(entry.index), painter);
        // Counts the pixels with an alpha above 0.1. More than 4 are required, so an empty icon or
        // a few stray pixels do not pass.
        int covered = 0;
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x) covered += icon.Get(x, y).a > 0.1f;
        EXPECT_GT(covered, 4) << Row(entry.index).name;
    }
}

TEST(BlockCatalogueText, SkipsRowsOfTheWrongShape) {
    // Spaces around numbers, \r\n and a leading sign are accepted. Rejected are "1,2" with too few
    // fields, "3,x,0" with a word for a number and "4,5,6,7" with too many, which makes three rows
    // on each side.
    const BlockCatalogueText catalogue = BlockCatalogueText::Parse("7,0,1\n12, 150 ,0\r\n1,2\n3,x,0\n4,5,6,7\n-2,+3,0\n");
    ASSERT_EQ(catalogue.rows.size(), 3u);
    EXPECT_EQ(catalogue.rows[1].index, 12);
    EXPECT_EQ(catalogue.rows[1].price, 150);
    // The parser checks only the form of a row, so an index of -2 gets through. That indices refer
    // to real blocks is checked against the table separately.
    EXPECT_EQ(catalogue.rows[2].index, -2);
    EXPECT_EQ(catalogue.rows[2].price, 3);
    EXPECT_EQ(catalogue.invalidRows.size(), 3u);
}

}  // namespace
}  // namespace Cubrix
