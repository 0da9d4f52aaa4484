/*
 * Builds the start menu as one canvas and hands the StartMenu controller pointers to the controls
 * it drives. Small helpers at the top make labels, buttons, dialogs, dropdowns and switches, and
 * one function per panel calls them, storing results in the controller's fields as it goes. Input
 * travels the other way: a control's listener, wrapped by `Call`, invokes a StartMenu method.
 * Build keeps the canvas inactive until the panels are wired, and the main menu must come first
 * because later steps look up its buttons by name.
 */
#include "content/StartMenuScene.h"

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "content/GeneratedAssets.h"
#include "content/MenuBackdrop.h"
#include "content/RewardsBuilder.h"
#include "content/UiKit.h"
#include "environment/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/StartMenuLinks.h"
#include "shell/StartMenu.h"
#include "shop/ShopController.h"
#include "state/KeyBindings.h"

namespace Cubrix {

namespace {

using namespace UiKit;

// A light shade over the world behind the menu, so the captions stay readable.
constexpr glm::vec4 kScreenShade{0.05f, 0.1f, 0.08f, 0.3f};
// Fully transparent; it colours Img_Screen, since the shade itself is given to the backdrop.
constexpr glm::vec4 kClear{0.0f};
constexpr glm::vec4 kBoxColor{0.1f, 0.12f, 0.15f, 1.0f};
constexpr glm::vec4 kButtonColor{0.22f, 0.5f, 0.3f, 1.0f};
constexpr glm::vec4 kQuietColor{0.3f, 0.32f, 0.36f, 1.0f};
constexpr glm::vec4 kRewardColor{0.95f, 0.7f, 0.15f, 1.0f};
constexpr glm::vec4 kDangerColor{0.7f, 0.2f, 0.16f, 1.0f};
constexpr glm::vec4 kFieldColor{0.95f, 0.95f, 0.92f, 1.0f};
constexpr glm::vec4 kLight{1.0f};
constexpr glm::vec4 kDark{0.1f, 0.1f, 0.1f, 1.0f};
// Box positions are measured from the centre, so usable y runs from -430 to 430. A button 100 high
// at y -360 ends at -410, 20 above the lower edge.
constexpr glm::vec2 kPanelSize{1100.0f, 860.0f};
constexpr float kMenuCaption = 0.4f;
// A row is 96 - 12 = 84 high. Both the row template and the list's grid compute that height from
// these two constants, so they stay in step.
constexpr float kWorldRowHeight = 96.0f;  // a world's row with the gap below it
constexpr float kWorldRowGap = 12.0f;
constexpr int kWorldNameCharacters = 48;
constexpr float kFieldInset = 30.0f;  // text keeps this far (both sides together) from the field's edges

using Action = std::function<void()>;

// The menu's buttons into features that join the program on their own; each stays greyed out
// while its feature is not there.
struct FeatureButton {
    // Also the object's name under the menu panel, by which Build finds the button again.
    const char* name;
    // A reference, so the table does not freeze the value the link had when the table was set up.
    // Build tests the link as it stands when the menu is made.
    const std::function<void()>& link;
};
// BuildMainMenu picks entries by index and pairs them with fixed captions and actions, so a new
// order here needs the same new order there.
const FeatureButton kFeatureButtons[] = {
    {"Btn_Shop", StartMenuLinks::openShop},
    {"Btn_FreeGift", StartMenuLinks::showFreeGift},
    {"Btn_DailyGifts", StartMenuLinks::openDailyQuest},
    {"Btn_SpinWOF", StartMenuLinks::showWheel},
};

// Light buttons get dark captions.
ButtonLook MenuLook(glm::vec4 color) {
    // The three colour channels are added and alpha is ignored. kFieldColor gives 0.95 + 0.95 +
    // 0.92 = 2.82 and a dark caption; kRewardColor gives 1.8 and keeps a light one.
    const bool light = color.r + color.g + color.b > 2.0f;
    return {color, kMenuCaption, light ? kDark : kLight};
}

// Puts the text inside a holder placed relative to the parent's centre. The returned Text belongs
// to the inner "Text" object, so moving the label as a whole means moving its parent.
Text& LabelAt(RectTransform& parent, const std::string& text, glm::vec2 position, glm::vec2 size, int fontSize,
              TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text& label = Label(Place("Label", parent, kCentre, position, size), "Text", text, fontSize);
    label.alignment = alignment;
    return label;
}

// `position` counts from `anchor`, which is the parent's centre unless given. With kBottomRight, x
// has to be negative to stay on the screen.
Button& MakeButton(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color, Action onClick, glm::vec2 anchor = kCentre) {
    return ClickButton(parent, name, caption, anchor, position, size, MenuLook(color), std::move(onClick));
}

// A full-screen dialog with a centred box; hidden until its button opens it. The back key does `onBack`.
RectTransform& Window(RectTransform& canvas, const std::string& name, const std::string& title, Action onBack) {
    // The caller gets the box to fill, while the box's parent is what the panel builders store in
    // StartMenu. Switching that parent hides the shade together with the box.
    const MessageBox window = AddMessageBox(canvas, name, {0.0f, 0.0f, 0.0f, 0.35f}, kPanelSize, kBoxColor);
    Dialog(window.layer, std::move(onBack));
    RectTransform& box = window.box;
    // The title sits at y 430 - 70 = 360; BuildLoadPanel repeats this sum to line up its corner
    // buttons.
    LabelAt(box, title, {0.0f, kPanelSize.y * 0.5f - 70.0f}, {kPanelSize.x - 80.0f, 90.0f}, 60,
            TextAnchor::MiddleCenter);
    return box;
}

// Without `onChange` the dropdown gets no listener from here, and its user has to read the value
// when it is needed, as with the create panel's lists.
Dropdown& MakeDropdown(RectTransform& parent, const std::string& name, glm::vec2 position,
                       const std::vector<std::string>& options, Action onChange = {}) {
    RectTransform& rect = Tile(name, parent, kCentre, position, {420.0f, 62.0f}, kFieldColor);
    Dropdown& dropdown = rect.gameObject().AddComponent<Dropdown>();
    dropdown.captionText = &Label(rect, "Label", "", 38, kDark);
    dropdown.itemHeight = 80.0f;
    dropdown.itemFontSize = 38;
    dropdown.AddOptions(options);
    // The test is needed because calling an empty std::function throws. The chosen index is
    // dropped, so the action must read the dropdown itself.
    if (onChange) dropdown.onValueChanged.AddListener([onChange](int) { onChange(); });
    return dropdown;
}

// A switch: a button whose child 0 shows "On" and child 1 "Off".
GameObject& MakeSwitch(RectTransform& parent, const std::string& name, const std::string& caption, float y, StartMenu& menu) {
    LabelAt(parent, caption, {-250.0f, y}, {420.0f, 62.0f}, 42);
    RectTransform& rect = Tile(name, parent, kCentre, {210.0f, y}, {420.0f, 62.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    // The order of this list is what makes "On" child 0 and "Off" child 1; swapping the pairs
    // would swap the meaning of the switch.
    for (const auto& [state, color] : {std::pair{"On", kButtonColor}, std::pair{"Off", kQuietColor}}) {
        RectTransform& face = Cover(state, rect);
        // The faces cover the whole switch, so they must let the pointer through to the
        // transparent tile below, which carries the Button.
        Fill(face, color).raycastTarget = false;
        Label(face, "Text", state, 40);
    }
    GameObject& object = rect.gameObject();
    // The switch is passed to ChangeBtnValue so that one method can serve several switches. It is
    // held through a Ref and tested at click time, because the object may be gone by then.
    rect.gameObject().AddComponent<Button>().onClick.AddListener(
        Call(menu, [self = Ref<GameObject>(&object)](StartMenu& live) {
            if (self) live.ChangeBtnValue(*self);
        }));
    return object;
}

// Fills the main menu panel and sets m_menuPanel, which Build needs afterwards. The names given to
// the buttons matter: Build searches this panel for the feature buttons by name.
void BuildMainMenu(RectTransform& canvas, StartMenu& menu) {
    RectTransform& panel = Cover("MenuPanel", canvas);
    menu.m_menuPanel = &panel.gameObject();
    const glm::vec2 big{560.0f, 120.0f};
    MakeButton(panel, "Btn_Create", "New world", {0.0f, 130.0f}, big, kButtonColor, Call(menu, [](StartMenu& m) { m.EnableCreate(true); }));
    menu.m_btnLoad = &MakeButton(panel, "Btn_Load", "Load world", {0.0f, -20.0f}, big, kButtonColor,
                                 Call(menu, [](StartMenu& m) { m.EnableLoad(true); }));
    MakeButton(panel, "Btn_Settings", "Settings", {0.0f, -170.0f}, big, kQuietColor, Call(menu, [](StartMenu& m) { m.EnableOptions(true); }));

    // Centres start at -375 and step by 250, giving -375, -125, 125 and 375: even about the
    // middle, with 20 between buttons 230 wide.
    ButtonRow(panel, kCentre, {-375.0f, -330.0f}, {250.0f, 0.0f}, {230.0f, 96.0f}, MenuLook(kRewardColor),
              {{kFeatureButtons[0].name, "Shop", Call(menu, [](StartMenu& m) { m.OnClickShop(); })},
               {kFeatureButtons[1].name, "Gift", Call(menu, [](StartMenu& m) { m.OnClickFreeGift(); })},
               {kFeatureButtons[2].name, "Daily", Call(menu, [](StartMenu& m) { m.OnClickDailyGifts(); })},
               {kFeatureButtons[3].name, "Spin", Call(menu, [](StartMenu& m) { m.OnClickSpinWOF(); })}});

    // The vector follows the order of this list, and the lines below take achievements,
    // leaderboard and privacy from it by index. Inserting an entry shifts those indices.
    const std::vector<Button*> corner =
        ButtonRow(panel, kBottomRight, {-1180.0f, 60.0f}, {280.0f, 0.0f}, {260.0f, 80.0f}, MenuLook(kQuietColor),
                  {{"Btn_Achievement", "Achievements", Call(menu, [](StartMenu& m) { m.OnClickAchievement(); })},
                   {"Btn_LeaderBoard", "Leaderboard", Call(menu, [](StartMenu& m) { m.OnClickLeaderboard(); })},
                   {"Btn_Rate", "Rate", Call(menu, [](StartMenu& m) { m.OpenStoreLink(); })},
                   {"Btn_Privacy", "Privacy", Call(menu, [](StartMenu& m) { m.OpenPP(); })}});
    // Stands one step of 280 to the left of the row's first button (-1180 - 280 = -1460) but is
    // not part of `corner`, so it does not affect the indices below.
    MakeButton(panel, "Btn_FB", "Community", {-1460.0f, 60.0f}, {260.0f, 80.0f}, kQuietColor, Call(menu, [](StartMenu& m) { m.OnClickFB(); }),
               kBottomRight);
    menu.m_btnAchievement = corner[0];
    menu.m_btnLeaderBoard = corner[1];
    // The privacy button needs something that can open a web page. The link is tested once, here,
    // so setting it later does not enable the button by itself.
    corner[3]->SetInteractable(static_cast<bool>(StartMenuLinks::openWebPage));
    // Quit asks first, as the back key does.
    menu.m_btnLeaveGame = &MakeButton(panel, "Btn_LeaveGame", "Quit", {-120.0f, 60.0f}, {160.0f, 80.0f}, kDangerColor,
                                      Call(menu, [](StartMenu& m) {
                                          // The shop holds the exit question and is looked up at
                                          // click time. Where there is no shop, nothing can ask,
                                          // and the game is left directly.
                                          if (ShopController* shop = ShopController::m_instance.get()) shop->ShowExitPanel(true);
                                          else m.OnClickLeaveGame();
                                      }),
                                      kBottomRight);
}

// The back key and the Back button both end in EnableCreate(false), so closing behaves the same
// either way. The same pairing is used in the load, settings and keys panels.
void BuildCreatePanel(RectTransform& canvas, StartMenu& menu) {
    RectTransform& box = Window(canvas, "CreatePanel", "New world", Call(menu, [](StartMenu& m) { m.EnableCreate(false); }));
    menu.m_createPanel = &box.parentRect()->gameObject();

    LabelAt(box, "Name", {-340.0f, 220.0f}, {300.0f, 80.0f}, 42);
    RectTransform& fieldRect =
        Tile("InputField_WorldName", box, kCentre, {110.0f, 220.0f}, {640.0f, 90.0f}, kFieldColor);
    InputField& field = fieldRect.gameObject().AddComponent<InputField>();
    field.characterLimit = kWorldNameCharacters;
    Text& typed = Label(fieldRect, "Text", "", 42, kDark);
    Text& placeholder = Label(fieldRect, "Placeholder", "World name", 42, {0.45f, 0.45f, 0.45f, 1.0f});
    // Typed text and placeholder get the same alignment and inset, so the first typed letter
    // appears where the hint began. In a field 640 wide the text keeps 640 - 30 = 610, or 15 free
    // on either side.
    for (Text* text : {&typed, &placeholder}) {
        text->alignment = TextAnchor::MiddleLeft;
        text->rectTransform()->sizeDelta = {-kFieldInset, 0.0f};
    }
    field.textComponent = &typed;
    field.placeholder = &placeholder;
    // Changes are reported while typing, but the name is corrected only when editing ends, so the
    // text is not rewritten under the player's cursor. The new string is dropped; StartMenu has
    // the field through m_inpWorldName.
    field.onValueChanged.AddListener([call = Call(menu, [](StartMenu& m) { m.OnChangeWorldName(); })](const std::string&) { call(); });
    field.onEndEdit.AddListener([call = Call(menu, [](StartMenu& m) { m.CorrectWorldName(); })](const std::string&) { call(); });
    menu.m_inpWorldName = &field;
    // Starts empty in the gap between the name field and the terrain row; the reddish colour suits
    // a message about the name.
    Text& info = LabelAt(box, "", {110.0f, 140.0f}, {640.0f, 60.0f}, 32);
    info.color = {1.0f, 0.55f, 0.45f, 1.0f};
    menu.m_createInfo = &info;

    LabelAt(box, "Terrain", {-340.0f, 40.0f}, {300.0f, 80.0f}, 42);
    // The options are copied in the order of StartMenuScene::TerrainTypes, so list position and
    // engine index agree. Reordering that array changes which terrain a choice creates.
    menu.m_dropdownTerraintype = &MakeDropdown(box, "Dropdown_Terrain", {0.0f, 40.0f},
                                               {std::begin(StartMenuScene::TerrainTypes), std::end(StartMenuScene::TerrainTypes)});
    LabelAt(box, "Size", {-340.0f, -80.0f}, {300.0f, 80.0f}, 42);
    menu.m_dropdownWorldSize = &MakeDropdown(box, "Dropdown_WorldSize", {0.0f, -80.0f},
                                             {std::begin(StartMenuScene::WorldSizes), std::end(StartMenuScene::WorldSizes)});

    MakeButton(box, "Btn_Back", "Back", {-200.0f, -320.0f}, {320.0f, 110.0f}, kQuietColor, Call(menu, [](StartMenu& m) { m.EnableCreate(false); }));
    menu.m_btnCreateWorld = &MakeButton(box, "Btn_CreateWorld", "Create", {200.0f, -320.0f}, {320.0f, 110.0f}, kButtonColor,
                                        Call(menu, [](StartMenu& m) { m.CreateNewWorld(); }));
}

// Makes the pattern for one world in the list. It has neither text nor a click listener here, so
// both have to be supplied for a row made from it.
GameObject& WorldButtonTemplate() {
    GameObject& row = GameObject::CreateTemplate("WorldName");
    RectTransform& rect = row.AddComponent<RectTransform>();
    rect.sizeDelta = {900.0f, kWorldRowHeight - kWorldRowGap};
    Fill(rect, {0.24f, 0.27f, 0.32f, 1.0f});
    Label(rect, "Text", "", 42);
    row.AddComponent<Button>();
    return row;
}

// Builds the scrolling list and the actions on a selected world. No worlds are added here:
// StartMenu receives the empty content rectangle and the row template.
void BuildLoadPanel(RectTransform& canvas, StartMenu& menu) {
    RectTransform& box = Window(canvas, "LoadPanel", "Your worlds", Call(menu, [](StartMenu& m) { m.EnableLoad(false); }));
    menu.m_loadPanel = &box.parentRect()->gameObject();

    RectTransform& view = Tile("Scroll View", box, kCentre, {0.0f, 20.0f}, {960.0f, 520.0f}, {0.0f, 0.0f, 0.0f, 0.25f});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    RectTransform& viewport = Cover("Viewport", view);
    // Clips rows that scroll beyond the view; without it they would be drawn over the title and
    // the buttons.
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& content = RectTransform::Create("Content", &viewport);
    // Anchored along the viewport's top edge with the pivot at its own top, the content keeps its
    // upper edge in place when its height changes, so the list grows downwards from the first row.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.pivot = {0.5f, 1.0f};
    content.sizeDelta = {0.0f, 0.0f};
    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    // Cell and gap add up to 96 per row, so a view 520 high shows five full rows (480) and part of
    // a sixth.
    grid.cellSize = {900.0f, kWorldRowHeight - kWorldRowGap};
    grid.spacing = {0.0f, kWorldRowGap};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 1;
    grid.childAlignment = TextAnchor::UpperCenter;
    scroll.content = &content;
    scroll.viewport = &viewport;
    menu.m_scrollListWorlds = &content;
    menu.m_worldNameTemplate = &WorldButtonTemplate();

    const glm::vec2 size{300.0f, 110.0f};
    MakeButton(box, "Btn_Back", "Back", {-340.0f, -330.0f}, size, kQuietColor, Call(menu, [](StartMenu& m) { m.EnableLoad(false); }));
    menu.m_btn_DeleteWorld = &MakeButton(box, "Btn_DeleteWorld", "Delete", {0.0f, -330.0f}, size, kDangerColor,
                                         Call(menu, [](StartMenu& m) { m.AskDeleteSelectedWorld(); }));
    menu.m_btn_LoadWorld = &MakeButton(box, "Btn_LoadWorld", "Play", {340.0f, -330.0f}, size, kButtonColor,
                                       Call(menu, [](StartMenu& m) { m.LoadSelectedWorld(); }));
    const glm::vec2 small{210.0f, 80.0f};
    // The same height as the title set by Window, so Import and Export stand to its left and
    // right.
    const float top = kPanelSize.y * 0.5f - 70.0f;
    MakeButton(box, "Btn_ImportWorld", "Import", {-420.0f, top}, small, kQuietColor,
               Call(menu, [](StartMenu& m) { m.AskImportWorld(); }));
    menu.m_btn_ExportWorld = &MakeButton(box, "Btn_ExportWorld", "Export", {420.0f, top}, small, kQuietColor,
                                         Call(menu, [](StartMenu& m) { m.ExportSelectedWorld(); }));
}

void BuildOptionsPanel(RectTransform& canvas, StartMenu& menu) {
    RectTransform& box = Window(canvas, "OptionsPanel", "Settings", Call(menu, [](StartMenu& m) { m.EnableOptions(false); }));
    menu.m_optionsPanel = &box.parentRect()->gameObject();

    // Nine rows between the title and the buttons.
    auto row = [](int index) { return 268.0f - 66.0f * static_cast<float>(index); };
    // Rows are 66 apart and their controls 62 high, which leaves 4 between them. Row 0 is at 268
    // and row 8 at 268 - 528 = -260, ending at -291; the buttons below begin at -310, so a tenth
    // row would run into them.
    menu.m_btn_Sound = &MakeSwitch(box, "Btn_Sound", "Sound", row(0), menu);
    menu.m_btn_Notifications = &MakeSwitch(box, "Btn_Notifications", "Reminders", row(1), menu);
    menu.m_btn_DayNight = &MakeSwitch(box, "Btn_DayNight", "Day and night", row(2), menu);

    LabelAt(box, "Look speed", {-250.0f, row(3)}, {420.0f, 62.0f}, 42);
    RectTransform& track = Tile("Slider_Sensitivity", box, kCentre, {160.0f, row(3)}, {320.0f, 24.0f}, kQuietColor);
    RectTransform& fill = Cover("Fill", track);
    // Fill and handle ignore the pointer, so that a press on either reaches the track, where the
    // Slider component sits.
    Fill(fill, kButtonColor).raycastTarget = false;
    RectTransform& handle = RectTransform::Create("Handle", &track);
    handle.sizeDelta = {36.0f, 60.0f};
    Fill(handle, kFieldColor).raycastTarget = false;
    Slider& slider = track.gameObject().AddComponent<Slider>();
    // The middle of the range, shown while nothing is stored, is the HUD's own default of 1.
    slider.minValue = 0.2f;
    // The two ends must stay equally far from 1: (0.2 + 1.8) / 2 = 1. Moving one end alone would
    // make the middle position stand for another speed.
    slider.maxValue = 1.8f;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    Text& value = LabelAt(box, "", {400.0f, row(3)}, {120.0f, 70.0f}, 42, TextAnchor::MiddleRight);
    // Added after the range and the rectangles are set, so that setup does not reach StartMenu.
    // The number's label is passed along for OnSensitivityChange to update, through a Ref that is
    // tested first.
    slider.onValueChanged.AddListener(
        [call = Call(menu, [text = Ref<Text>(&value)](StartMenu& m) {
             if (text) m.OnSensitivityChange(*text);
         })](float) { call(); });
    menu.m_sliderSensitivity = &slider;

    // Shared by the four dropdowns of this panel. The switches do not use it; their clicks go to
    // ChangeBtnValue.
    const Action changed = Call(menu, [](StartMenu& m) { m.OptionsChanged(); });
    LabelAt(box, "View distance", {-250.0f, row(4)}, {420.0f, 62.0f}, 42);
    menu.m_dropDownQuality = &MakeDropdown(box, "Dropdown_Quality", {210.0f, row(4)}, {"Near", "Medium", "Far"}, changed);
    // Set silently because `changed` is already attached: a normal change would call
    // OptionsChanged while the controls further down are not built yet. Index 1 is "Medium".
    menu.m_dropDownQuality->SetValueWithoutNotify(1);  // the HUD's view distance while nothing is stored
    LabelAt(box, "Frame rate", {-250.0f, row(5)}, {420.0f, 62.0f}, 42);
    menu.m_dropDownFPS = &MakeDropdown(box, "Dropdown_FPS", {210.0f, row(5)}, {"30 fps", "60 fps"}, changed);
    menu.m_btn_Fullscreen = &MakeSwitch(box, "Btn_Fullscreen", "Fullscreen", row(6), menu);
    LabelAt(box, "Interface size", {-250.0f, row(7)}, {420.0f, 62.0f}, 42);
    menu.m_dropDownUiScale = &MakeDropdown(box, "Dropdown_UiScale", {210.0f, row(7)}, {"75%", "100%", "125%", "150%", "200%"}, changed);
    // Index 1 is "100%", again set without running OptionsChanged. Inserting a smaller size at the
    // front of the list would need a new index here.
    menu.m_dropDownUiScale->SetValueWithoutNotify(1);
    LabelAt(box, "Language", {-250.0f, row(8)}, {420.0f, 62.0f}, 42);
    menu.m_dropDownLanguage = &MakeDropdown(box, "Dropdown_Language", {210.0f, row(8)}, {"System", "English", "Deutsch", "Español"}, changed);

    MakeButton(box, "Btn_Back", "Back", {-340.0f, -360.0f}, {300.0f, 100.0f}, kQuietColor, Call(menu, [](StartMenu& m) { m.EnableOptions(false); }));
    MakeButton(box, "Btn_Keys", "Keys", {0.0f, -360.0f}, {300.0f, 100.0f}, kQuietColor, Call(menu, [](StartMenu& m) { m.EnableKeys(true); }));
    menu.m_btnApply = &MakeButton(box, "Btn_Apply", "Apply", {340.0f, -360.0f}, {300.0f, 100.0f}, kButtonColor,
                                  Call(menu, [](StartMenu& m) { m.SaveOptions(); }));
}

// One row per action: its name and a button showing its key, which waits for a new one when pressed.
void BuildKeysPanel(RectTransform& canvas, StartMenu& menu) {
    RectTransform& box = Window(canvas, "KeysPanel", "Keys", Call(menu, [](StartMenu& m) { m.EnableKeys(false); }));
    menu.m_keysPanel = &box.parentRect()->gameObject();
    // Emptied first because the list's size also serves as the row counter below; leftover entries
    // would push the rows down and keep old pointers.
    menu.m_keyButtons.clear();
    // Buttons are stored in the order of KeyBindings::All(), so a button's index is also the index
    // of its binding.
    for (const ActionBinding& binding : KeyBindings::All()) {
        // The first row is at 275, the second at 213 and the ninth at -221. A tenth would be at
        // -283, on top of the hint at -275.
        const float y = 275.0f - 62.0f * static_cast<float>(menu.m_keyButtons.size());
        LabelAt(box, binding.label, {-250.0f, y}, {420.0f, 58.0f}, 38);
        // Made with an empty caption, as the key's name is not known to this function. The action
        // is captured by value, so the handler does not depend on the loop's `binding`.
        Button& button = MakeButton(box, std::string("Btn_Key_") + binding.key, "", {210.0f, y}, {420.0f, 56.0f}, kFieldColor,
                                    Call(menu, [action = binding.action](StartMenu& m) { m.StartRebinding(action); }));
        // Relies on the button's caption being a child called "Text" that has a Text component;
        // renaming it in the button helper would break this lookup.
        Text& caption = *button.transform().Find("Text")->gameObject().GetComponent<Text>();
        caption.color = kDark;
        caption.fontSize = 38;  // as large as the action's name beside it
        menu.m_keyButtons.push_back(&button);
    }
    // Empty until there is something to tell the player, such as while a new key is awaited.
    menu.m_keysHint = &LabelAt(box, "", {0.0f, -275.0f}, {1000.0f, 58.0f}, 34, TextAnchor::MiddleCenter);
    MakeButton(box, "Btn_Back", "Back", {-200.0f, -360.0f}, {320.0f, 100.0f}, kQuietColor, Call(menu, [](StartMenu& m) { m.EnableKeys(false); }));
    MakeButton(box, "Btn_DefaultKeys", "Defaults", {200.0f, -360.0f}, {320.0f, 100.0f}, kQuietColor,
               Call(menu, [](StartMenu& m) { m.RestoreDefaultKeys(); }));
}

void BuildOverlays(RectTransform& canvas, StartMenu& menu) {
    // The back action is an empty lambda rather than an empty function: it can be called and does
    // nothing, so the back key does not dismiss the panel. No Back button is added either.
    RectTransform& update = Window(canvas, "ForceUpdate", "Update needed", [] {});  // an old version stops here
    LabelAt(update, "A new version of Quarrydale is out.\nPlease update to keep playing.", {0.0f, 40.0f}, {900.0f, 300.0f}, 44,
            TextAnchor::MiddleCenter);
    MakeButton(update, "Btn_Update", "Update", {0.0f, -300.0f}, {360.0f, 110.0f}, kButtonColor, Call(menu, [](StartMenu& m) { m.OpenStoreLink(); }));
    menu.m_forceUpdate = &update.parentRect()->gameObject();

    // Opaque, unlike the dialogs' shades, so the menu does not show through while a world loads.
    RectTransform& loading = Layer("Loading", canvas, {0.08f, 0.1f, 0.14f, 1.0f});
    Label(loading, "Text", "Loading...", 64);
    menu.m_loading = &loading.gameObject();
}

}  // namespace

StartMenu& StartMenuScene::Build() {
    // The shade that keeps the buttons readable lies on the backdrop's picture: drawn over the
    // screen, it would cost a software renderer a pass over every pixel each frame.
    MenuBackdrop::Build(kScreenShade);
    GameObject& root = GameObject::Create(CanvasName);
    // Inactive while it is put together, so the controller does not go live with half of its
    // fields unset. The matching SetActive(true) must stay after the last panel.
    root.SetActive(false);
    RectTransform& canvasRect = AddCanvas(root);
    root.AddComponent<AudioSource>().playOnAwake = false;
    SoundController& sound = root.AddComponent<SoundController>();
    // A sound that fails to load is skipped, so `clips` may be shorter than this list and a clip's
    // position in it is not fixed.
    for (const char* clip : {"click", "coin"})
        if (auto loaded = GeneratedAssets::LoadSound(clip)) sound.clips.push_back(loaded);
    StartMenu& menu = root.AddComponent<StartMenu>();

    menu.img_Screen = &Fill(Cover("Img_Screen", canvasRect), kClear);
    Text& title = LabelAt(canvasRect, "Quarrydale", {0.0f, 360.0f}, {1400.0f, 200.0f}, 150, TextAnchor::MiddleCenter);
    title.color = {1.0f, 0.93f, 0.7f, 1.0f};
    Text& version =
        Label(Place("Version", canvasRect, kBottomRight, {-150.0f, 150.0f}, {240.0f, 60.0f}), "Text", "", 32);
    version.alignment = TextAnchor::MiddleRight;
    menu.m_versionText = &version;

    BuildMainMenu(canvasRect, menu);
    BuildCreatePanel(canvasRect, menu);
    BuildLoadPanel(canvasRect, menu);
    BuildOptionsPanel(canvasRect, menu);
    BuildKeysPanel(canvasRect, menu);
    // m_menuPanel is set by BuildMainMenu, so this line cannot move above that call.
    Transform& menuPanel = menu.m_menuPanel->transform();
    // The rewards part gets the gift and spin buttons' own objects, which have to exist under
    // these exact names.
    RewardsBuilder::BuildMenu(canvasRect, menuPanel.Find("Btn_FreeGift")->gameObject(), menuPanel.Find("Btn_SpinWOF")->gameObject());
    // A link that holds a function enables its button and an empty one greys it out. This is
    // decided once per Build, so features should set their links before the menu is built.
    for (const FeatureButton& feature : kFeatureButtons)
        menuPanel.Find(feature.name)->gameObject().GetComponent<Button>()->SetInteractable(static_cast<bool>(feature.link));
    // Added after the panels above, so the update notice and the loading screen come later among
    // the canvas's children than the panels they have to cover.
    BuildOverlays(canvasRect, menu);
    // From here on the controller runs with its controls in place.
    root.SetActive(true);
    return menu;
}

}  // namespace Cubrix
