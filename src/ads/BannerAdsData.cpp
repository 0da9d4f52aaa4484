/*
 * Loads the banner catalogue and its pictures, and keeps the decoded ones within a memory budget.
 * IE_GetData lets one load run at a time; IE_Load asks the server for its version, takes the
 * catalogue from the server or the preferences, and has IE_LoadPictures fetch or read each
 * picture. File and decoding work runs on the thread pool, while members change on the main
 * thread. The version is stored last, so an interrupted update is still seen as new next time. The
 * PNG bytes stay in m_kept, from which IE_Decode restores a dropped texture.
 */
#include "ads/BannerAdsData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/net/ContentServer.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/render/Texture.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "platform/threads/MainThreadQueue.h"
#include "platform/threads/ThreadPool.h"
#include "platform/ui/Sprite.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

namespace {

// One picture's disk and decoding work, done on a worker; the main thread reads it once `done`.
struct PictureWork {
    // Empty when kept bytes are only decoded again; DoPictureWork then touches no file.
    std::string cachePath;
    bool fromCache = false;                    // read the bytes from the cache, else keep them there
    std::shared_ptr<const std::string> bytes;  // downloaded, or read from the cache
    // Still null after the work when the picture was refused; callers test this rather than the
    // refusal text.
    std::shared_ptr<Texture> texture;
    std::string refusal;                       // why the bytes are no picture to show
    bool cacheWritten = true;
    // Set by a job on the main-thread queue, not by the worker, so the waiting coroutine can poll
    // it without a lock.
    bool done = false;
};

// The cached picture, or empty when it is missing or larger than any picture the server may send.
std::string ReadCachedPicture(const std::string& path) {
    // The error_code overload reports a missing file without throwing. Checking the size first
    // keeps an oversized file from being read into memory.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > BannerCatalogue::kMaxPictureBytes) return {};
    return Storage::ReadAllBytes(path).value_or("");
}

void Decode(PictureWork& work) {
    const std::string& bytes = *work.bytes;
    if (bytes.empty() || bytes.size() > BannerCatalogue::kMaxPictureBytes) {
        work.refusal = "it is empty or larger than " + std::to_string(BannerCatalogue::kMaxPictureBytes) + " bytes";
        return;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // The dimensions are read before decoding, so a small file that declares a huge picture is
    // refused before its pixels take up memory.
    const std::optional<Texture::PictureSize> size = Texture::PngSize(data, bytes.size());
    if (!size) {
        work.refusal = "it is not a PNG picture";
        return;
    }
    if (size->width > BannerAdsData::kLargestSide || size->height > BannerAdsData::kLargestSide) {
        const std::string largest = std::to_string(BannerAdsData::kLargestSide);
        work.refusal = "its size " + std::to_string(size->width) + "x" + std::to_string(size->height) + " passes " +
                       largest + "x" + largest;
        return;
    }
    work.texture = Texture::Decode(data, bytes.size(), BannerAdsData::kLargestSide);
    if (!work.texture) work.refusal = "it cannot be decoded";
}

// Needs either fromCache or bytes already set, because Decode dereferences them. Downloaded bytes
// are written before they are checked; if they prove bad, IE_Load resets the stored version, so
// the cached copy is not relied on.
void DoPictureWork(PictureWork& work) {
    if (work.fromCache) work.bytes = std::make_shared<const std::string>(ReadCachedPicture(work.cachePath));
    else if (!work.cachePath.empty()) work.cacheWritten = Storage::WriteAllAtomic(work.cachePath, *work.bytes);
    Decode(work);
}

// Runs the work on the thread pool and waits, a frame at a time, for its answer through the
// main-thread queue.
Routine OnWorker(std::shared_ptr<PictureWork> work) {
    MainThreadQueue& mainThread = Runtime::Current().mainThread();
    // Both lambdas hold the shared pointer, so the work outlives the coroutine if that ends first.
    // The queue is held by reference, which is why OnDestroy waits for the pool to go idle.
    ThreadPool::Shared().Enqueue([work, &mainThread] {
        DoPictureWork(*work);
        mainThread.Post([work] { work->done = true; });
    });
    while (!work->done) co_await NextFrame();
}

// A picture that cannot be kept is still shown this run.
void ReportCacheFailure(const std::string& path) {
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    Log::Warning("Failed To Save Data to: " + shown);
    Log::Warning("Error: the file could not be written");
}

Routine WaitFor(std::shared_ptr<HttpOperation> operation) {
    while (!operation->isDone()) co_await NextFrame();
}

}  // namespace

// The object survives scene changes, so the load state, failure count and banners shown carry over
// from one panel to the next.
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
    // A decode still running posts its answer to this run's queue.
    ThreadPool::Shared().WaitIdle();
    // Clears the link only if it still points here, so a newer instance is not unlinked.
    if (m_instance == this) m_instance = nullptr;
}

// Doubles from 3 seconds: failures 1 to 4 give 3, 6, 12 and 24. A fifth would give 48 and a sixth
// 96, cut to 60. The clamp keeps the shift valid for zero or large counts.
float BannerAdsData::RetryDelay(int failures) {
    return std::min(kLongestRetrySeconds, kFirstRetrySeconds * static_cast<float>(1 << std::clamp(failures - 1, 0, 5)));
}

Routine BannerAdsData::IE_GetData() {
    // A second panel waits for the load the first one started.
    while (m_loading) co_await NextFrame();
    // Checked after the wait, since the load just finished may have settled the matter for this
    // caller too.
    if (m_isInitialized || m_cannotShowBanner || GaveUp()) co_return;
    m_loading = true;
    co_await IE_Load();
    m_loading = false;
}

void BannerAdsData::Fail() { ++m_failedLoads; }

Routine BannerAdsData::IE_Load() {
    // A retry starts from nothing, so pictures of an earlier attempt cannot mix with the new
    // lists.
    m_listScreenSrcs.clear();
    m_kept.clear();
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
    // Being switched off is an answer, not a failure: it ends loading for the run without using up
    // a try. An unreadable reply counts as a failure and is retried.
    if (server.state == BannerSwitch::State::Off) {
        m_cannotShowBanner = true;
        co_return;
    }
    if (server.state == BannerSwitch::State::Unreadable) {
        Fail();
        co_return;
    }

    // Only a higher server version triggers a download. With 1.5 stored, 1.6 downloads everything
    // again, while 1.5 or 1.4 reads the saved catalogue and cached pictures.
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
        // Saved only once it parses, so a broken reply cannot replace the last good catalogue.
        if (catalogue) ObscuredPrefs::SetString(PreferenceKeys::BannerData, dataRequest->response().body);
    } else {
        catalogue = BannerCatalogue::ParseData(ObscuredPrefs::GetString(PreferenceKeys::BannerData, ""));
    }
    if (!catalogue) {
        // Version zero makes the next try download the catalogue again instead of parsing the same
        // saved text.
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
        m_kept.clear();
        Fail();
        co_return;
    }
    // Counts runs whose data loaded, once each, since m_isInitialized stops further loads. It
    // stops at 100, far above the few runs MayShow asks for.
    if (m_gameStarted < 100) {
        ++m_gameStarted;
        ObscuredPrefs::SetInt(PreferenceKeys::GameStarted, m_gameStarted);
    }
    m_version = server.version;
    ObscuredPrefs::SetString(PreferenceKeys::BannerVersion, BannerCatalogue::FormatVersion(server.version));
    ObscuredPrefs::Save();
    m_isInitialized = true;
}

// The strings are taken by value so they live in the coroutine's frame across its waits. The
// outcome refers to a local of IE_Load, which stays alive because IE_Load awaits this routine. It
// is written only on failure, so the caller must preset Loaded.
Routine BannerAdsData::IE_LoadPictures(bool isNew, std::string link, std::string cache, PictureOutcome& outcome) {
    // One list per entry, even an empty one, so list and catalogue numbers stay the same.
    m_listScreenSrcs.assign(m_bannerData.MyData.size(), {});
    int listed = 0;
    for (const BannerGame& game : m_bannerData.MyData) listed += game.bannerCount;
    if (listed > kMaxPictures)
        Log::Warning("The banner catalogue lists " + std::to_string(listed) + " pictures; only the first " +
                     std::to_string(kMaxPictures) + " are loaded.");
    int loaded = 0;
    for (size_t game = 0; game < m_bannerData.MyData.size(); ++game) {
        // The limit runs across all games in catalogue order: counts of 10, 0 and 9 load ten
        // pictures, none, then six.
        for (int banner = 0; banner < m_bannerData.MyData[game].bannerCount && loaded < kMaxPictures; ++banner, ++loaded) {
            const std::string relative = BannerCatalogue::PicturePath(static_cast<int>(game), banner);
            auto work = std::make_shared<PictureWork>();
            work->cachePath = cache + relative;
            work->fromCache = !isNew;
            if (isNew) {
                // Stops before the request, so a retry in the same run does not fetch a picture
                // already found unusable.
                if (m_refused.contains(relative)) {
                    outcome = PictureOutcome::Damaged;
                    co_return;
                }
                auto pictureRequest = Services::Http().Get({link + relative, BannerCatalogue::kMaxPictureBytes});
                co_await WaitFor(pictureRequest);
                if (!pictureRequest->response().ok()) {
                    outcome = PictureOutcome::TransferFailed;
                    co_return;
                }
                work->bytes = std::make_shared<const std::string>(pictureRequest->response().body);
            }
            co_await OnWorker(work);
            if (!work->cacheWritten) ReportCacheFailure(work->cachePath);
            if (!work->texture) {
                // Only a downloaded picture is marked as refused. A bad or missing cache file must
                // stay fetchable, because the reset version makes the next try download it.
                if (isNew) {
                    m_refused.insert(relative);
                    Log::Warning("Banner picture " + relative + " refused: " + work->refusal +
                                 "; it is not fetched again this run.");
                }
                outcome = PictureOutcome::Damaged;
                co_return;
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->name = relative;
            // The size is copied out before the texture moves, so the sprite keeps its dimensions
            // after the budget drops its pixels.
            sprite->size = {static_cast<float>(work->texture->width), static_cast<float>(work->texture->height)};
            sprite->texture = std::move(work->texture);
            // The bytes and the list entry must be in place before Keep: Shown looks the picture
            // up in m_kept, and the budget counts only listed textures.
            m_kept[relative].bytes = std::move(work->bytes);
            m_listScreenSrcs[game].push_back(sprite);
            Keep(sprite);
        }
    }
}

void BannerAdsData::Keep(const std::shared_ptr<Sprite>& picture) {
    Shown(*picture);
    KeepWithinBudget(*picture);
}

// The clock rises with each use, so no two pictures share a value and the least recent one is
// unambiguous.
void BannerAdsData::Shown(const Sprite& picture) {
    if (auto kept = m_kept.find(picture.name); kept != m_kept.end()) kept->second.lastUsed = ++m_useClock;
}

size_t BannerAdsData::DecodedBytes() const {
    size_t bytes = 0;
    for (const auto& list : m_listScreenSrcs)
        for (const auto& picture : list)
            if (picture->texture) bytes += picture->texture->rgba.size();
    return bytes;
}

// Drops the texture with the lowest lastUsed until the total fits. The newest is exempt, so the
// loop also ends when nothing else can go, even over budget. At four bytes a pixel a 2048x2048
// picture takes 16 MiB: four fill the budget and a fifth pushes out the oldest.
void BannerAdsData::KeepWithinBudget(const Sprite& newest) {
    while (DecodedBytes() > kDecodedBudget) {
        Sprite* oldest = nullptr;
        uint64_t oldestUse = UINT64_MAX;
        for (const auto& list : m_listScreenSrcs) {
            for (const auto& picture : list) {
                const auto kept = m_kept.find(picture->name);
                if (picture.get() == &newest || !picture->texture || kept == m_kept.end()) continue;
                if (kept->second.lastUsed < oldestUse) {
                    oldest = picture.get();
                    oldestUse = kept->second.lastUsed;
                }
            }
        }
        if (!oldest) return;
        oldest->texture.reset();
    }
}

Routine BannerAdsData::IE_Decode(std::shared_ptr<Sprite> picture) {
    const auto kept = m_kept.find(picture->name);
    if (picture->texture || kept == m_kept.end()) co_return;
    auto work = std::make_shared<PictureWork>();
    // Shares the bytes instead of copying them, and keeps them alive should m_kept be cleared
    // during the wait. The iterator is not used after it.
    work->bytes = kept->second.bytes;
    co_await OnWorker(work);
    // Another request may have brought it back meanwhile.
    if (!work->texture || picture->texture) co_return;
    picture->texture = std::move(work->texture);
    KeepWithinBudget(*picture);
}

std::shared_ptr<Sprite> BannerAdsData::GetRndBanner(int& gameID, int& bannerID) const {
    gameID = -1;
    bannerID = -1;
    if (!m_isInitialized) return nullptr;
    std::vector<int> withPictures;
    for (size_t game = 0; game < m_listScreenSrcs.size(); ++game)
        if (!m_listScreenSrcs[game].empty()) withPictures.push_back(static_cast<int>(game));
    if (withPictures.empty()) return nullptr;
    // Draws the game first, then its picture, so games have equal chances however many pictures
    // they have. With lists of 2, 0 and 3 pictures the candidates are 0 and 2, and drawing the
    // second gives gameID 2, still the catalogue index GetLink needs.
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
