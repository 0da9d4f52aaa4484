/*
 * Builds from the parsed block table the objects the engine draws and places. Configure is the
 * entry point: it stores one Voxel template per row in the engine, then sorts the water rows into
 * four id lists and moves them in. CreateChunkMaterials stands apart and makes the materials that
 * the rows' submesh numbers refer to.
 */
#include "content/BlockSet.h"

#include "content/CreatureModels.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {

// A creature block takes its mesh from the same item name that later makes the spawned creature.
// The offset of -0.5 on y is the floor of the unit cube. An unknown creature name gives a null
// mesh.
std::shared_ptr<Mesh> BlockSet::MeshFor(const BlockRow& row) {
    if (row.shape.shape == BlockShape::Creature) {
        const CreatureModel* model = CreatureModels::Find(row.settings.spawnedItem);
        return model ? model->Combined({0.0f, -0.5f, 0.0f}) : nullptr;
    }
    return BuildShapeMesh(row.shape, row.tiles);
}

WaterLists BlockSet::CollectWaterLists(const BlockTable& table) {
    WaterLists lists;
    // The variant is the index in the list, whatever order the rows come in. Variant 3 placed in
    // an empty list grows it to 4 entries, with id 0 in slots 0 to 2 until their rows arrive. A
    // second row with the same variant replaces the first.
    auto place = [](std::vector<uint16_t>& list, int variant, uint16_t id) {
        if (list.size() <= static_cast<size_t>(variant)) list.resize(static_cast<size_t>(variant) + 1, 0);
        list[static_cast<size_t>(variant)] = id;
    };
    for (const BlockRow& row : table.rows) {
        switch (row.shape.shape) {
        case BlockShape::WaterSourceTop: place(lists.sourceTop, row.shape.variant, row.id); break;
        case BlockShape::WaterSourceBottom: place(lists.sourceBottom, row.shape.variant, row.id); break;
        case BlockShape::WaterMiddle: place(lists.middle, row.shape.variant, row.id); break;
        case BlockShape::WaterEnd: place(lists.end, row.shape.variant, row.id); break;
        default: break;
        }
    }
    return lists;
}

std::vector<Ref<GameObject>> BlockSet::BuildTemplates(const BlockTable& table) {
    std::vector<Ref<GameObject>> templates;
    templates.reserve(table.rows.size());
    // No row is skipped, not even a placeholder for a bad line, because a template's position in
    // this list is its block id.
    for (const BlockRow& row : table.rows) {
        GameObject& block = GameObject::CreateTemplate(row.name);
        Voxel& voxel = block.AddComponent<Voxel>();
        voxel.VName = row.name;
        voxel.VMesh = MeshFor(row);
        voxel.VPlant = row.plant;
        voxel.VIgnorRay = row.ignoreRay;
        voxel.VTransparency = row.transparency;
        voxel.VColliderType = row.collider;
        voxel.VSubmeshIndex = row.submesh;
        voxel.VRotation = row.rotation;
        templates.emplace_back(block);
    }
    return templates;
}

void BlockSet::Configure(Engine& engine, const BlockTable& table) {
    engine.lBlocks = BuildTemplates(table);
    WaterLists water = CollectWaterLists(table);
    engine.m_sourceTopWaters = std::move(water.sourceTop);
    engine.m_sourceBottomWaters = std::move(water.sourceBottom);
    engine.m_middleWaters = std::move(water.middle);
    engine.m_endWaters = std::move(water.end);
}

// A row's submesh number is the index into this list, so a new entry must be added here and in
// ChunkSubmesh at the same place. The materials share the one atlas texture and differ in name and
// shader kind.
std::vector<std::shared_ptr<Material>> BlockSet::CreateChunkMaterials(std::shared_ptr<Texture> atlas) {
    // In ChunkSubmesh order.
    const std::pair<const char*, ShaderKind> kinds[] = {
        {"Blocks", ShaderKind::Opaque}, {"BlocksCutout", ShaderKind::AlphaCutout},
        {"Water", ShaderKind::Transparent}, {"Glass", ShaderKind::Transparent}};
    std::vector<std::shared_ptr<Material>> materials;
    for (const auto& [name, shader] : kinds) {
        auto material = std::make_shared<Material>();
        material->name = name;
        material->kind = shader;
        material->texture = atlas;
        materials.push_back(std::move(material));
    }
    return materials;
}

}  // namespace Cubrix
