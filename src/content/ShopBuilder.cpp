/*
 * Builds the block shop's canvas in code and wires it to a ShopController, which holds the state
 * and does the work behind the buttons. Build creates the root inactive, then each helper adds one
 * group of panels or boxes and stores what the controller needs in its fields. The buttons hold
 * small actions that call back into that controller. BuildMenu has to run before BuildFreeGold,
 * which puts its button on the panel that BuildMenu stored. The block icons and the cell template
 * travel separately, inside a BlockLoader template that is made only while no loader exists.
 */
#include "content/ShopBuilder.h"

#include <filesystem>
#include <functional>
#include <string>

#include "content/BlockTable.h"
#include "content/GeneratedAssets.h"
#include "content/UiKit.h"
#include "environment/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shop/BlockCatalogueText.h"
#include "shop/BlockLoader.h"
#include "shop/ShopController.h"

namespace Cubrix {

namespace {

using namespace UiKit;

// Red, green, blue and opacity. The gold is shared by the gold buttons and by the price and coin
// texts, so changing it recolours both.
constexpr glm::vec4 kPanelColor{0.1f, 0.12f, 0.16f, 0.94f};
constexpr glm::vec4 kTabColor{0.25f, 0.3f, 0.4f, 1.0f};
constexpr glm::vec4 kGoldColor{0.95f, 0.7f, 0.15f, 1.0f};
constexpr glm::vec4 kCellColor{0.22f, 0.24f, 0.3f, 1.0f};

// The advertising banner takes this much of the top centre; the menu's own rows start below it.
constexpr float kBannerStrip = 100.0f;

// Used for the cell template as well as for the grids, so a button is built at the size it is laid
// out in.
constexpr glm::vec2 kCellSize{128.0f, 128.0f};
constexpr glm::vec2 kCellSpacing{16.0f, 16.0f};
constexpr float kCaption = 0.4f;
constexpr ButtonLook kTabButton{kTabColor, kCaption};
constexpr ButtonLook kGoldButton{kGoldColor, kCaption};
constexpr ButtonLook kOkButton{kGoOnColor, kCaption};
constexpr ButtonLook kCancelButton{kGoBackColor, kCaption};

// A message box whose line of text sits near the top of its box.
MessageBox Box(RectTransform& canvas, const std::string& name, glm::vec2 size, const std::string& message) {
    const MessageBox shown = AddMessageBox(canvas, name, {0.0f, 0.0f, 0.0f, 0.55f}, size, kMessageBoxColor);
    // The line is 40 narrower than its box: a box 620 wide leaves 580 for the message.
    Label(Place("Message", shown.box, kTop, {0, -80}, {size.x - 40.0f, 100}), "Text", message, 44);
    return shown;
}

// One shop cell: a button with the block's picture and a price strip along its foot. Picture and
// price are left empty here, because the same template serves every block.
GameObject& BlockButtonTemplate() {
    GameObject& root = GameObject::CreateTemplate("Btn_Block");
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.sizeDelta = kCellSize;
    Fill(rect, kCellColor);
    root.AddComponent<Button>();
    RectTransform& image = Cover("Image", rect);
    // A negative size on a stretched rect shrinks it inside its parent: 128 - 20 leaves a picture
    // 108 wide and high.
    image.sizeDelta = {-20.0f, -20.0f};
    Image& icon = image.gameObject().AddComponent<Image>();
    icon.preserveAspect = true;
    // The picture lies over the button, so it must not take the pointer, or a tap in the middle of
    // the cell would hit it instead of the button.
    icon.raycastTarget = false;
    RectTransform& info = RectTransform::Create("Info", &rect);
    // Anchored along the whole bottom edge with the pivot on that edge, so the strip is as wide as
    // the cell and its 36 units of height grow upwards.
    info.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    info.pivot = {0.5f, 0.0f};
    info.sizeDelta = {0.0f, 36.0f};
    Fill(info, {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget = false;
    Label(info, "Text_Price", "", 28, kGoldColor);
    return root;
}

// Maps a block's shape to the loader's own kinds. A shape without a case here, full cubes
// included, counts as Normal, so a new shape needs its own line to be told apart.
BlockLoader::BlockSprite::Type IconShape(BlockShape shape) {
    switch (shape) {
    case BlockShape::Slab: return BlockLoader::BlockSprite::Type::Half;
    case BlockShape::Stairs: return BlockLoader::BlockSprite::Type::L_Type;
    case BlockShape::Slope: return BlockLoader::BlockSprite::Type::Triangular;
    default: return BlockLoader::BlockSprite::Type::Normal;
    }
}

// The icons the asset generator drew for the catalogue's blocks; a block without one is not offered.
std::vector<BlockLoader::BlockSprite> LoadIcons(const BlockTable& table, const BlockCatalogueText& catalogue) {
    // One entry for each table row, so a block's index is also its position in the list. Entries
    // without an icon stay in place with a null sprite; removing them would shift all later
    // blocks.
    std::vector<BlockLoader::BlockSprite> sprites(table.rows.size());
    const std::filesystem::path folder = std::filesystem::path(GeneratedAssets::Directory()) / "icons";
    for (const BlockCatalogueText::Row& row : catalogue.rows) {
        // Leaves out index 0, negative indices and those past the table: with 50 rows, only 1 to
        // 49 get through. The table lookups below rely on this.
        if (row.index <= 0 || static_cast<size_t>(row.index) >= sprites.size()) continue;
        BlockLoader::BlockSprite& entry = sprites[static_cast<size_t>(row.index)];
        // A block listed twice in the catalogue is loaded once. If its first attempt found no
        // picture, the later row tries again.
        if (entry.sprite) continue;
        // The file is named after the block's index, so block 12 reads icons/12.png. A null
        // texture leaves the entry empty and the loop goes on.
        std::shared_ptr<Texture> texture = Texture::LoadPNG((folder / (std::to_string(row.index) + ".png")).string());
        if (!texture) continue;
        entry.sprite = std::make_shared<Sprite>();
        entry.sprite->name = table.rows[static_cast<size_t>(row.index)].name;
        entry.sprite->texture = texture;
        entry.sprite->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
        entry.spType = IconShape(table.rows[static_cast<size_t>(row.index)].shape.shape);
    }
    return sprites;
}

// Gathers what a BlockLoader needs before it is used. The catalogue is loaded first because
// LoadIcons walks its rows to know which pictures to read.
GameObject& LoaderTemplate(const BlockTable& table) {
    GameObject& root = GameObject::CreateTemplate("BlockLoader");
    BlockLoader& loader = root.AddComponent<BlockLoader>();
    loader.m_shippedCatalogue = BlockCatalogueText::LoadShipped();
    loader.m_blockSprites = LoadIcons(table, loader.m_shippedCatalogue);
    loader.m_blockButtonTemplate = &BlockButtonTemplate();
    return root;
}

// Makes a button and a scrolling panel for each name in TabNames. The panels are appended in the
// same order, so the number a button passes to SelectBlockTab matches its panel's position in
// m_blockTabs.
void BuildTabs(RectTransform& menu, ShopController& shop) {
    constexpr float tabWidth = 230.0f;
    const int count = static_cast<int>(std::size(ShopBuilder::TabNames));
    for (int tab = 0; tab < count; ++tab) {
        // Centres the row on the menu: steps of 242 around the middle tab position. Four tabs, for
        // example, would sit at -363, -121, 121 and 363.
        const float x = (static_cast<float>(tab) - (static_cast<float>(count) - 1.0f) * 0.5f) * (tabWidth + 12.0f);
        ClickButton(menu, "Btn_Tab_" + std::to_string(tab), ShopBuilder::TabNames[tab], kTop, {x, -170 - kBannerStrip}, {tabWidth, 80},
                    kTabButton, Call(shop, [tab](ShopController& s) { s.SelectBlockTab(tab); }));

        RectTransform& panel = Cover("Tab_" + std::to_string(tab), menu);
        // The banner strip is taken off the height in full and added to the downward shift by
        // half, so it costs space only at the top. With a centred pivot the margins are 350 above
        // (230 + 120) and 110 below (230 - 120), and the lower one stays the same whatever the
        // strip's height.
        panel.sizeDelta = {-120.0f, -360.0f - kBannerStrip};
        panel.anchoredPosition = {0.0f, -70.0f - kBannerStrip * 0.5f};
        RectTransform& view = Panel("ScrollView", panel, {0.05f, 0.06f, 0.08f, 0.6f});
        view.gameObject().AddComponent<RectMask>();
        ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.horizontal = false;
        RectTransform& grid = RectTransform::Create("Blocks_Grid", &view);
        // Hangs from the top edge at the view's full width. The height starts at zero, since the
        // number of cells is not known here.
        grid.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        grid.sizeDelta = {0.0f, 0.0f};
        GridLayoutGroup& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
        layout.cellSize = kCellSize;
        layout.spacing = kCellSpacing;
        layout.padding = {20.0f, 20.0f, 20.0f, 20.0f};
        layout.childAlignment = TextAnchor::UpperCenter;
        scroll.content = &grid;
        // Only the first tab is visible at the start, so the panels, which share the same area, do
        // not cover each other.
        panel.gameObject().SetActive(tab == 0);
        shop.m_blockTabs.emplace_back(&panel.gameObject());
    }
}

// Builds the main panel with its tabs and closing controls. Dialog gets the same closing action as
// the X button, so both ways out go through EnableMenu(false).
void BuildMenu(RectTransform& canvas, ShopController& shop) {
    RectTransform& menu = Panel("MenuPanel", canvas, kPanelColor);
    Dialog(menu, Call(shop, [](ShopController& s) { s.EnableMenu(false); }));
    Label(Place("Title", menu, kTop, {0, -70 - kBannerStrip}, {600, 100}), "Text", "Block Shop", 64);
    BuildTabs(menu, shop);
    ClickButton(menu, "Btn_Close", "X", kTopRight, {-90, -70}, {110, 110}, kCancelButton,
                Call(shop, [](ShopController& s) { s.EnableMenu(false); }));
    shop.m_btnStartMenu = &ClickButton(menu, "Btn_StartMenu", "Menu", kTopRight, {-230, -70}, {150, 110}, kTabButton,
                                       Call(shop, [](ShopController& s) { s.ShowExitPanel(true); }));

    RectTransform& marker = Cover("SelectIcon", menu);
    // Eight units larger than the parent it is stretched over, so the frame stands out by 4 on
    // each side. It takes no pointer hits, which keeps what lies beneath it clickable.
    marker.sizeDelta = {8.0f, 8.0f};
    Fill(marker, {1.0f, 0.85f, 0.2f, 0.45f}).raycastTarget = false;
    marker.gameObject().SetActive(false);
    shop.m_selectIcon = &marker.gameObject();
    menu.gameObject().SetActive(false);
    shop.m_menuPanel = &menu.gameObject();
}

// Three separate displays on the canvas, not on the menu, so hiding the menu does not hide them.
// For the coin count the controller gets the text itself; for the popup and the hint it gets the
// whole object. All three start hidden.
void BuildCoins(RectTransform& canvas, ShopController& shop) {
    RectTransform& display = Place("CoinDisplay", canvas, kTopRight, {-420, -70}, {220, 90});
    Fill(display, {0.0f, 0.0f, 0.0f, 0.6f});
    shop.m_coinsText = &Label(display, "Text_Coins", "0", 48, kGoldColor);
    display.gameObject().SetActive(false);

    RectTransform& popup = Place("CoinsInfo", canvas, kTop, {0, -260}, {260, 90});
    Fill(popup, {0.0f, 0.0f, 0.0f, 0.65f}).raycastTarget = false;
    Label(popup, "Text_Count", "", 52, kGoldColor);
    popup.gameObject().SetActive(false);
    shop.m_coinsInfo = &popup.gameObject();

    RectTransform& hint = Place("Hint_NotEnoughCoins", canvas, kBottom, {0, 220}, {640, 100});
    Fill(hint, {0.55f, 0.12f, 0.1f, 0.9f}).raycastTarget = false;
    Label(hint, "Text", "Not enough coins!", 50);
    hint.gameObject().SetActive(false);
    shop.m_hintNotEnoughCoins = &hint.gameObject();
}

// The box's controls sit on its shade, where the shop looks for them by name.
void BuildBuyBox(RectTransform& canvas, ShopController& shop) {
    RectTransform& shade = Box(canvas, "MsgBox_BuyBlock", {620, 560}, "Unlock this block?").layer;
    Fill(Place("Block_Icon", shade, kCentre, {0, 20}, {200, 200}), glm::vec4(1.0f)).preserveAspect = true;
    ClickButton(shade, "Btn_Buy", "0", kCentre, {-130, -190}, {220, 100}, kGoldButton,
                Call(shop, [](ShopController& s) { s.BuyBlock(); }));
    ClickButton(shade, "Btn_Cancel", "Later", kCentre, {130, -190}, {220, 100}, kCancelButton,
                Hide(shade.gameObject()));
    shop.m_msgBox_BuyBlock = &shade.gameObject();
}

// A yes/no box whose No action is also handed to Dialog. That call passes onNo as it is and has to
// stay ahead of the std::move below, which empties it.
Ref<GameObject> Confirmation(RectTransform& canvas, const std::string& name, const std::string& question,
                             std::function<void()> onYes, std::function<void()> onNo) {
    const MessageBox shown = Box(canvas, name, {760, 360}, question);
    Dialog(shown.layer, onNo);
    ClickButton(shown.box, "Btn_Yes", "Yes", kBottom, {-150, 90}, {240, 100}, kOkButton, std::move(onYes));
    ClickButton(shown.box, "Btn_No", "No", kBottom, {150, 90}, {240, 100}, kCancelButton, std::move(onNo));
    return &shown.layer.gameObject();
}

// The menu's free-gold button and the box that pays the gold once the video has been watched.
void BuildFreeGold(RectTransform& canvas, ShopController& shop) {
    // Needs m_menuPanel, so BuildMenu must have run. The button belongs to the menu and disappears
    // with it, while the reward box below hangs on the canvas and does not.
    RectTransform& menu = *shop.m_menuPanel->GetComponent<RectTransform>();
    Button& button = ClickButton(menu, "Btn_FreeGold", "Free gold", {0.0f, 1.0f}, {190, -70}, {300, 110}, kGoldButton,
                                 Call(shop, [](ShopController& s) { s.OnClickFreeGold(); }));
    // "Text" is the caption ClickButton made. It moves up by 18 and shrinks to leave a lower row
    // for the count on the left and the video note on the right.
    Text& caption = *button.transform().Find("Text")->gameObject().GetComponent<Text>();
    caption.rectTransform()->anchoredPosition = {0.0f, 18.0f};
    caption.fontSize = 36;
    Text& count = Label(*button.GetComponent<RectTransform>(), "Text_Count", "", 32);
    count.rectTransform()->anchoredPosition = {-60.0f, -26.0f};
    // The gold comes with a full-screen video: the button says so before it is pressed.
    Text& video = Label(*button.GetComponent<RectTransform>(), "Text_Video", "Video", 28);
    video.rectTransform()->anchoredPosition = {50.0f, -26.0f};
    shop.m_btnShopFreeGold = &button;

    RectTransform& shade = Box(canvas, "MsgBox_FreeGold", {760, 560}, "Free gold for you!").layer;
    Text& amount = Label(shade, "Text_02", "", 90);
    amount.rectTransform()->anchoredPosition = {0.0f, 40.0f};
    amount.color = kGoldColor;
    ClickButton(shade, "Btn_Collect", "Collect", kCentre, {-170, -170}, {280, 110}, kOkButton,
                Call(shop, [](ShopController& s) { s.TakeFreeGold(1); }));
    // The built-in caption stays empty because two labels replace it: the reward, filled in later,
    // above the fixed note that a video comes with it.
    Button& twice = ClickButton(shade, "Btn_DoubleReward", "", kCentre, {170, -170}, {280, 110}, kGoldButton,
                                Call(shop, [](ShopController& s) { s.OnClickDoubleFreeGold(); }));
    RectTransform& twiceRect = *twice.GetComponent<RectTransform>();
    Label(twiceRect, "Text_Reward", "", 40).rectTransform()->anchoredPosition = {0.0f, 18.0f};
    Label(twiceRect, "Text_Collect", "with a video", 28).rectTransform()->anchoredPosition = {0.0f, -28.0f};
    shop.m_msgBox_FreeGold = &shade.gameObject();
}

// What the player sees of a rewarded video besides the video itself: the offer when coins are
// short, the wait while it starts, and the word when it could not play or ended early.
void BuildVideoBoxes(RectTransform& canvas, ShopController& shop) {
    RectTransform& offer = Box(canvas, "MsgBox_NoEnoughCoins", {820, 460}, "Not enough coins!").layer;
    Label(Place("Offer", offer, kCentre, {0, 20}, {760, 100}), "Text", "Watch a video for free gold?", 40);
    ClickButton(offer, "Btn_Watch", "Watch", kCentre, {-150, -140}, {260, 100}, kGoldButton,
                [close = Hide(offer.gameObject()), free = Call(shop, [](ShopController& s) { s.OnClickFreeGold(); })] {
                    // The offer is hidden before the gold is asked for, so it is not still on
                    // screen when OnClickFreeGold brings up something else. Both actions are held
                    // by value because they run long after this function has returned.
                    close();
                    free();
                });
    ClickButton(offer, "Btn_Later", "Later", kCentre, {150, -140}, {260, 100}, kCancelButton, Hide(offer.gameObject()));
    shop.m_msgBox_NoEnoughCoins = &offer.gameObject();

    // This box has no button, so the player cannot dismiss it; hiding it is up to the controller
    // through the stored pointer.
    RectTransform& loading = Box(canvas, "MsgBox_VideoLoading", {700, 300}, "Loading the video...").layer;
    shop.m_msgBox_VideoLoading = &loading.gameObject();

    RectTransform& failed = Box(canvas, "MsgBox_VideoFailed", {860, 440}, "No reward this time").layer;
    Label(Place("Reason", failed, kCentre, {0, 10}, {800, 120}), "Text",
          "The video could not play or was closed early. Please try again later.", 34);
    ClickButton(failed, "Btn_Ok", "OK", kCentre, {0, -140}, {260, 100}, kOkButton, Hide(failed.gameObject()));
    shop.m_msgBox_VideoFailed = &failed.gameObject();
}

// The sound controller sits on the shop's root beside its audio source. Clips are added in the
// order click, coin, and one that does not load is left out of the list.
void BuildSounds(GameObject& root, ShopController& shop) {
    root.AddComponent<AudioSource>();
    SoundController& sound = root.AddComponent<SoundController>();
    sound.playOnCreate = false;
    for (const char* name : {"click", "coin"})
        if (auto clip = GeneratedAssets::LoadSound(name)) sound.clips.push_back(clip);
    shop.m_soundController = &sound;
}

}  // namespace

ShopController& ShopBuilder::Build() {
    GameObject& root = GameObject::Create(CanvasName);
    // Kept inactive until the last field is set, so the shop does not go live with only part of
    // its panels wired.
    root.SetActive(false);
    RectTransform& canvasRect = AddCanvas(root, 10);
    ShopController& shop = root.AddComponent<ShopController>();
    // The loader outlives the scene; its template (with every icon) is made only for the first shop.
    if (!BlockLoader::m_instance) shop.m_blockLoaderTemplate = &LoaderTemplate(BlockTable::LoadShipped());
    BuildSounds(root, shop);
    BuildMenu(canvasRect, shop);
    BuildCoins(canvasRect, shop);
    BuildBuyBox(canvasRect, shop);
    BuildFreeGold(canvasRect, shop);
    BuildVideoBoxes(canvasRect, shop);
    // Both questions share ShowExitPanel(false) as their No; only the Yes differs, one opening the
    // main menu and the other leaving the game.
    shop.m_goToMainMenuPanel = Confirmation(
        canvasRect, "GoToMainMenuPanel", "Back to the main menu?", Call(shop, [](ShopController& s) { s.OpenMainMenu(); }),
        Call(shop, [](ShopController& s) { s.ShowExitPanel(false); }));
    shop.m_exitPanel = Confirmation(canvasRect, "ExitPanel", "Leave the game?", Call(shop, [](ShopController& s) { s.ExitGame(); }),
                                    Call(shop, [](ShopController& s) { s.ShowExitPanel(false); }));
    root.SetActive(true);
    return shop;
}

}  // namespace Cubrix
