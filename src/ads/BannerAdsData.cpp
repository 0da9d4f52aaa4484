#include "ads/BannerAdsData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/ContentServer.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/render/Texture.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Sprite.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

namespace {

std::shared_ptr<Sprite> DecodePicture(const std::string& bytes, const std::string& name) {
    if (bytes.empty() || bytes.size() > BannerCatalogue::kMaxPictureBytes) return nullptr;
    std::shared_ptr<Texture> texture = Texture::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = std::move(texture);
    sprite->size = {static_cast<float>(sprite->texture->width), static_cast<float>(sprite->texture->height)};
    return sprite;
}

// The cached picture, or empty when it is missing or larger than any picture the server may send.
std::string ReadCachedPicture(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > BannerCatalogue::kMaxPictureBytes) return {};
    return Storage::ReadAllBytes(path).value_or("");
}

// A picture that cannot be kept is still shown this run.
void SaveToCache(const std::string& path, const std::string& bytes) {
    if (Storage::WriteAllAtomic(path, bytes)) return;
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    Log::Warning("Failed To Save Data to: " + shown);
    Log::Warning("Error: the file could not be written");
}

Routine WaitFor(std::shared_ptr<HttpOperation> operation) {
    while (!operation->isDone()) co_await NextFrame();
}

}  // namespace

BannerAdsData& BannerAdsData::Instance() {
    if (BannerAdsData* data = m_instance.get()) return *data;
    GameObject& object = GameObject::Create(kObjectName);
    DontDestroyOnLoad(object);
    BannerAdsData& data = object.AddComponent<BannerAdsData>();
    m_instance = &data;
    return data;
}

std::string BannerAdsData::MainLink() { return ContentServer::Url("/Tarnwell/Banners"); }

std::string BannerAdsData::CacheFolder() { return Storage::PersistentDataPath() + "/Holtvar/Banner_Content"; }

void BannerAdsData::OnDestroy() {
    if (m_instance == this) m_instance = nullptr;
}

float BannerAdsData::RetryDelay(int failures) {
    return std::min(kLongestRetrySeconds, kFirstRetrySeconds * static_cast<float>(1 << std::clamp(failures - 1, 0, 5)));
}

Routine BannerAdsData::IE_GetData() {
    // A second panel waits for the load the first one started.
    while (m_loading) co_await NextFrame();
    if (m_isInitialized || m_cannotShowBanner || GaveUp()) co_return;
    m_loading = true;
    co_await IE_Load();
    m_loading = false;
}

void BannerAdsData::Fail() { ++m_failedLoads; }

Routine BannerAdsData::IE_Load() {
    m_listScreenSrcs.clear();
    m_version = 0.0f;
    Global::TryConvert(ObscuredPrefs::GetString(PreferenceKeys::BannerVersion, "0.0"), m_version);
    m_gameStarted = ObscuredPrefs::GetInt(PreferenceKeys::GameStarted, 0);
    const std::string link = MainLink();
    const std::string cache = CacheFolder();

    auto versionRequest = Services::Http().Get({link + "/BannerVersion", BannerCatalogue::kMaxVersionBytes});
    co_await WaitFor(versionRequest);
    if (!versionRequest->response().ok()) {
        Fail();
        co_return;
    }
    const BannerSwitch server = BannerCatalogue::ParseVersion(versionRequest->response().body);
    if (server.state == BannerSwitch::State::Off) {
        m_cannotShowBanner = true;
        co_return;
    }
    if (server.state == BannerSwitch::State::Unreadable) {
        Fail();
        co_return;
    }

    const bool isNew = m_version < server.version;
    std::optional<BannerData> catalogue;
    if (isNew) {
        auto dataRequest = Services::Http().Get({link + "/Data.dt", BannerCatalogue::kMaxDataBytes});
        co_await WaitFor(dataRequest);
        if (!dataRequest->response().ok()) {
            Fail();
            co_return;
        }
        catalogue = BannerCatalogue::ParseData(dataRequest->response().body);
        if (catalogue) ObscuredPrefs::SetString(PreferenceKeys::BannerData, dataRequest->response().body);
    } else {
        catalogue = BannerCatalogue::ParseData(ObscuredPrefs::GetString(PreferenceKeys::BannerData, ""));
    }
    if (!catalogue) {
        ObscuredPrefs::SetString(PreferenceKeys::BannerVersion, "0.0");
        Fail();
        co_return;
    }
    m_bannerData = std::move(*catalogue);

    PictureOutcome outcome = PictureOutcome::Loaded;
    co_await IE_LoadPictures(isNew, link, cache, outcome);
    if (outcome != PictureOutcome::Loaded) {
        // A damaged picture forces a full download next time.
        if (outcome == PictureOutcome::Damaged) ObscuredPrefs::SetString(PreferenceKeys::BannerVersion, "0.0");
        m_listScreenSrcs.clear();
        Fail();
        co_return;
    }
    if (m_gameStarted < 100) {
        ++m_gameStarted;
        ObscuredPrefs::SetInt(PreferenceKeys::GameStarted, m_gameStarted);
    }
    m_version = server.version;
    ObscuredPrefs::SetString(PreferenceKeys::BannerVersion, BannerCatalogue::FormatVersion(server.version));
    ObscuredPrefs::Save();
    m_isInitialized = true;
}

Routine BannerAdsData::IE_LoadPictures(bool isNew, std::string link, std::string cache, PictureOutcome& outcome) {
    // One list per entry, even an empty one, so list and catalogue numbers stay the same.
    m_listScreenSrcs.assign(m_bannerData.MyData.size(), {});
    for (size_t game = 0; game < m_bannerData.MyData.size(); ++game) {
        for (int banner = 0; banner < m_bannerData.MyData[game].bannerCount; ++banner) {
            const std::string relative = BannerCatalogue::PicturePath(static_cast<int>(game), banner);
            std::string bytes;
            if (isNew) {
                auto pictureRequest = Services::Http().Get({link + relative, BannerCatalogue::kMaxPictureBytes});
                co_await WaitFor(pictureRequest);
                if (!pictureRequest->response().ok()) {
                    outcome = PictureOutcome::TransferFailed;
                    co_return;
                }
                bytes = pictureRequest->response().body;
                SaveToCache(cache + relative, bytes);
            } else {
                bytes = ReadCachedPicture(cache + relative);
            }
            std::shared_ptr<Sprite> sprite = DecodePicture(bytes, relative);
            if (!sprite) {
                outcome = PictureOutcome::Damaged;
                co_return;
            }
            m_listScreenSrcs[game].push_back(std::move(sprite));
        }
    }
}

std::shared_ptr<Sprite> BannerAdsData::GetRndBanner(int& gameID, int& bannerID) const {
    gameID = -1;
    bannerID = -1;
    if (!m_isInitialized) return nullptr;
    std::vector<int> withPictures;
    for (size_t game = 0; game < m_listScreenSrcs.size(); ++game)
        if (!m_listScreenSrcs[game].empty()) withPictures.push_back(static_cast<int>(game));
    if (withPictures.empty()) return nullptr;
    gameID = withPictures[static_cast<size_t>(Random::Range(0, static_cast<int>(withPictures.size())))];
    const auto& pictures = m_listScreenSrcs[static_cast<size_t>(gameID)];
    bannerID = Random::Range(0, static_cast<int>(pictures.size()));
    return pictures[static_cast<size_t>(bannerID)];
}

std::string BannerAdsData::GetLink(int gameID) const {
    if (gameID < 0 || static_cast<size_t>(gameID) >= m_bannerData.MyData.size()) return {};
    return m_bannerData.MyData[static_cast<size_t>(gameID)].link;
}

}  // namespace Cubrix
