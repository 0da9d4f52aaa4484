/*
 * Holds the helpers and stored values that the rest of the game shares: world names and paths,
 * file access, text conversion, counters and achievement thresholds. The numeric TryConvert
 * overloads go through ParseInvariant, which doesn't depend on the device's language. Dates do
 * depend on it, so SaveDate stores the culture's name along with the text and TryConvert tries
 * that culture first. The counter getters read the preferences on each call and refresh the
 * matching member.
 */
#include "state/Global.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/NumberCodec.h"
#include "platform/net/ContentServer.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "platform/text/Culture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

namespace {

// Configuration of the shipped app: the store page.
constexpr const char* StorePage = "https://play.google.com/store/apps/details?id=app.quarrydale";

std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view Space = " \t\n\v\f\r";
    // Text made up only of white space comes back empty.
    const size_t first = text.find_first_not_of(Space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

// Whole text as one number: white space around it and a leading sign are accepted.
template <class T>
bool ParseInvariant(std::string_view text, T& result) {
    text = TrimSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign is refused here, because from_chars would itself accept a minus and let "+-5"
    // or "--5" through.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    // Parse the magnitude, then apply the sign, so "-2147483648" fits an int.
    using Wide = std::conditional_t<std::is_integral_v<T>, long long, T>;
    Wide value{};
    if constexpr (std::is_integral_v<T>) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Trailing characters make the whole text fail: "12px" is not read as 12.
        if (error != std::errc() || end != text.data() + text.size()) return false;
    } else if (!NumberCodec::Parse(text, value)) {
        return false;
    }
    if (negative) value = -value;
    if constexpr (std::is_integral_v<T>) {
        // The range is checked in the wider type: for an int, "2147483648" fails while
        // "-2147483648" passes.
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return false;
    } else {
        if (!std::isfinite(value)) return false;
    }
    // Written only on success, so after a failure the caller's variable keeps its value.
    // LineToVector3 builds on that.
    result = static_cast<T>(value);
    return true;
}

}  // namespace

const std::string Global::m_storeLink = StorePage;
std::string Global::m_localCulture = Culture::CurrentName();

// Returns the reason a name is refused, or empty text when it can be used. The name becomes a
// folder in WorldPath, which is what these rules are about.
std::string Global::WorldNameProblem(std::string_view name) {
    if (name.empty()) return "A world needs a name.";
    // As a folder, "." would be the worlds folder itself and ".." its parent.
    if (name == "." || name == "..") return "A world can't be named \".\" or \"..\".";
    // The length 3 is given because the set contains a zero character, at which a plain C string
    // would end.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return "A world name can't contain / or \\.";
    // A line break in a folder name would split every log line and list entry that shows it.
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return "A world name can't contain a line break or another control character.";
    // Counts bytes, not letters: in UTF-8 an "é" takes two.
    if (name.size() > MaxWorldNameBytes) return "That name is too long.";
    return {};
}

bool Global::SetWorldName(std::string name) {
    // A refused name leaves the current world name as it was. The name is logged through
    // PrintableText because it may contain the very line breaks that got it refused.
    if (const std::string problem = WorldNameProblem(name); !problem.empty()) {
        Log::Error("Refused world name \"" + PrintableText(name) + "\": " + problem);
        return false;
    }
    m_worldName = std::move(name);
    return true;
}

const std::string& Global::DataPath() {
    // Worked out on the first call and kept for the later ones.
    if (m_dataPath.empty()) m_dataPath = Storage::PersistentDataPath() + "/Brennic/Worlds";
    return m_dataPath;
}

// Ends in a slash, so a file name can be appended directly.
std::string Global::WorldPath() { return DataPath() + "/" + m_worldName + "/"; }

// A file that can't be read and an empty one both give empty text, so callers can't tell them
// apart from the result.
std::string Global::ReadFile(const std::string& filePath) {
    std::string text = Storage::ReadAllBytes(filePath).value_or(std::string());
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // The mark would otherwise stick to the first word or number and spoil its parsing.
    if (std::string_view(text).substr(0, ByteOrderMark.size()) == ByteOrderMark) text.erase(0, ByteOrderMark.size());
    return text;
}

bool Global::WriteFile(const std::string& filePath, std::string_view content) {
    return Storage::WriteAllAtomic(filePath, content);
}

bool Global::IsPointerOverUIObject(glm::vec2 screenPosition) {
    for (const RaycastResult& hit : EventSystem::RaycastAll(screenPosition)) {
        GameObject* element = hit.gameObject.get();
        // Text and elements tagged "IgnoreUIRayCast" are passed over, but the search goes on, as
        // another element at the same point may still count.
        if (element && !element->GetComponent<Text>() && !element->CompareTag("IgnoreUIRayCast")) return true;
    }
    return false;
}

// Reads "x,y,z". Exactly three pieces are needed; with two or four the result is the zero vector.
glm::vec3 Global::LineToVector3(std::string_view st) {
    std::string_view pieces[3];
    size_t count = 0;
    size_t begin = 0;
    for (;;) {
        const size_t comma = st.find(',', begin);
        const std::string_view piece = st.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
        if (count == 3) return glm::vec3(0.0f);
        pieces[count++] = piece;
        if (comma == std::string_view::npos) break;
        begin = comma + 1;
    }
    if (count != 3) return glm::vec3(0.0f);
    glm::vec3 result(0.0f);
    // A piece that isn't a number leaves its axis at 0, so "1,x,3" gives (1, 0, 3).
    for (int i = 0; i < 3; ++i) TryConvert(pieces[i], result[i]);
    return result;
}

// Rounding 1.25 to one digit makes 12.5, which goes to the even 12 and gives 1.2. With no digits,
// 2.5 becomes 2 and 3.5 becomes 4.
float Global::Round(float value, int digits) {
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    const float product = value * scale;
    return std::nearbyint(product) / scale;  // the default rounding mode sends halves to even
}

std::string Global::GetVersionLink() { return ContentServer::Url(VersionPath); }
std::string Global::GetBlockDataLink() { return ContentServer::Url(BlockDataPath); }

void Global::QuitNative() { Application::Quit(); }

void Global::LogEvent(std::string_view _EventName, std::string_view _ParamName, std::string_view _Value) {
    // Without a registered receiver the event is dropped.
    if (m_analyticsApp) m_analyticsApp(_EventName, _ParamName, _Value);
}

// The stored number is what counts: the getter reads it anew, with 0 when nothing is stored, and
// refreshes the member. The setter writes both, and the video and key counters below work alike.
int Global::GetStartupCount() { return m_startupCount = ObscuredPrefs::GetInt(m_startupCountString, 0); }
void Global::SetStartupCount(int count) {
    m_startupCount = count;
    ObscuredPrefs::SetInt(m_startupCountString, count);
}
int Global::GetVideoCount() { return m_videoCountForAds = ObscuredPrefs::GetInt(m_videosForAdsString, 0); }
void Global::SetVideoCount(int count) {
    m_videoCountForAds = count;
    ObscuredPrefs::SetInt(m_videosForAdsString, count);
}
int Global::GetChestKeyCount() { return m_chestKeyCount = ObscuredPrefs::GetInt(m_chestKeyCountString, 0); }
void Global::SetChestKeyCount(int count) {
    m_chestKeyCount = count;
    ObscuredPrefs::SetInt(m_chestKeyCountString, count);
}

void Global::SetAchievements() {
    // Built once. A second call returns here and so keeps the current values already counted in
    // the list.
    if (m_customAchievement) return;
    struct Threshold {
        AchievementType type;
        const char* id;
        int value;
    };
    // A counter has several thresholds, each an entry with its own identifier: 500 destroyed
    // blocks reach the entries for 100, 200 and 500.
    static constexpr Threshold Thresholds[] = {
        {AchievementType::CraftedCoins, "achievement_coins_100", 100},
        {AchievementType::CraftedCoins, "achievement_coins_500", 500},
        {AchievementType::DestroyedBlocks, "achievement_destroyed_100", 100},
        {AchievementType::DestroyedBlocks, "achievement_destroyed_200", 200},
        {AchievementType::DestroyedBlocks, "achievement_destroyed_500", 500},
        {AchievementType::DestroyedBlocks, "achievement_destroyed_1000", 1000},
        {AchievementType::PlaycedBlocks, "achievement_placed_100", 100},
        {AchievementType::PlaycedBlocks, "achievement_placed_200", 200},
        {AchievementType::PlaycedBlocks, "achievement_placed_500", 500},
        {AchievementType::PlaycedBlocks, "achievement_placed_1000", 1000},
        {AchievementType::UnlockBlocks, "achievement_unlocked_20", 20},
        {AchievementType::UnlockBlocks, "achievement_unlocked_50", 50},
    };
    std::vector<CustomAchievement> list;
    for (const auto& threshold : Thresholds) list.push_back({threshold.type, threshold.id, threshold.value, 0});
    m_customAchievement = std::move(list);
}

bool Global::TryConvert(std::string_view _DataToParse, int& _ConvertedData) {
    return ParseInvariant(_DataToParse, _ConvertedData);
}
bool Global::TryConvert(std::string_view _DataToParse, float& _ConvertedData) {
    return ParseInvariant(_DataToParse, _ConvertedData);
}
bool Global::TryConvert(std::string_view _DataToParse, double& _ConvertedData) {
    return ParseInvariant(_DataToParse, _ConvertedData);
}

bool Global::TryConvert(std::string_view _DataToParse, DateTime& _ConvertedData) {
    std::optional<DateTime> date;
    // The culture the date was saved under comes first, since the same text can mean two days:
    // "03/04/2024" is March 4 in American English and 3 April in British.
    if (ObscuredPrefs::HasKey(PreferenceKeys::LastSavedCulture)) {
        date = Culture::ParseGeneral(ObscuredPrefs::GetString(PreferenceKeys::LastSavedCulture), _DataToParse);
    }
    if (!date) date = Culture::ParseGeneral(m_localCulture, _DataToParse);
    // Unlike the number overloads, a failure here overwrites the output, with MinValue.
    _ConvertedData = date.value_or(DateTime::MinValue());
    return date.has_value();
}

std::string Global::FormatDate(const DateTime& date) { return Culture::FormatGeneral(m_localCulture, date); }

void Global::SaveDate(std::string_view key, const DateTime& date) {
    ObscuredPrefs::SetString(key, FormatDate(date));
    // Lets TryConvert read the text back after the device's language has changed.
    ObscuredPrefs::SetString(PreferenceKeys::LastSavedCulture, m_localCulture);
}

void Global::CleanPreviousData() {
    // The marker makes this a one-time step. It is set after the keys are deleted, so a run that
    // stops in between repeats the deletion at the next call.
    if (PlayerPrefs::HasKey(PreferenceKeys::CleanPreviousData)) return;
    for (const char* key : {PreferenceKeys::LastPlayedDate, PreferenceKeys::FreeSpinLastPlayedDate,
                            PreferenceKeys::GiftTakeTime, PreferenceKeys::DailyBonusCount,
                            PreferenceKeys::BannerVersion, PreferenceKeys::GameStarted, PreferenceKeys::BannerData}) {
        if (ObscuredPrefs::HasKey(key)) ObscuredPrefs::DeleteKey(key);
    }
    PlayerPrefs::SetInt(PreferenceKeys::CleanPreviousData, 1);
    // The saved dates among these keys are gone, so the culture for reading dates starts again
    // from the current one.
    ObscuredPrefs::SetString(PreferenceKeys::LastSavedCulture, m_localCulture);
    Log::Info("DATA CLEAN");
    PlayerPrefs::Save();
}

}  // namespace Cubrix
