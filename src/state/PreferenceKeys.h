#pragma once
// Every key the game keeps in the two preference stores. The texts are stored on devices: never
// change one.

#include "platform/app/WindowPlacement.h"

namespace Cubrix::PreferenceKeys {

// Obscured store.
inline constexpr const char* Coins = "Coins";
inline constexpr const char* BoughtBlocks = "PB";
inline constexpr const char* BlockData = "BD";
inline constexpr const char* StartupCount = "SCT";
inline constexpr const char* VideosForAds = "VFA";
inline constexpr const char* ChestKeyCount = "CKC";
inline constexpr const char* GiftTakeTime = "GiftTakeTime";
inline constexpr const char* DailyBonusCount = "DailyBonusCount";
inline constexpr const char* LastPlayedDate = "LastPlayedDate";
inline constexpr const char* FreeSpinLastPlayedDate = "FreeSpinLastPlayedDate";
inline constexpr const char* LastChestGameDate = "LastChestGameDate";
inline constexpr const char* AdsDisableTime = "AdsDisableTime";
inline constexpr const char* LastSavedCulture = "LastSavedCulture";
inline constexpr const char* Achievements = "Achievements";
inline constexpr const char* BannerData = "BannerData";
inline constexpr const char* BannerVersion = "BannerVersion";
inline constexpr const char* GameStarted = "GameStarted";
inline constexpr const char* FirstGoals = "FirstGoals";  // the first goals reached, one bit each

// Plain store.
inline constexpr const char* CleanPreviousData = "CleanPreviousData";
inline constexpr const char* AudioOn = "AudioOn";
inline constexpr const char* Notifications = "Notifications";
inline constexpr const char* DayNight = "DayNight";
inline constexpr const char* Sensitivity = "Sensitivity";
inline constexpr const char* Quality = "Quality";
inline constexpr const char* VSync = "VSync";
inline constexpr const char* Flying = "Flying";
// The desktop window's fullscreen, which the window itself keeps (F11 writes it too), and the interface size.
inline constexpr const char* Fullscreen = WindowPlacement::FullscreenKey;
inline constexpr const char* UiScale = "UiScale";
inline constexpr const char* Language = "Language";
inline constexpr const char* Time = "Time";
inline constexpr const char* CheckpointScreen = "Checkpoint_Screen";
inline constexpr const char* CheckpointHint = "Checkpoint_Hint";

}  // namespace Cubrix::PreferenceKeys
