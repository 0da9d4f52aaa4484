#pragma once
// Process-wide state of the game: the live controllers of the current scene, the choices the start
// menu carries into the game scene, settings flags, reward dates and counters, content-server links,
// and small helpers (world paths, whole-file read and write, number and date text). All static;
// nothing here is reset by a scene load.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/time/DateTime.h"
#include "state/CustomAchievement.h"

namespace Cubrix {

class UIController;
class PlayerController;
class CharacterData;
class FrameRateDisplay;

class Global {
public:
    enum class LoadType { New = 0, Existed = 1 };
    enum class GameType { Exploration = 0, Survival = 1 };

    // Sends one analytics event; installed by the analytics service once it is ready.
    using AnalyticsSink = std::function<void(std::string_view name, std::string_view parameter, std::string_view value)>;

    static inline Ref<UIController> uiController;
    static inline Ref<PlayerController> playerController;
    static inline Ref<CharacterData> characterData;
    static inline Ref<FrameRateDisplay> fpsDisplay;
    static inline LoadType loadType = LoadType::New;
    // The copies of the sound, reminder and day-and-night settings that the game reads each frame;
    // their rows in state/Settings load and write them.
    static inline bool bAudioOn = false;
    static inline bool bMusicOn = false;
    static inline bool bCanSendPush = false;
    static inline bool bDayNight = false;
    // Show the frame-rate label (the desktop's --fps flag).
    static inline bool bShowFrameRate = false;
    static inline int WorldSizeIndex = 0;
    static inline bool bInverseRotation = false;
    static inline bool bEditorTest = false;
    static inline std::optional<std::vector<CustomAchievement>> m_customAchievement;
    static const std::string m_storeLink;
    static constexpr const char* VersionPath = "/Tarnwell/AndroidVersion";
    static constexpr const char* BlockDataPath = "/Tarnwell/Quenby_Blocks";
    static inline AnalyticsSink m_analyticsApp;
    static std::string m_localCulture;          // the device culture: dates are written with it
    static inline std::string m_dataPath;
    static inline float m_appVersion = 0.0f;
    static inline DateTime m_lastPlayedDate = DateTime::MinValue();
    static inline DateTime m_lastChestGameDate = DateTime::MinValue();
    static inline DateTime m_lastFreeGiftDate = DateTime::MinValue();
    static inline DateTime m_lastAdsDisableTime = DateTime::MinValue();
    static inline int m_startupCount = 0;
    static inline std::string m_startupCountString = "SCT";
    static inline bool m_isNewStartup = true;
    static inline int m_videoCountForAds = 0;
    static inline std::string m_videosForAdsString = "VFA";
    static inline int m_chestKeyCount = 0;
    static inline std::string m_chestKeyCountString = "CKC";
    static inline int m_pushRewardID = 0;
    static inline bool bIsTakingScreenshot = false;

    // The world to create or load; also its folder name under DataPath.
    static const std::string& WorldName() { return m_worldName; }
    // Refuses (logs an error, keeps the old name, returns false) a name that could leave DataPath.
    static bool SetWorldName(std::string name);
    // A plain folder name: not empty, no path separator, NUL, "." or "..", at most MaxWorldNameBytes.
    static bool IsValidWorldName(std::string_view name) { return WorldNameProblem(name).empty(); }
    // Why `name` can't name a world folder, in words for the player; empty when it can.
    static std::string WorldNameProblem(std::string_view name);
    // Folder names longer than this fail on common file systems (255 bytes) once copies get "(n)".
    static constexpr size_t MaxWorldNameBytes = 200;

    // The folder of all worlds: persistent data folder + "/Brennic/Worlds" unless set.
    static const std::string& DataPath();
    static void SetDataPath(std::string path) { m_dataPath = std::move(path); }
    // DataPath + "/" + WorldName + "/".
    static std::string WorldPath();

    // The file's text (a leading byte-order mark dropped), or empty when it is missing.
    static std::string ReadFile(const std::string& filePath);
    // Replaces the file atomically; false (and an error in the log) when it could not be written.
    static bool WriteFile(const std::string& filePath, std::string_view content);

    // "x,y,z" with "." as decimal separator; not three pieces gives (0, 0, 0), a bad piece gives 0.
    static glm::vec3 LineToVector3(std::string_view st);
    // A screen point over a widget that takes touches: text labels and widgets tagged
    // "IgnoreUIRayCast" let the touch through to the camera look.
    static bool IsPointerOverUIObject(glm::vec2 screenPosition);
    // value x 10^digits rounded half to even, then / 10^digits, all in float.
    static float Round(float value, int digits);
    static void QuitNative();
    static const std::string& GetUpdateLink() { return m_storeLink; }
    // The content server's addresses (empty while no server is set: requests then fail at once).
    static std::string GetVersionLink();
    static std::string GetBlockDataLink();
    // Dropped while no analytics service is installed.
    static void LogEvent(std::string_view _EventName, std::string_view _ParamName, std::string_view _Value);

    static int GetStartupCount();
    static void SetStartupCount(int count);
    static int GetVideoCount();
    static void SetVideoCount(int count);
    static int GetChestKeyCount();
    static void SetChestKeyCount(int count);
    static void SetAchievements();

    // Numbers in the invariant culture: white space around, a sign, "." for decimals. On failure the
    // result is false and `_ConvertedData` keeps its value.
    static bool TryConvert(std::string_view _DataToParse, int& _ConvertedData);
    static bool TryConvert(std::string_view _DataToParse, float& _ConvertedData);
    static bool TryConvert(std::string_view _DataToParse, double& _ConvertedData);
    // A stored date: read with the culture saved under "LastSavedCulture", then with the device's;
    // a text neither reads gives the minimum date ("never") and false.
    static bool TryConvert(std::string_view _DataToParse, DateTime& _ConvertedData);

    // The device culture's general date-and-time text of `date`.
    static std::string FormatDate(const DateTime& date);
    // Stores `date` under an obscured key, with the culture's name under "LastSavedCulture".
    static void SaveDate(std::string_view key, const DateTime& date);

    // Run once per installation by the start menu: drops the keys of older app versions.
    static void CleanPreviousData();

private:
    static inline std::string m_worldName = "DefaultWorld";
};

}  // namespace Cubrix
