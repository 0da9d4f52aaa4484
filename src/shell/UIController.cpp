/*
 * Runs the in-game HUD: it turns button presses into flags on the player, opens the shop and
 * reward panels, edits banner texts and leads back to the start menu. Awake registers the object
 * in Global::uiController and fills the links through which the player and the blocks call it;
 * OnDestroy takes them down. Start then carries the stored settings to the player, the engine and
 * the buttons. A banner edit spans two calls: ShowBannerText remembers the voxel, and
 * EnterBannerText writes to it and forgets it.
 */
#include "shell/UIController.h"

#include <algorithm>
#include <vector>

#include "blocks/CameraEventsSender.h"
#include "blocks/VoxelEventsLinks.h"
#include "environment/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel3D.h"
#include "platform/text/Culture.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "player/HudLinks.h"
#include "player/PlayerController.h"
#include "player/SavePointController.h"
#include "state/Global.h"
#include "shell/NativeScreenshotSharing.h"
#include "shell/StartMenuLinks.h"
#include "state/PreferenceKeys.h"
#include "state/Settings.h"
#include "world/BannerInfo.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// These numbers go to the player's SetCurrentBlockEvent as plain ints, so renumbering them changes
// what the player receives.
constexpr int kIdleEvent = 0;
constexpr int kAddEvent = 1;
constexpr int kRemoveEvent = 2;
constexpr int kAttackEvent = 3;

// Banner text is measured in code points, so a character outside the basic plane is never cut in two.
std::u32string ToCodePoints(std::string_view text) {
    const std::u16string units = Utf8::ToUtf16(text);
    std::u32string points;
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
        // surrogate without its partner is kept as a point of its own.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

std::string FromCodePoints(const std::u32string& points) {
    std::u16string units;
    for (char32_t point : points) {
        // The reverse of ToCodePoints: 0x1F600 less 0x10000 is 0xF600, whose upper bits give D83D
        // and whose low ten bits give DE00.
        if (point >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    return Utf8::FromUtf16(units);
}

std::vector<std::u32string> Split(const std::u32string& text, char32_t separator) {
    // Starts with one empty part, so the result is never empty, and n separators give n + 1 parts.
    // Two spaces in a row yield an empty word between them, which lets WrapLine keep the spacing.
    std::vector<std::u32string> parts(1);
    for (char32_t c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

// Breaks one line at spaces so that no piece exceeds the limit, which must be above zero or the
// cutting loop below would never shorten a word. Here current holds what already stands on the
// line being built, including its trailing space.
std::u32string WrapLine(const std::u32string& line, size_t limit) {
    const std::vector<std::u32string> words = Split(line, U' ');
    std::u32string built;
    std::u32string current;
    for (size_t i = 0; i < words.size(); ++i) {
        std::u32string word = words[i];
        // Cuts a word longer than a whole line: with a limit of 5, "abcdefgh" becomes "abcde", a
        // break and "fgh". Such a word begins on a fresh line, because the test below breaks
        // before it.
        while (word.size() > limit) {
            built += word.substr(0, limit) + U"\n";
            word = word.substr(limit);
        }
        // The step before has already made sure that the last word fits, and it gets no trailing
        // space.
        if (i + 1 == words.size()) {
            built += word;
            break;
        }
        const std::u32string candidate = current + word;
        // Looks ahead to the next word. Using >= leaves room for the space between them: with a
        // limit of 10, "hello" and "world" add up to 10 but would take 11 with the space, so the
        // line breaks.
        if (candidate.size() + words[i + 1].size() >= limit) {
            built += word + U"\n";
            current.clear();
        } else {
            built += word + U" ";
            current = candidate + U" ";
        }
    }
    return built;
}

// Finds the text label on the first child of the object spawned for a voxel. Null when there is no
// voxel, chunk, spawned object, child or label, so callers must test the result.
TextLabel3D* BannerLabel(const std::optional<VoxelInfo>& voxelInfo) {
    if (!voxelInfo) return nullptr;
    Chunk* chunk = voxelInfo->chunk.get();
    GameObject* spawned = chunk ? chunk->GetSpawnedObject(voxelInfo->index) : nullptr;
    if (!spawned || spawned->transform().childCount() == 0) return nullptr;
    return spawned->transform().GetChild(0)->gameObject().GetComponent<TextLabel3D>();
}

}  // namespace

void UIController::Awake() {
    Global::uiController = this;
    // A sound controller that is already assigned is kept; otherwise one on the same object is
    // used.
    if (!m_soundController) m_soundController = GetComponent<SoundController>();
    VoxelEventsLinks::enableToggle = [hud = Ref<UIController>(this)](bool enable) {
        if (hud) hud->EnableToggle(enable);
    };
    VoxelEventsLinks::turnOnToggle = [hud = Ref<UIController>(this)](bool on) {
        if (hud) hud->TurnOnToggle(on);
    };
    VoxelEventsLinks::showBannerText = [hud = Ref<UIController>(this)](const VoxelInfo& voxelInfo) {
        if (hud) hud->ShowBannerText(voxelInfo);
    };
    LinkPlayer();
    if (ObscuredPrefs::HasKey(PreferenceKeys::GiftTakeTime)) {
        Global::TryConvert(ObscuredPrefs::GetString(PreferenceKeys::GiftTakeTime), m_giftAvailableTime);
    } else {
        // Without a stored time, the present moment becomes the gift's time and is saved, so the
        // next start finds it.
        m_giftAvailableTime = DateTime::Now();
        Global::SaveDate(PreferenceKeys::GiftTakeTime, m_giftAvailableTime);
    }
    Settings::Sound.Load();
    // Carries a sensitivity changed during play to the player; Initialize applies the one stored
    // before.
    m_sensitivityNotice = Settings::LookSensitivity.Subscribe([hud = Ref<UIController>(this)] {
        if (hud) hud->ApplySensitivity();
    });
}

// The player reaches the HUD through these links; each holds a handle, never `this`.
void UIController::LinkPlayer() {
    const Ref<UIController> hud(this);
    HudLinks::showLoadingScreen = [hud](bool show) {
        if (hud && hud->loadingScreen) hud->loadingScreen->SetActive(show);
    };
    HudLinks::showWaterEffect = [hud](bool enable) {
        if (!hud || !hud->waterEffect) return;
        // Acts only on a real change, so the caller may repeat the same state freely.
        if (hud->waterEffect->activeSelf() != enable) hud->waterEffect->SetActive(enable);
    };
    HudLinks::clickFlyingButton = [hud] {
        if (hud) hud->OnClickFlyingBtn();
    };
    HudLinks::clickToggleButton = [hud] {
        if (hud) hud->OnClickToggle();
    };
    HudLinks::showMainPanel = [hud](bool show) {
        if (hud && hud->mainPanel) hud->mainPanel->SetActive(show);
    };
    HudLinks::playSound = [hud](int clip) {
        if (hud && hud->m_soundController) hud->m_soundController->PlaySound(clip);
    };
}

void UIController::Start() { Initialize(); }

void UIController::OnDestroy() {
    // If another HUD has registered itself in the meantime, the links are that one's and must
    // survive this object's end.
    if (Global::uiController.get() != this) return;
    Global::uiController = nullptr;
    VoxelEventsLinks::enableToggle = nullptr;
    VoxelEventsLinks::turnOnToggle = nullptr;
    VoxelEventsLinks::showBannerText = nullptr;
    HudLinks::Reset();
}

void UIController::Initialize() {
    // The stored choice is the last world's; a new world starts on the ground.
    if (Global::loadType == Global::LoadType::New) Settings::Flying.Write(false);
    // Read after the reset for a new world, so the player and the button both start from the same
    // value.
    const bool flying = Settings::Flying.Read();
    if (PlayerController* player = Global::playerController.get()) player->bCanFly = flying;
    ShowFlyState(flying);

    Engine::ApplyChunkSpawnDistance(Settings::ChunkSpawnDistance());
    ApplySensitivity();

    // The button starts hidden and appears when EnableToggle(true) arrives through
    // VoxelEventsLinks.
    if (GameObject* toggle = btn_Toggle ? &btn_Toggle->gameObject() : nullptr) toggle->SetActive(false);
    bToggleTurnedOn = true;
    if (StartMenuLinks::selectBlockTab) StartMenuLinks::selectBlockTab(0);
    if (SavePointController* checkpoints = SavePointController::m_instance.get()) checkpoints->LoadCheckPoints();
}

void UIController::ApplySensitivity() {
    // Passes the stored value itself, not the change since the last call.
    if (PlayerController* player = Global::playerController.get()) player->MultiplySensitivity(Settings::LookSensitivity.Read());
}

// Changes only the look of the button and the indicator; callers set the player's flag and the
// stored setting themselves.
void UIController::ShowFlyState(bool flying) {
    if (m_btnFlying) {
        if (Transform* icon = m_btnFlying->transform().Find("Icon_Fly"))
            if (Graphic* image = icon->gameObject().GetComponent<Graphic>())
                image->SetStateTint(flying ? glm::vec4(1.0f) : m_desaturatedColor);
    }
    if (m_flyModeON) m_flyModeON->SetActive(flying);
}

// The four arrows and the jump hold a flag on the player: true on press, and it stays so until a
// call with false. Without a player the press is ignored.
void UIController::MoveArrowUp(bool click) {
    if (PlayerController* player = Global::playerController.get()) player->bMoveArrowUp = click;
}
void UIController::MoveArrowDown(bool click) {
    if (PlayerController* player = Global::playerController.get()) player->bMoveArrowDown = click;
}
void UIController::MoveArrowLeft(bool click) {
    if (PlayerController* player = Global::playerController.get()) player->bMoveArrowLeft = click;
}
void UIController::MoveArrowRight(bool click) {
    if (PlayerController* player = Global::playerController.get()) player->bMoveArrowRight = click;
}
void UIController::OnJump(bool click) {
    if (PlayerController* player = Global::playerController.get()) player->canJump = click;
}

// A release always returns the arm to rest, whichever button was pressed last.
void UIController::AddBlock(bool click) { SetBlockEvent(click ? kAddEvent : kIdleEvent); }
void UIController::RemoveBlock(bool click) { SetBlockEvent(click ? kRemoveEvent : kIdleEvent); }
void UIController::AttackEnemy(bool click) { SetBlockEvent(click ? kAttackEvent : kIdleEvent); }

void UIController::SetBlockEvent(int blockEvent) {
    if (PlayerController* player = Global::playerController.get()) player->SetCurrentBlockEvent(blockEvent);
}

void UIController::OnClickToggle() {
    // The press travels through the main camera's CameraEventsSender; without a camera or a sender
    // nothing happens.
    if (Camera* camera = Camera::main())
        if (CameraEventsSender* sender = camera->GetComponent<CameraEventsSender>()) sender->OnClickButton(ButtonTypes::toggle);
}

void UIController::OnClickFlyingBtn() {
    PlayerController* player = Global::playerController.get();
    // The player's own flag decides what to flip; the stored setting stands in only when there is
    // no player.
    const bool flying = player ? !player->bCanFly : !Settings::Flying.Read();
    if (player) player->bCanFly = flying;
    ShowFlyState(flying);
    Settings::Flying.Write(flying);
    // Written at once: a phone may end a paused game without a quit, and a player who comes back
    // must still be flying where it was saved.
    PlayerPrefs::Save();
}

void UIController::OnClickShopMenu() {
    CancelPlayerMovement();
    if (StartMenuLinks::openShop) StartMenuLinks::openShop();
}

void UIController::OnClickFreeGift() {
    CancelPlayerMovement();
    if (StartMenuLinks::showFreeGift) StartMenuLinks::showFreeGift();
}

void UIController::OnClickDailyGifts() {
    CancelPlayerMovement();
    if (StartMenuLinks::openDailyQuest) StartMenuLinks::openDailyQuest();
}

void UIController::OnClickSpinWOF() {
    CancelPlayerMovement();
    if (StartMenuLinks::showWheel) StartMenuLinks::showWheel();
}

void UIController::TakeScreenShot() {
    // The panel and the advertising banner go first, so that neither is in the picture taken after
    // ScreenshotCaptureDelay.
    if (mainPanel) mainPanel->SetActive(false);
    if (StartMenuLinks::showBanner) StartMenuLinks::showBanner(false);
    Global::bIsTakingScreenshot = true;
    if (NativeScreenshotSharing* sharing = NativeScreenshotSharing::m_instance.get())
        sharing->OnShareButtonClick(ScreenshotCaptureDelay);
    // Scheduled even when no sharing object exists, so the HUD comes back in any case.
    // ScreenshotHideSeconds must outlast the capture delay, or the panel would be back in the
    // picture.
    Invoke("ShowMainPanel", ScreenshotHideSeconds, [this] { ShowMainPanel(); });
}

void UIController::ShowMainPanel() {
    if (StartMenuLinks::showBanner) StartMenuLinks::showBanner(true);
    if (mainPanel) mainPanel->SetActive(true);
}

// Sends the releases that the buttons may not deliver once a panel covers them or the scene is
// left; otherwise the player would keep moving.
void UIController::CancelPlayerMovement() {
    OnJump(false);
    MoveArrowUp(false);
    MoveArrowDown(false);
    MoveArrowLeft(false);
    MoveArrowRight(false);
}

void UIController::EnableToggle(bool enable) {
    if (!btn_Toggle) return;
    GameObject& toggle = btn_Toggle->gameObject();
    if (toggle.activeSelf() != enable) toggle.SetActive(enable);
}

void UIController::ShowBannerText(const VoxelInfo& cVoxelInfo) {
    if (TextLabel3D* label = BannerLabel(cVoxelInfo); label && inputField_Banner)
        inputField_Banner->SetText(label->text);
    // Kept for EnterBannerText, which has no other way to know which banner the typed text belongs
    // to.
    m_currentBannerVoxelInfo = cVoxelInfo;
    if (bannerPanel) bannerPanel->SetActive(true);
}

void UIController::EnterBannerText() {
    // Wrapped once, before use, so the label and the stored banner info get the same text.
    const std::string text = GetCorrectedText(inputField_Banner ? inputField_Banner->text() : std::string());
    if (TextLabel3D* label = BannerLabel(m_currentBannerVoxelInfo)) label->text = text;
    if (bannerPanel) bannerPanel->SetActive(false);
    if (m_currentBannerVoxelInfo)
        if (Engine* engine = Engine::EngineInstance.get(); engine && engine->m_bannerInfo)
            engine->m_bannerInfo->AddBannerToInfo(*m_currentBannerVoxelInfo, text);
    // Forgetting the voxel makes a second confirmation write to no banner.
    m_currentBannerVoxelInfo.reset();
}

// Keeps the player's own line breaks and wraps only the lines above BannerLineLength; one of
// exactly that length stays whole. Wrapped pieces fit the limit, so text put back into the field
// by ShowBannerText passes through again unchanged.
std::string UIController::GetCorrectedText(std::string_view _Text) {
    std::u32string result;
    const std::vector<std::u32string> lines = Split(ToCodePoints(_Text), U'\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += U"\n";
        result += lines[i].size() <= BannerLineLength ? lines[i] : WrapLine(lines[i], BannerLineLength);
    }
    return FromCodePoints(result);
}

void UIController::OnClickMainMenu() {
    CancelPlayerMovement();
    // Must precede the scene change, while the world to be saved is still loaded.
    Engine::SaveWorldInstant();
    LoadScene(StartMenuSceneIndex);
}

void UIController::LoadScene(int index) {
    // Raised before the routine starts, so it covers the whole delay in IE_LoadScene.
    if (loadingScreen) loadingScreen->SetActive(true);
    StartCoroutine(IE_LoadScene(index));
}

Routine UIController::IE_LoadScene(int index) {
    // The advertising chance is rolled before the wait, while this scene is still running.
    if (StartMenuLinks::rollAppOpenChance) StartMenuLinks::rollAppOpenChance("LoadingGame");
    co_await WaitForSeconds(SceneLoadDelay);
    SceneManager::LoadScene(index);
}

}  // namespace Cubrix
