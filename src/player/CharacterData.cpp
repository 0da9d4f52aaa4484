/*
 * Saves and restores the creatures of the current world as records of block id and position. Awake
 * connects the save and creature links, through which creatures enter m_data. LoadData spawns
 * creatures from the file, and SaveData writes back the living ones together with the records that
 * could not be spawned.
 */
#include "player/CharacterData.h"

#include <filesystem>
#include <set>

#include "creatures/CharacterAI.h"
#include "creatures/CreatureLinks.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/core/Log.h"
#include "state/Global.h"
#include "world/Engine.h"
#include "world/Voxel.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

void CharacterData::Awake() {
    Global::characterData = this;
    // The callbacks hold a Ref and test it, so a call after this component is destroyed does
    // nothing.
    WorldSaveLinks::saveCharacterData = [self = Ref<CharacterData>(this)] {
        if (self) self->SaveData();
    };
    CreatureLinks::Connect([self = Ref<CharacterData>(this)](CharacterAI& creature) {
        if (self) self->m_data.emplace_back(&creature);
    });
}

void CharacterData::OnDestroy() {
    // If another instance has since taken over in Awake, the links are its own and must stay.
    if (Global::characterData != this) return;
    Global::characterData.reset();
    WorldSaveLinks::saveCharacterData = nullptr;
    CreatureLinks::Disconnect();
}

void CharacterData::SaveData() {
    if (!m_loaded) return;
    if (Global::WriteFile(Global::WorldPath() + FileName, CompressData())) Log::Info("Characters Saved");
}

void CharacterData::LoadData() {
    // Set before the file is looked for, so a world with no file yet can still be saved.
    m_loaded = true;
    const std::string path = Global::WorldPath() + FileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    DecompressData(Global::ReadFile(path));
}

std::string CharacterData::CompressData() {
    // Must come first: the loop below dereferences every entry.
    RemoveDeadAnimalData();
    std::vector<PositionRecord> records;
    records.reserve(m_data.size() + m_unrestored.size());
    for (const Ref<CharacterAI>& character : m_data)
        records.push_back({character->voxelID, character->transform().position()});
    records.insert(records.end(), m_unrestored.begin(), m_unrestored.end());
    return PositionRecordCodec::Encode(records);
}

void CharacterData::DecompressData(std::string_view text) {
    std::set<uint16_t> warned;
    for (const PositionRecord& record : PositionRecordCodec::Decode(text, FileName)) {
        const uint16_t voxelID = record.unit;
        // An id past the end of the block list counts as a missing block.
        Voxel* block = voxelID < Engine::Blocks.size() ? Engine::Blocks[voxelID].get() : nullptr;
        auto* spawner = block ? block->GetComponent<VoxelCharacterEvents>() : nullptr;
        if (spawner && spawner->SpawnCharacter(record.position, voxelID)) continue;
        m_unrestored.push_back(record);
        // Warns once per id: five records of one such block are all kept but log one line.
        if (warned.insert(voxelID).second)
            Log::Warning("Block " + std::to_string(voxelID) + " spawns no creature; its creatures are kept unspawned");
    }
}

void CharacterData::RemoveDeadAnimalData() {
    std::erase_if(m_data, [](const Ref<CharacterAI>& character) { return !character; });
}

}  // namespace Cubrix
