#pragma once
// The promotion banners of the maker's other games: downloaded from the content server's banner
// folder, cached on the device and loaded from the cache while the server's version is unchanged.
// One instance for the whole run, created on first use.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/BannerCatalogue.h"
#include "platform/core/Component.h"

namespace Cubrix {

struct Sprite;

class BannerAdsData : public Component {
public:
    static constexpr const char* kObjectName = "BannerAdsData";
    // Failed loads a run tries before it gives up; the waits between them grow up to the longest.
    static constexpr int kMaxFailedLoads = 5;
    static constexpr float kFirstRetrySeconds = 3.0f;
    static constexpr float kLongestRetrySeconds = 60.0f;
    // A run shows five banners at most, so a catalogue's pictures past these are not loaded.
    static constexpr int kMaxPictures = 16;
    // Pictures are decoded off the frame, no larger than a phone's screen, and what is kept decoded
    // stays within the budget: the least recently shown are dropped and decoded again when shown.
    static constexpr int kLargestSide = 2048;
    static constexpr size_t kDecodedBudget = 64 * 1024 * 1024;

    static inline Ref<BannerAdsData> m_instance;
    BannerData m_bannerData;
    std::vector<std::vector<std::shared_ptr<Sprite>>> m_listScreenSrcs;
    float m_version = 0.0f;
    int m_gameStarted = 0;
    int m_bannerShowCount = 0;
    bool m_isInitialized = false;
    bool m_cannotShowBanner = false;
    int m_failedLoads = 0;

    static BannerAdsData& Instance();
    // The server's banner folder (empty while no content server is set).
    static std::string MainLink();
    // Where the pictures are kept on the device, under the same paths as on the server.
    static std::string CacheFolder();

    void OnDestroy() override;

    // Loads once per run; returns at once when loaded, switched off or given up on.
    Routine IE_GetData();
    bool GaveUp() const { return m_failedLoads >= kMaxFailedLoads; }
    // The wait before the next try after `failures` failed loads.
    static float RetryDelay(int failures);

    // A random picture of a game that has pictures, with its ids; null and -1, -1 when there is none.
    std::shared_ptr<Sprite> GetRndBanner(int& gameID, int& bannerID) const;
    // The store link of catalogue entry `gameID`, or empty.
    std::string GetLink(int gameID) const;

    // Brings `picture` back into memory when the budget dropped it; returns at once when it is there.
    Routine IE_Decode(std::shared_ptr<Sprite> picture);
    // Marks the picture as just shown, so it is the last the budget drops.
    void Shown(const Sprite& picture);
    // The bytes of the decoded pictures kept in memory.
    size_t DecodedBytes() const;

private:
    enum class PictureOutcome { Loaded, TransferFailed, Damaged };
    Routine IE_Load();
    Routine IE_LoadPictures(bool isNew, std::string link, std::string cache, PictureOutcome& outcome);
    void Fail();
    void Keep(const std::shared_ptr<Sprite>& picture);
    void KeepWithinBudget(const Sprite& newest);

    struct KeptPicture {
        std::shared_ptr<const std::string> bytes;  // the PNG, to decode again after a drop
        uint64_t lastUsed = 0;
    };
    bool m_loading = false;
    std::map<std::string, KeptPicture> m_kept;  // by picture path
    uint64_t m_useClock = 0;
    // Pictures the server sent that cannot be shown: logged once and not fetched again this run.
    std::set<std::string> m_refused;
};

}  // namespace Cubrix
