#include "player/CharacterData.h"

#include <charconv>
#include <filesystem>
#include <set>

#include "creatures/CharacterAI.h"
#include "creatures/CreatureLinks.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "state/Global.h"
#include "world/Engine.h"
#include "world/Voxel.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

namespace {

void AppendNumber(std::string& line, float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, written.ptr);
}

}  // namespace

void CharacterData::Awake() {
    Global::characterData = this;
    WorldSaveLinks::saveCharacterData = [self = Ref<CharacterData>(this)] {
        if (self) self->SaveData();
    };
    CreatureLinks::Connect([self = Ref<CharacterData>(this)](CharacterAI& creature) {
        if (self) self->m_data.emplace_back(&creature);
    });
}

void CharacterData::OnDestroy() {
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
    m_loaded = true;
    const std::string path = Global::WorldPath() + FileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    DecompressData(Global::ReadFile(path));
}

std::string CharacterData::CompressData() {
    RemoveDeadAnimalData();
    std::vector<Record> records;
    records.reserve(m_data.size() + m_unrestored.size());
    for (const Ref<CharacterAI>& character : m_data)
        records.push_back({character->voxelID, character->transform().position()});
    records.insert(records.end(), m_unrestored.begin(), m_unrestored.end());
    return Encode(records);
}

void CharacterData::DecompressData(std::string_view text) {
    std::set<uint16_t> warned;
    for (const Record& record : Decode(text)) {
        Voxel* block = record.voxelID < Engine::Blocks.size() ? Engine::Blocks[record.voxelID].get() : nullptr;
        auto* spawner = block ? block->GetComponent<VoxelCharacterEvents>() : nullptr;
        if (spawner && spawner->SpawnCharacter(record.position, record.voxelID)) continue;
        m_unrestored.push_back(record);
        if (warned.insert(record.voxelID).second)
            Log::Warning("Block " + std::to_string(record.voxelID) + " spawns no creature; its creatures are kept unspawned");
    }
}

void CharacterData::RemoveDeadAnimalData() {
    std::erase_if(m_data, [](const Ref<CharacterAI>& character) { return !character; });
}

std::string CharacterData::Encode(const std::vector<Record>& records) {
    std::u16string text(1, static_cast<char16_t>(records.size()));
    for (const Record& record : records) {
        std::string line;
        AppendNumber(line, record.position.x);
        line += ',';
        AppendNumber(line, record.position.y);
        line += ',';
        AppendNumber(line, record.position.z);
        line += '\n';
        text += static_cast<char16_t>(record.voxelID);
        text += Utf8::ToUtf16(line);
    }
    return Utf8::FromUtf16(text);
}

std::vector<CharacterData::Record> CharacterData::Decode(std::string_view text) {
    const std::u16string units = Utf8::ToUtf16(text);
    std::vector<Record> records;
    if (units.empty()) return records;
    const size_t count = units[0];
    size_t at = 1;
    while (records.size() < count && at < units.size()) {
        const uint16_t id = units[at++];
        if (at >= units.size()) break;  // a record cut off before its position
        const size_t end = std::min(units.find(u'\n', at), units.size());
        const std::string line = Utf8::FromUtf16(std::u16string_view(units).substr(at, end - at));
        records.push_back({id, Global::LineToVector3(line)});
        at = end + 1;
    }
    return records;
}

}  // namespace Cubrix
