#pragma once
// The promotion-banner files of the content server, decoded with their limits checked first:
// "BannerVersion" (a switch and the catalogue version) and "Data.dt" (per game its picture count
// and its store link). Both come from the network: anything out of bounds is refused whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

struct BannerGame {
    int bannerCount = 0;
    std::string link;
};

struct BannerData {
    std::vector<BannerGame> MyData;
};

struct BannerSwitch {
    enum class State { Off, On, Unreadable };
    State state = State::Off;
    float version = 0.0f;
};

class BannerCatalogue {
public:
    // Game and picture numbers are written with two digits, so a catalogue holds at most 99 of each.
    static constexpr int kMaxGames = 99;
    static constexpr int kMaxBannersPerGame = 99;
    static constexpr size_t kMaxVersionBytes = 64;
    static constexpr size_t kMaxDataBytes = 64 * 1024;
    static constexpr size_t kMaxLinkBytes = 2048;
    static constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;

    // Exactly two comma-separated fields, the first "y" or "Y", switch banners on; any other text
    // switches them off. On with a version that is not a number is unreadable.
    static BannerSwitch ParseVersion(std::string_view text);
    // Empty when the text is not such a catalogue or passes a limit.
    static std::optional<BannerData> ParseData(std::string_view text);
    // "/Game_NN/Banner_MM.png" of 0-based game and picture indices: built from numbers only, so
    // nothing the server sends ever names a path.
    static std::string PicturePath(int game, int banner);
    // The version as stored on the device: invariant notation, whatever the device's culture.
    static std::string FormatVersion(float version);
};

}  // namespace Cubrix
