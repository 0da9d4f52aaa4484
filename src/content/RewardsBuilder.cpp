/*
 * Builds the reward screens of the start menu and of the game scene and connects them to the
 * components that run them. Both entry points create a "Rewards" object with the daily quests and
 * the wheel, then add panels to the given canvas. Each builder creates its rects, hooks the
 * buttons to a component's methods and stores the panels in that component's fields. Names and the
 * order of children are part of this contract, so a moved or renamed rect can break a screen that
 * still looks right.
 */
#include "content/RewardsBuilder.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "content/GeneratedAssets.h"
#include "content/TreasureTemplates.h"
#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/AchievementData.h"
#include "rewards/ChestGameManager.h"
#include "rewards/DailyQuests.h"
#include "rewards/FirstGoals.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/GameServicesController.h"
#include "rewards/GoalsPanel.h"
#include "rewards/TreasureController.h"
#include "shell/StartMenuLinks.h"
#include "shell/UIController.h"

namespace Cubrix {

namespace {

using namespace UiKit;

constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kBox{0.16f, 0.2f, 0.3f, 0.97f};
constexpr glm::vec4 kCell{0.26f, 0.32f, 0.45f, 1.0f};
constexpr glm::vec4 kGold{0.95f, 0.7f, 0.15f, 0.95f};
constexpr glm::vec4 kGreen{0.25f, 0.7f, 0.3f, 0.95f};
constexpr glm::vec4 kVideo{0.55f, 0.3f, 0.8f, 0.95f};
constexpr glm::vec4 kGrey{0.35f, 0.35f, 0.4f, 0.95f};
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Every rect of these screens is placed from its parent's centre.
RectTransform& Rect(const std::string& name, RectTransform& parent, glm::vec2 position, glm::vec2 size) {
    return Place(name, parent, kCentre, position, size);
}

RectTransform& Box(const std::string& name, RectTransform& parent, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    return Tile(name, parent, kCentre, position, size, color);
}

Text& Words(const std::string& name, RectTransform& parent, const std::string& text, int fontSize, glm::vec2 position,
            glm::vec2 size) {
    return Write(Rect(name, parent, position, size), text, fontSize);
}

Button& Press(const std::string& name, RectTransform& parent, const std::string& caption, glm::vec2 position,
              glm::vec2 size, glm::vec4 color, std::function<void()> onClick) {
    return ClickButton(parent, name, caption, kCentre, position, size, color, std::move(onClick));
}

// The video button of a reward box: "Text_Reward" shows the tripled amount, "Text_Collect" its caption.
RectTransform& VideoButton(const std::string& name, RectTransform& parent, glm::vec2 position, std::function<void()> onClick) {
    // The rect is a plain box made pressable at the end, instead of a captioned button, because it
    // carries two separate texts.
    RectTransform& rect = Box(name, parent, position, {300, 110}, kVideo);
    Words("Text_Collect", rect, "x3 Video", 30, {0, 22}, {300, 50});
    Words("Text_Reward", rect, "N/A", 34, {0, -24}, {300, 50});
    Clickable(rect, std::move(onClick));
    return rect;
}

void BuildDailyStrip(RectTransform& canvas, DailyQuests& quests) {
    const auto [panel, box] = AddMessageBox(canvas, "PanelDailyGifts", kDim, {1560, 900}, kBox);
    Words("Title", box, "Daily Rewards", 60, {0, 390}, {900, 80});
    Words("TimeLeft", panel, "", 40, {0, -380}, {1000, 60});
    Press("Btn_Close", box, "X", {720, 390}, {90, 90}, kGrey, Hide(panel.gameObject()));
    RectTransform& list = Rect("GiftList", box, {0, 20}, {1500, 640});
    for (int day = 0; day < DailyQuests::kDays; ++day) {
        // Seven days to a row, in steps of 210 that leave gaps of 20 between the 190-wide cells.
        // Index 8 gives column 1 and row 1, so "Day_9" sits at (-420, 0). The list's height of 640
        // holds three rows, at 210, 0 and -210; more than 21 days would run out of it.
        const glm::vec2 position{-630.0f + 210.0f * static_cast<float>(day % 7), 210.0f - 210.0f * static_cast<float>(day / 7)};
        RectTransform& entry = Box("Day_" + std::to_string(day + 1), list, position, {190, 190}, kCell);
        // Rows from the top: the day, the prize, the claimed badge, the "TODAY" strip; none covers another.
        Words("DayText", entry, "Day " + std::to_string(day + 1), 30, {0, 70}, {190, 40});
        // Measured from the cell's centre, the day covers y 50 to 90, the prize -20 to 40, the
        // badge -52 to -22 and the strip -95 to -55. Making one of them taller uses up gaps of 10
        // or less.
        Words("Prize", entry, "", 46, {0, 10}, {190, 60});
        Words("Text", Box("Current", entry, {0, -75}, {190, 40}, kGold), "TODAY", 26, {0, 0}, {190, 40});
        RectTransform& check = Box("Checkmark", entry, {0, -37}, {100, 30}, kGreen);
        Words("Text", check, "OK", 24, {0, 0}, {100, 30});
        // The shade covers the whole cell, so it must not catch the pointer meant for what lies
        // beneath it.
        Box("Lock", entry, {0, 0}, {190, 190}, {0.05f, 0.05f, 0.08f, 0.55f}).gameObject().GetComponent<Image>()->raycastTarget = false;
    }
    quests.m_panelDailyGifts = &panel.gameObject();
    quests.m_giftListPanel = &list.gameObject();
}

void BuildClaimBox(RectTransform& canvas, DailyQuests& quests) {
    RectTransform& overlay = AddMessageBox(canvas, "DailyGiftClaimPanel", kDim, {820, 560}, kBox).layer;
    Words("Text_Day", overlay, "Day 1 Reward", 56, {0, 190}, {800, 80});
    Words("Text_Reward", overlay, "", 90, {0, 50}, {800, 120});
    Words("Coins", overlay, "coins", 34, {0, -30}, {800, 50});
    // The 1 asks for the single reward. The back key below makes the same call, so a change to one
    // belongs in the other as well.
    Press("Btn_Collect", overlay, "Collect", {-180, -170}, {300, 110}, kGreen, Call<DailyQuests>(quests, [](DailyQuests& q) { q.ClaimDailyReward(1); }));
    VideoButton("Btn_DoubleReward", overlay, {180, -170}, Call<DailyQuests>(quests, [](DailyQuests& q) { q.OnClickDoubleDailyReward(); }));
    // The back key takes the plain reward, as the box cannot be put off.
    Dialog(overlay, Call<DailyQuests>(quests, [](DailyQuests& q) { q.ClaimDailyReward(1); }));
    quests.m_dailyGiftClaimPanel = &overlay.gameObject();
}

void BuildFreeGiftBox(RectTransform& canvas, DailyQuests& quests) {
    const auto [overlay, box] = AddMessageBox(canvas, "FreeGiftPanel", kDim, {820, 520}, kBox);
    Words("Title", box, "Free Gift", 56, {0, 180}, {800, 80});
    Words("WonText", overlay, "", 60, {0, 60}, {800, 100});
    Words("NextGiftText", overlay, "", 34, {0, -30}, {800, 60});
    Press("Btn_Collect", box, "Collect", {-180, -160}, {300, 110}, kGreen, Call<DailyQuests>(quests, [](DailyQuests& q) { q.GetFreeGiftRerawd(1); }));
    VideoButton("Btn_Double", overlay, {180, -160}, Call<DailyQuests>(quests, [](DailyQuests& q) { q.OnClickDoubleFreeGift(); }));
    // Back does the same as Collect, so leaving the box this way still takes the gift.
    Dialog(overlay, Call<DailyQuests>(quests, [](DailyQuests& q) { q.GetFreeGiftRerawd(1); }));
    quests.m_freeGiftPanel = &overlay.gameObject();
}

// The generated picture of the wheel's wedges; the disc stays a clear rect if it is missing.
void PaintDisc(RectTransform& disc) {
    const std::string path = (std::filesystem::path(GeneratedAssets::Directory()) / FortuneWheelManager::PictureFile).string();
    std::shared_ptr<Texture> texture = Texture::LoadPNG(path);
    if (!texture) {
        // The wheel remains usable without its picture: the prize texts and the pointer are
        // separate rects and do not depend on it.
        Log::Error("The fortune wheel's picture is missing: " + path);
        return;
    }
    // The Image is the one that Box put on the disc, so the rect passed in must have been made by
    // Box.
    Image& image = *disc.gameObject().GetComponent<Image>();
    image.sprite = std::make_shared<Sprite>();
    image.sprite->name = "FortuneWheel";
    image.sprite->texture = texture;
    // The sprite takes the texture's full size in pixels; the size on screen still comes from the
    // disc's rect.
    image.sprite->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    // The disc was created with a clear colour, whose zero alpha would hide the picture. White
    // shows it untinted.
    image.color = glm::vec4(1.0f);
}

void BuildWheel(RectTransform& canvas, FortuneWheelManager& wheel) {
    // These numbers are only the words on the wedges; nothing here passes them to the manager, so
    // they have to be kept in step with what it pays. With a kSectors below 12 this does not
    // compile, while a larger one would fill the remaining wedges with 0.
    static constexpr int kCoins[FortuneWheelManager::kSectors] = {50, 65, 75, 100, 150, 200, 250, 300, 350, 400, 450, 500};
    RectTransform& panel = Layer("PanelWOF", canvas, kDim);
    RectTransform& disc = Box("Circle", panel, {0, 40}, {720, 720}, kClear);
    PaintDisc(disc);
    for (int sector = 0; sector < FortuneWheelManager::kSectors; ++sector) {
        // Each prize reads outwards along the middle of its wedge.
        const float degrees = FortuneWheelManager::SectorMiddle(sector);
        const float radians = glm::radians(degrees);
        // Angles run counterclockwise from the top, hence the negated sine: 0 degrees gives (0,
        // 200) and 90 degrees gives (-200, 0), on the left. The spoke is centred 200 from the
        // middle of the disc.
        RectTransform& spoke = Rect("Sector_" + std::to_string(sector), disc, {-200.0f * std::sin(radians), 200.0f * std::cos(radians)},
                                    {150, 330});
        // Turning the spoke by the same angle points its upper end at the rim. The prize text, 100
        // above the spoke's centre, thus lies 300 from the disc's middle, inside its radius of
        // 360.
        spoke.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        Words("Coins", spoke, std::to_string(kCoins[sector]), 44, {0, 100}, {150, 60});
    }
    // Short enough to stay under the advertising banner while it dips into the rim.
    Box("Pointer", panel, {0, 410}, {40, 56}, kGold);
    // Two lines: the prize just won over the wait for the next free spin.
    Text& time = Words("TextTime", panel, "", 38, {0, -368}, {900, 94});
    wheel.m_textTime = &time.gameObject();
    wheel.Circle = &disc.gameObject();
    // The free spin and the video spin share one position and size, so the one not on offer has to
    // be hidden or the two overlap.
    wheel.m_btnSpin = &Press("Btn_Spin", panel, "Free Spin", {0, -470}, {320, 110}, kGreen,
                             Call<FortuneWheelManager>(wheel, [](FortuneWheelManager& w) { w.TurnWheel(); })).gameObject();
    wheel.m_btnAdsSpin = &Press("Btn_AdsSpin", panel, "Spin (Video)", {0, -470}, {320, 110}, kVideo,
                                Call<FortuneWheelManager>(wheel, [](FortuneWheelManager& w) { w.OnClickAdsSpin(); })).gameObject();
    wheel.m_btnClose = &Press("Btn_Close", panel, "X", {460, 420}, {90, 90}, kGrey, Hide(panel.gameObject())).gameObject();
    // A turning wheel has no close button; the back key waits for it too.
    Dialog(panel, [panel = Ref<GameObject>(&panel.gameObject()), close = wheel.m_btnClose] {
        // The panel and the close button are checked at the moment Back is pressed. If either is
        // gone, or the close button is not interactable, the key does nothing.
        const Button* button = close ? close->GetComponent<Button>() : nullptr;
        if (panel && button && button->IsInteractable()) panel->SetActive(false);
    });
    wheel.m_panelWOF = &panel.gameObject();
}

void BuildChestGame(RectTransform& canvas, ChestGameManager& game) {
    RectTransform& window = Layer("ChestGameWindow", canvas, kDim);
    // Back and the X both go through the manager instead of merely hiding the window, so it takes
    // part in every close from these two controls.
    Dialog(window, Call<ChestGameManager>(game, [](ChestGameManager& g) { g.CloseChestGamePanel(); }));
    // In the row of the keys, below the advertising banner at the top centre.
    Words("Title", window, "Chest Game", 60, {-420, 380}, {400, 80});
    Press("Btn_Close", window, "X", {760, 440}, {90, 90}, kGrey, Call<ChestGameManager>(game, [](ChestGameManager& g) { g.CloseChestGamePanel(); }));
    RectTransform& board = Rect("Board", window, {0, 0}, {1200, 820});
    RectTransform& list = Rect("List", board, {0, -20}, {900, 660});
    for (int chest = 0; chest < 9; ++chest) {
        // Three chests to a row, counted from the top left. Index 5 gives column 2 and row 1, so
        // "Slot_6" sits at (280, 0).
        const glm::vec2 position{-280.0f + 280.0f * static_cast<float>(chest % 3), 220.0f - 220.0f * static_cast<float>(chest / 3)};
        RectTransform& slot = Rect("Slot_" + std::to_string(chest + 1), list, position, {240, 190});
        Words("Text", Box("Chest", slot, {0, 0}, {240, 190}, {0.55f, 0.33f, 0.15f, 1.0f}), "?", 70, {0, 0}, {240, 190});
        RectTransform& open = Box("Chest_Open", slot, {0, 0}, {240, 190}, {0.95f, 0.8f, 0.3f, 1.0f});
        Words("Text", open, "N/A", 60, {0, 0}, {240, 190});
        // The opened face has the same rect as the closed one and starts hidden, so a new slot
        // shows the question mark.
        open.gameObject().SetActive(false);
        // A clear rect over both faces takes the press, so the button stays the same whichever
        // face is showing.
        RectTransform& press = Box("Btn_Chest", slot, {0, 0}, {240, 190}, kClear);
        Button& button = press.gameObject().AddComponent<Button>();
        // The listener captures this slot's own button object, which is how OpenChest learns which
        // of the nine chests was pressed. Both captures are Refs, tested on each press, as the
        // objects may have been destroyed by then.
        button.onClick.AddListener([ref = Ref<ChestGameManager>(&game), pressed = Ref<GameObject>(&press.gameObject())] {
            if (ChestGameManager* live = ref.get(); live && pressed) live->OpenChest(*pressed);
        });
    }
    // The panel spans x -200 to 200 and the title ends at -220, so the two fit side by side. Its
    // lower edge at y 350 stays above the chest list, whose top is at 310.
    RectTransform& keys = Rect("KeyPanel", board, {0, 380}, {400, 60});
    Words("Icon", keys, "Keys:", 40, {-60, 0}, {200, 60});
    Words("Count", keys, "3", 40, {60, 0}, {100, 60});
    // Covers the whole board and is created after the chests and the keys, so it lies over them
    // when shown.
    RectTransform& loading = Box("Loading", board, {0, 0}, {1200, 820}, {0.0f, 0.0f, 0.0f, 0.5f});
    Words("Text", loading, "Counting...", 50, {0, 0}, {600, 80});
    loading.gameObject().SetActive(false);

    // The claim box is a child of the window, not of the board, so the board can be hidden while
    // the box is shown.
    RectTransform& claim = Box("ClaimBox", window, {0, 0}, {820, 520}, kBox);
    RectTransform& sum = Rect("Sum", claim, {0, 80}, {800, 200});
    Words("Text_Reward", sum, "0", 90, {0, 20}, {800, 120});
    Words("Caption", sum, "coins found", 34, {0, -60}, {800, 50});
    Press("Btn_Claim", claim, "Claim", {-180, -160}, {300, 110}, kGreen, Call<ChestGameManager>(game, [](ChestGameManager& g) { g.OnClaimRewardClicked(); }));
    VideoButton("Btn_CollectWithRV", claim, {180, -160}, Call<ChestGameManager>(game, [](ChestGameManager& g) { g.OnClickDoubleChestGame(); }));
    claim.gameObject().SetActive(false);

    // The manager gets the objects only now that the trees below them are complete.
    game.m_chestGameWindowPanel = &window.gameObject();
    game.m_chestBoardPanel = &board.gameObject();
    game.m_claimRewardsPanel = &claim.gameObject();
    game.m_keyPanel = &keys.gameObject();
}

void BuildTreasureMenus(RectTransform& canvas, TreasureController& treasures) {
    static constexpr const char* kNames[] = {"Bronze Chest", "Silver Chest", "Gold Chest"};
    RectTransform& closed = Layer("ClosedChestMenu", canvas, kDim);
    RectTransform& opened = Layer("OpenChestMenu", canvas, kDim);
    Dialog(closed);
    Dialog(opened);
    // The objects are called Chest_2 to Chest_4 while the lists count from 0: index 0 is the
    // bronze chest, named Chest_2. Both menus are filled in the same pass, so one index means the
    // same chest in each.
    for (int chest = 0; chest < 3; ++chest) {
        // Closed: group / entry; the group's child 3 holds the coin text at its child 1.
        RectTransform& group = Box("Chest_" + std::to_string(chest + 2), closed, {0, 0}, {820, 560}, kBox);
        // The list keeps the title entry, not the group around it, so the group is reached as the
        // entry's parent. The entry must stay the first child: the two buttons after it are
        // children 1 and 2, which makes the coins child 3.
        treasures.m_closedChestMenu.emplace_back(&Words("Entry", group, kNames[chest], 60, {0, 190}, {800, 80}).gameObject());
        Press("Btn_Open", group, "Open (Video)", {-180, -170}, {300, 110}, kVideo,
              Call<TreasureController>(treasures, [](TreasureController& t) { t.OnOpenChestClicked(); }));
        // Leaving calls ClaimTreasure, as does the Claim button of the opened chest; a change to
        // that method affects both.
        Press("Btn_Leave", group, "Leave", {180, -170}, {300, 110}, kGrey, Call<TreasureController>(treasures, [](TreasureController& t) { t.ClaimTreasure(); }));
        RectTransform& coins = Rect("Coins", group, {0, 40}, {800, 120});
        Words("Icon", coins, "up to", 34, {0, 50}, {800, 40});
        Words("Text", coins, "", 80, {0, -20}, {800, 100});
        group.gameObject().SetActive(false);

        // Open: group / entry with the coin text at child 2; the group's child 4 the triple button.
        RectTransform& openGroup = Box("Chest_" + std::to_string(chest + 2), opened, {0, 0}, {820, 560}, kBox);
        RectTransform& entry = Rect("Entry", openGroup, {0, 60}, {800, 300});
        Words("Picture", entry, kNames[chest], 56, {0, 110}, {800, 80});
        Words("Caption", entry, "opened:", 34, {0, 40}, {800, 50});
        Words("Text", entry, "", 90, {0, -40}, {800, 110});
        Press("Btn_Claim", openGroup, "Claim", {-180, -170}, {300, 110}, kGreen, Call<TreasureController>(treasures, [](TreasureController& t) { t.ClaimTreasure(); }));
        // The two spacers are there only to be counted. Entry is child 0, Btn_Claim child 1 and
        // the spacers 2 and 3, which puts Btn_Double at 4; removing one would shift it.
        Rect("Spacer", openGroup, {0, 0}, {1, 1});
        Rect("Spacer", openGroup, {0, 0}, {1, 1});
        RectTransform& twice = Box("Btn_Double", openGroup, {180, -170}, {300, 110}, kVideo);
        Words("Text", twice, "x3 Video", 30, {0, 22}, {300, 50});
        Words("Count", twice, "", 34, {0, -24}, {300, 50});
        Clickable(twice,
                  Call<TreasureController>(treasures, [](TreasureController& t) { t.OnDoubleTreaseureClicked(); }));
        treasures.m_openChestMenu.emplace_back(&entry.gameObject());
        // The groups start hidden, because all three lie on the same spot in the menu.
        openGroup.gameObject().SetActive(false);
    }
}

// A reward button becomes the feature's own: a "Timer" text joins its caption (child 0), after a
// "FREE" badge (child 1) when `badge`.
GameObject& RewardButton(GameObject& button, bool badge) {
    // The button must already have its caption as child 0. With the badge the timer becomes child
    // 2, without it child 1.
    RectTransform& rect = *button.GetComponent<RectTransform>();
    const glm::vec2 size = rect.sizeDelta;
    if (badge) Words("Free", rect, "FREE", 24, {0, size.y * 0.5f - 15.0f}, {size.x, 30});
    // The timer sits flush with the lower edge and the badge with the upper one. For a button 110
    // high they are centred at y -40 and 40, each 30 tall.
    Words("Timer", rect, "", 28, {0, 15.0f - size.y * 0.5f}, {size.x, 30});
    return button;
}

// The lookup goes by path and its result is used at once, so the HUD must already have a button of
// this name directly under MainPanel.
GameObject& HudButton(GameObject& hudRoot, const std::string& name) { return hudRoot.transform().Find("MainPanel/" + name)->gameObject(); }

// The daily quests with the wheel they hold, on the scene's "Rewards" object.
DailyQuests& DailyRewards(GameObject& root, GameObject& freeGiftButton, GameObject& spinButton) {
    // Shared by the menu and the game scene. The quests keep a pointer to the wheel, and the
    // callers take the wheel from there to build its panel.
    DailyQuests& quests = root.AddComponent<DailyQuests>();
    quests.m_wheelOfFortune = &root.AddComponent<FortuneWheelManager>();
    quests.m_btnFreeGift = &RewardButton(freeGiftButton, false);
    quests.m_btnSpinWheel = &RewardButton(spinButton, true);
    return quests;
}

// The goals panel: the leaderboards' lines on top, then a row per achievement in two columns.
void BuildGoals(RectTransform& canvas) {
    constexpr int kRows = 12;
    RectTransform& panel = Layer("GoalsPanel", canvas, kDim);
    RectTransform& box = Box("Box", panel, {0, -50}, {1600, 900}, kBox);
    // The component lives on an object of its own, apart from the panel, so hiding the panel does
    // not switch it off.
    GoalsPanel& goals = GameObject::Create("Goals").AddComponent<GoalsPanel>();
    goals.m_panel = &panel.gameObject();
    Words("Title", box, "Goals", 56, {-600, 400}, {360, 80});
    Press("Btn_Close", box, "X", {740, 400}, {90, 90}, kGrey, Call<GoalsPanel>(goals, [](GoalsPanel& g) { g.Hide(); }));
    for (int board = 0; board < 3; ++board) {
        // Three lines, 420 wide, stand at x -440, 0 and 440, which leaves gaps of 20.
        RectTransform& line = Rect("Board_" + std::to_string(board), box, {-440.0f + 440.0f * static_cast<float>(board), 310}, {420, 70});
        Words("Name", line, "", 32, {-60, 0}, {300, 70}).color = kGold;
        Words("Score", line, "0", 36, {160, 0}, {120, 70});
        goals.m_boards.emplace_back(&line.gameObject());
    }
    for (int i = 0; i < kRows; ++i) {
        const float x = i < kRows / 2 ? -390.0f : 390.0f;
        // The first half of the rows fills the left column, the rest the right one. Row 7 goes to
        // x 390 and, as 7 % 6 is 1, to y 200 - 105 = 95. The sixth row of a column is at -325,
        // still inside the box, which ends at -450.
        const float y = 200.0f - 105.0f * static_cast<float>(i % (kRows / 2));
        RectTransform& row = Box("Goal_" + std::to_string(i), box, {x, y}, {760, 95}, kCell);
        Words("Name", row, "", 34, {-200, 18}, {340, 50}).alignment = TextAnchor::MiddleLeft;
        Words("Asks", row, "", 26, {-200, -22}, {340, 40}).alignment = TextAnchor::MiddleLeft;
        Words("Progress", row, "", 34, {250, 0}, {240, 80});
        // Rows are added in the order of their numbers, so a position in the list matches the
        // number in "Goal_N".
        goals.m_rows.emplace_back(&row.gameObject());
    }
}

// The first goals, a strip on the left of the HUD's main panel under its buttons. Its title and
// lines hang from its top edge, so the strip can shrink to the goals left.
void BuildFirstGoals(RectTransform& mainPanel, GameObject& root) {
    constexpr float kLine = FirstGoals::kLineHeight;
    FirstGoals& goals = root.AddComponent<FirstGoals>();
    // One line's height for the title and one for each goal.
    RectTransform& strip = Box("FirstGoals", mainPanel, {0, 0}, {440, kLine * (FirstGoals::kGoals + 1)}, {0.0f, 0.0f, 0.0f, 0.45f});
    strip.SetAnchors(kTopLeft, kTopLeft);
    // Box places from the centre, so the anchors and the pivot are moved to the top left first and
    // the position is set after them. With the pivot on the top edge, a smaller height pulls up
    // the lower edge and leaves the title in place.
    strip.pivot = {0.0f, 1.0f};
    strip.anchoredPosition = {30, -290};
    // The strip lies on the main panel during play and must let touches through to what is behind
    // it.
    strip.gameObject().GetComponent<Image>()->raycastTarget = false;
    Text& title = Words("Title", strip, "First goals", 30, {0, -kLine * 0.5f}, {420, kLine});
    title.rectTransform()->SetAnchors(kTop, kTop);
    title.color = kGold;
    for (int i = 0; i < FirstGoals::kGoals; ++i) {
        // The centre of a goal is its number plus 1.5 lines below the top edge: goal 0 is at 1.5
        // lines and covers the second line, just under the title.
        RectTransform& line = Rect("Goal_" + std::to_string(i), strip, {0, -kLine * (static_cast<float>(i) + 1.5f)}, {420, kLine});
        line.SetAnchors(kTop, kTop);
        Words("Text", line, "", 26, {0, 0}, {400, kLine}).alignment = TextAnchor::MiddleLeft;
        goals.m_lines[static_cast<size_t>(i)] = &line.gameObject();
    }
    goals.m_strip = &strip.gameObject();
}

}  // namespace

// The start menu's set: the daily strip, the wheel, the two gift boxes and the goals panel,
// without the chest game or treasures. The caller supplies the two buttons, each with its caption
// already in place. The gift boxes are built after the strip and the wheel, so they lie over them.
void RewardsBuilder::BuildMenu(RectTransform& canvas, GameObject& freeGiftButton, GameObject& spinButton) {
    GameObject& root = GameObject::Create("Rewards");
    DailyQuests& quests = DailyRewards(root, freeGiftButton, spinButton);
    BuildDailyStrip(canvas, quests);
    BuildWheel(canvas, *quests.m_wheelOfFortune);
    BuildClaimBox(canvas, quests);
    BuildFreeGiftBox(canvas, quests);
    BuildGoals(canvas);

    // The menu reaches the game services through these function slots, so they have to be filled
    // before it uses them.
    StartMenuLinks::startGameServices = GameServicesController::StartOrSignInAgain;
    StartMenuLinks::submitLeaderboards = [] {
        // The instance is tested on each call, not when the slot is filled, so services that start
        // later are still picked up.
        if (GameServicesController::instance) AchievementData::Instance().SubmetLeaderboards();
    };
}

// The game scene's set. It needs a finished HUD, as it looks up MainPanel and two of its buttons
// by name. Components are added before the panels, because the button callbacks and the panel
// fields refer to them.
void RewardsBuilder::Build(UIController& hud) {
    GameObject& hudRoot = hud.gameObject();
    RectTransform& canvas = *hudRoot.GetComponent<RectTransform>();
    GameObject& root = GameObject::Create("Rewards");

    DailyQuests& quests = DailyRewards(root, HudButton(hudRoot, "Btn_FreeGift"), HudButton(hudRoot, "Btn_SpinWOF"));
    FortuneWheelManager& wheel = *quests.m_wheelOfFortune;
    ChestGameManager& chests = root.AddComponent<ChestGameManager>();
    TreasureController& treasures = root.AddComponent<TreasureController>();
    treasures.m_treasureObjects = TreasureTemplates::Create();

    RectTransform& mainPanel = *hudRoot.transform().Find("MainPanel")->gameObject().GetComponent<RectTransform>();
    RectTransform& chestButton =
        *ClickButton(mainPanel, "Btn_ChestGame", "Chests", kTopLeft, {110, -210}, {150, 110},
                     glm::vec4{0.95f, 0.7f, 0.15f, 0.9f},
                     Call<ChestGameManager>(chests, [](ChestGameManager& g) { g.OpenChestGamePanel(); }))
             .GetComponent<RectTransform>();
    // This button is created here rather than passed through RewardButton, so its timer is added
    // by hand, at the y of -40 that RewardButton gives for a height of 110.
    Words("Timer", chestButton, "", 28, {0, -40}, {150, 30});
    chests.m_btnChestGame = &chestButton.gameObject();
    BuildFirstGoals(mainPanel, root);

    BuildDailyStrip(canvas, quests);
    BuildWheel(canvas, wheel);
    BuildChestGame(canvas, chests);
    BuildTreasureMenus(canvas, treasures);
    BuildClaimBox(canvas, quests);
    BuildFreeGiftBox(canvas, quests);

    // An instance that already exists is kept, so building this scene again does not add a second
    // one.
    if (!GameServicesController::instance) GameObject::Create("GameServicesController").AddComponent<GameServicesController>();
}

}  // namespace Cubrix
