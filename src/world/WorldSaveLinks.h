#pragma once
// The savers of the world's other files. The world save writes the chunks, the terrain type and the
// banner texts itself, then calls these in this order. The component that owns the files sets its
// link when it wakes and clears it when it goes; an unset link is skipped. Links capture Ref handles.

#include <functional>

namespace Cubrix {

struct WorldSaveLinks {
    static inline std::function<void()> saveCharacterData;  // CharacterData.SaveData: the creatures
    static inline std::function<void()> savePlayerData;     // PlayerController.SavePlayerData
    static inline std::function<void()> saveCheckPoints;    // SavePointController.SaveCheckPoints
    static inline std::function<void()> saveCollectedCoins; // CoinPlacement.SaveCollected

    static void SaveAll() {
        for (const std::function<void()>* saver : {&saveCharacterData, &savePlayerData, &saveCheckPoints, &saveCollectedCoins})
            if (*saver) (*saver)();
    }
    static void Reset() {
        saveCharacterData = nullptr;
        savePlayerData = nullptr;
        saveCheckPoints = nullptr;
        saveCollectedCoins = nullptr;
    }
};

}  // namespace Cubrix
