/*
 * Checks the models a player holds, built by HeldItemModels from the shipped block table. Both
 * tests build the inventory inside a scene, then find each model by a path made from its group and
 * block id. The first checks grouping, visibility, mesh and material; the second measures the
 * scaled size of the block models.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "content/BlockSet.h"
#include "content/BlockTable.h"
#include "content/HeldItemModels.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Cubrix {
namespace {

TEST(HeldItemModels, EveryPlaceableBlockHasAHiddenHandModelUnderItsGroup) {
    HeadlessRunner runner;
    const BlockTable table = BlockTable::LoadShipped();
    const auto materials = BlockSet::CreateChunkMaterials(nullptr);
    GameObject* inventory = nullptr;
    // LoadScene runs this builder, which sets inventory; until then the pointer is null.
    runner.RegisterScene(1, [&] {
        inventory = &HeldItemModels::CreateBlockInventory(table, BlockSet::BuildTemplates(table), materials);
    });
    runner.LoadScene(1);
    ASSERT_NE(inventory->transform().Find("Blocks"), nullptr);
    ASSERT_NE(inventory->transform().Find("Characters"), nullptr);
    EXPECT_EQ(inventory->transform().Find("Blocks/Block_0"), nullptr) << "air is never held";

    struct Case {
        int id;
        const char* path;
    };
    // Each id also appears in its path, and it is used below as an index into table.rows, so a
    // row's position must equal its id.
    const Case cases[] = {{1, "Blocks/Block_1"}, {19, "Blocks/Block_19"}, {147, "Blocks/Block_147"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Transform* model = inventory->transform().Find(c.path);
        ASSERT_NE(model, nullptr);
        // activeSelf looks at the model's own flag, so hiding only a parent would not pass.
        EXPECT_FALSE(model->gameObject().activeSelf());
        EXPECT_NE(model->gameObject().GetComponent<MeshFilter>()->mesh, nullptr);
        // The row's submesh number picks the chunk material, so the block in the hand must use the
        // same one as in the world.
        const auto submesh = static_cast<size_t>(table.rows[static_cast<size_t>(c.id)].submesh);
        EXPECT_EQ(model->gameObject().GetComponent<MeshRenderer>()->material(), materials[submesh]);
    }
    // Character rows get an entry in the other group only, with the prefix Char_ in place of
    // Block_.
    for (const BlockRow& row : table.rows)
        if (row.behaviour == BehaviourKind::Character) {
            SCOPED_TRACE(row.name);
            EXPECT_NE(inventory->transform().Find("Characters/Char_" + std::to_string(row.id)), nullptr);
            EXPECT_EQ(inventory->transform().Find("Blocks/Block_" + std::to_string(row.id)), nullptr);
        }
}

TEST(HeldItemModels, ABlockLargerThanOneVoxelIsShrunkToOneInTheHand) {
    HeadlessRunner runner;
    const BlockTable table = BlockTable::LoadShipped();
    const auto materials = BlockSet::CreateChunkMaterials(nullptr);
    GameObject* inventory = nullptr;
    runner.RegisterScene(1, [&] {
        inventory = &HeldItemModels::CreateBlockInventory(table, BlockSet::BuildTemplates(table), materials);
    });
    runner.LoadScene(1);
    int shrunk = 0;
    for (const BlockRow& row : table.rows) {
        Transform* model = inventory->transform().Find("Blocks/Block_" + std::to_string(row.id));
        // Rows without a block model, such as air and the characters, have nothing to measure.
        if (!model) continue;
        SCOPED_TRACE(row.name);
        const Bounds& bounds = model->gameObject().GetComponent<MeshFilter>()->mesh->bounds();
        // Mesh extent times the model's own scale: a 1 x 2 x 0.2 mesh at scale 0.5 measures 0.5 x
        // 1 x 0.1, which just fits. The small tolerance below absorbs rounding.
        const glm::vec3 size = (bounds.max - bounds.min) * model->localScale();
        EXPECT_LE(std::max({size.x, size.y, size.z}), 1.0f + 1e-4f);
        if (model->localScale().x < 1.0f) ++shrunk;
    }
    // Without this count the test would also pass on a table where no model needed shrinking.
    EXPECT_GT(shrunk, 0) << "doors and beds are larger than a voxel";
}

}  // namespace
}  // namespace Cubrix
