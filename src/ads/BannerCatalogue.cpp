/*
 * Turns the server's version line and JSON catalogue into checked values, and builds the names
 * under which pictures are stored. The parsers report bad input through their return value, and
 * BannerAdsData decides whether to retry. The limits checked here bound what the loader later
 * loops over.
 */
#include "ads/BannerCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Json.h"
#include "platform/core/NumberCodec.h"
#include "state/Global.h"

namespace Cubrix {

BannerSwitch BannerCatalogue::ParseVersion(std::string_view text) {
    if (text.size() > kMaxVersionBytes) return {BannerSwitch::State::Unreadable, 0.0f};
    const size_t comma = text.find(',');
    // Exactly one comma is required: "y,1.5" gives On with 1.5, while "y,1,2" gets the default
    // switch.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
    const std::string_view onOff = text.substr(0, comma);
    if (onOff != "y" && onOff != "Y") return {};
    float version = 0.0f;
    // A NaN would compare false with every stored version, and a stored infinity would never be
    // exceeded, so neither may pass as a version.
    if (!Global::TryConvert(text.substr(comma + 1), version) || !std::isfinite(version))
        return {BannerSwitch::State::Unreadable, 0.0f};
    return {BannerSwitch::State::On, version};
}

std::optional<BannerData> BannerCatalogue::ParseData(std::string_view text) {
    if (text.size() > kMaxDataBytes) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto games = json.find("MyData");
    if (games == json.end() || !games->is_array() || games->size() > static_cast<size_t>(kMaxGames)) return std::nullopt;
    BannerData data;
    for (const Json& game : *games) {
        // One bad entry rejects the whole catalogue: skipping it would shift the later games away
        // from their numbered folders. A missing field just keeps its default.
        if (!game.is_object()) return std::nullopt;
        BannerGame entry;
        if (const auto count = game.find("bannerCount"); count != game.end()) {
            if (!count->is_number_integer()) return std::nullopt;
            // Read as 64 bits and range-checked before narrowing, so a huge count cannot wrap into
            // a valid one.
            const auto value = count->get<int64_t>();
            if (value < 0 || value > kMaxBannersPerGame) return std::nullopt;
            entry.bannerCount = static_cast<int>(value);
        }
        if (const auto link = game.find("link"); link != game.end()) {
            if (!link->is_string() || link->get_ref<const std::string&>().size() > kMaxLinkBytes) return std::nullopt;
            entry.link = link->get<std::string>();
        }
        data.MyData.push_back(std::move(entry));
    }
    return data;
}

// Indexes count from 0 and names from 1: game 0, banner 2 gives "/Game_01/Banner_03.png". The
// result serves as server path, cache path and key in m_kept.
std::string BannerCatalogue::PicturePath(int game, int banner) {
    char path[64];
    std::snprintf(path, sizeof(path), "/Game_%02d/Banner_%02d.png", std::clamp(game, 0, kMaxGames - 1) + 1,
                  std::clamp(banner, 0, kMaxBannersPerGame - 1) + 1);
    return path;
}

// IE_Load parses this text back next run; if it came back lower, an unchanged server version would
// look new.
std::string BannerCatalogue::FormatVersion(float version) { return NumberCodec::Format(version); }

}  // namespace Cubrix
