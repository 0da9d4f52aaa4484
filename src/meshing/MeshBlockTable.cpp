/*
 * Flattens the engine's block definitions into arrays indexed by block id, which a mesh job can
 * read without going through the engine. One table is cached per engine and shared by pointer, so
 * a job holding an older table keeps it alive after a new engine replaces it.
 */
#include "meshing/MeshBlockTable.h"

#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {

namespace {
bool HasMesh(const Voxel& mesh) {
    return !mesh.VertexPos().empty() && !mesh.UV().empty() && !mesh.Triangles().empty();
}
}  // namespace

std::shared_ptr<const MeshBlockTable> MeshBlockTable::Current() {
    // Held, so a later engine can never get the same slot: a new engine always means a new table.
    static std::shared_ptr<ObjectSlot> s_Engine;
    static std::shared_ptr<const MeshBlockTable> s_Table;
    Engine* engine = Engine::EngineInstance.get();
    // With no engine nothing is cached, so each call reads the blocks afresh.
    if (!engine) return Read();
    if (!s_Table || s_Engine != engine->slot()) {
        s_Engine = engine->slot();
        s_Table = Read();
    }
    return s_Table;
}

std::shared_ptr<const MeshBlockTable> MeshBlockTable::Read() {
    auto table = std::make_shared<MeshBlockTable>();
    table->blocks.assign(Engine::Blocks.size(), {});
    table->solidity.assign(Engine::Blocks.size(), Undefined);
    for (size_t id = 0; id < table->blocks.size(); ++id) {
        // An id without a definition keeps its default entry and stays Undefined.
        const Voxel* definition = Engine::Blocks[id].get();
        if (!definition) continue;
        BlockInfo& info = table->blocks[id];
        info.definition = definition;
        info.solidity = definition->VTransparency == Transparency::solid ? Solid : NotSolid;
        info.hasMesh = HasMesh(*definition);
        info.collider = definition->VColliderType;
        info.submesh = definition->VSubmeshIndex;
        info.rotation = definition->VRotation;
        // These point into the definition's own lists, which must not be resized or freed while a
        // table is in use.
        info.vertices = definition->VertexPos().data();
        info.uvs = definition->UV().data();
        info.triangles = definition->Triangles().data();
        info.vertexCount = static_cast<uint32_t>(definition->VertexPos().size());
        info.indexCount = static_cast<uint32_t>(definition->Triangles().size());
        table->solidity[id] = info.solidity;
    }
    // Id 0 gains the Empty bit on top of whatever solidity it was given.
    if (!table->solidity.empty()) table->solidity[0] |= Empty;
    return table;
}

}  // namespace Cubrix
