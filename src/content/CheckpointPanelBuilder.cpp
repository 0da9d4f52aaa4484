/*
 * Builds the checkpoint screen in code and hands its parts to a SavePointController. Build first
 * makes sure the HUD has a sound controller, then creates the controller on a holder object and
 * fills the panel beneath it with slots, a close button and message boxes. While doing so it
 * stores the objects the controller later needs in its fields. Button presses go to the
 * controller, apart from the two cancel buttons, which just hide their own box. The panel is
 * switched off at the end, so the screen starts closed.
 */
#include "content/CheckpointPanelBuilder.h"

#include <functional>
#include <string>

#include "content/GeneratedAssets.h"
#include "content/UiKit.h"
#include "environment/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CheckpointButton.h"
#include "player/SavePointController.h"
#include "shell/UIController.h"

namespace Cubrix {

namespace {

using namespace UiKit;

constexpr glm::vec4 kPriceColor{0.95f, 0.75f, 0.2f, 1.0f};

// What a slot shows in each state, by Condition value.
struct Look {
    const char* caption;
    glm::vec4 color;
};
// BuildSlots appends one object per entry to m_conditionInfos in this order, so moving an entry
// changes which caption a condition number selects.
constexpr Look kLooks[] = {{"Locked", {0.3f, 0.3f, 0.33f, 1.0f}},
                           {"Buy", {0.95f, 0.7f, 0.15f, 1.0f}},
                           {"Place it", {0.25f, 0.5f, 0.85f, 1.0f}},
                           {"Go", {0.2f, 0.65f, 0.35f, 1.0f}}};

// A message box with its line of text near the top; its text and controls sit on its layer.
RectTransform& Box(RectTransform& parent, const std::string& name, const std::string& message, glm::vec2 size) {
    // The text sits 90 units below the top edge, measured from the centre: a box 420 high puts it
    // at y = 120. The returned layer, not the inner box, is what gets shown and hidden, so the
    // text and the buttons placed on it go with it.
    RectTransform& shade = AddMessageBox(parent, name, {0.0f, 0.0f, 0.0f, 0.55f}, size, kMessageBoxColor).layer;
    Label(Place("Message", shade, kCentre, {0, size.y * 0.5f - 90.0f}, {size.x - 40.0f, 120.0f}), "Text", message, 42);
    return shade;
}

void BuildSlots(RectTransform& panel, SavePointController& controller) {
    constexpr float width = 230.0f;
    for (int slot = 0; slot < CheckpointPanelBuilder::SlotCount; ++slot) {
        // Centres the row on x = 0 with a step of 250 (230 wide plus a gap of 20). A SlotCount of
        // 3 would give -250, 0 and 250.
        const float x = (static_cast<float>(slot) - (CheckpointPanelBuilder::SlotCount - 1) * 0.5f) * (width + 20.0f);
        RectTransform& cell = Place("Btn_CheckPoint_" + std::to_string(slot + 1), panel, kCentre, {x, 0}, {width, 260});
        Fill(cell, {0.22f, 0.24f, 0.3f, 1.0f});
        Button& button = cell.gameObject().AddComponent<Button>();
        CheckpointButton& slotButton = cell.gameObject().AddComponent<CheckpointButton>();
        slotButton.m_btnType = &button;
        // The lambda holds a Ref and tests it on each click, so a click does nothing once the Ref
        // is empty. A captured plain reference could not be tested that way.
        button.onClick.AddListener([ref = Ref<CheckpointButton>(&slotButton)] {
            if (ref) ref->OnClickCheckPoint();
        });
        Label(Place("Number", cell, kTop, {0, -45}, {width, 70}), "Text", "#" + std::to_string(slot + 1), 44);
        // The state plates share one spot in the cell and would cover each other if shown
        // together. The slot gets them through m_conditionInfos to choose from.
        for (const Look& look : kLooks) {
            RectTransform& info = Place(std::string("State_") + look.caption, cell, kCentre, {0, -40}, {width - 30.0f, 90});
            // With raycastTarget off the plate does not take the pointer, so the click reaches the
            // button on the cell behind it.
            Fill(info, look.color).raycastTarget = false;
            Label(info, "Text", look.caption, 36);
            slotButton.m_conditionInfos.emplace_back(&info.gameObject());
        }
        // The price text starts empty and is reached later through m_textPrice.
        slotButton.m_textPrice =
            &Label(Place("Text_Price", cell, kBottom, {0, 30}, {width, 50}), "Text", "", 32, kPriceColor);
        // Slots are appended from left to right, so index 0 is the button labelled "#1".
        controller.m_btnCheckPoints.emplace_back(&slotButton);
    }
}

// The confirm buttons call the controller, which must then deal with the box itself, since nothing
// here hides it on that path. The stored pointers are the layers returned by Box, so the
// controller shows or hides a box as a whole.
void BuildBoxes(RectTransform& panel, SavePointController& controller) {
    RectTransform& buy = Box(panel, "MsgBoxBuy", "Buy this checkpoint?", {640, 420});
    controller.m_textBuyPrice =
        &Label(Place("Text_BuyPrice", buy, kCentre, {0, 0}, {400, 90}), "Text", "", 56, kPriceColor);
    ClickButton(buy, "Btn_Buy", "Buy", kCentre, {-130, -130}, {220, 100}, kGoOnColor,
                Call(controller, &SavePointController::OnClickBuy));
    ClickButton(buy, "Btn_Cancel", "Later", kCentre, {130, -130}, {220, 100}, kGoBackColor, Hide(buy.gameObject()));
    controller.m_msgBoxBuy = &buy.gameObject();

    RectTransform& load = Box(panel, "MsgBoxLoad", "Go to this checkpoint?", {640, 360});
    ClickButton(load, "Btn_Load", "Go", kCentre, {-130, -90}, {220, 100}, kGoOnColor,
                Call(controller, &SavePointController::OnClickLoad));
    ClickButton(load, "Btn_Cancel", "Stay", kCentre, {130, -90}, {220, 100}, kGoBackColor, Hide(load.gameObject()));
    controller.m_msgBoxLoad = &load.gameObject();

    RectTransform& first = Box(panel, "FirstScreen",
                               "Buy a checkpoint, then place its block where you want to come back to.", {900, 420});
    ClickButton(first, "Btn_Done", "OK", kCentre, {0, -120}, {240, 100}, kGoOnColor,
                Call(controller, &SavePointController::OnClickFirstScreenDone));
    controller.m_firstScreen = &first.gameObject();
}

void GiveHudSounds(UIController& hud) {
    // A HUD that already has a sound controller is left untouched, which also keeps a second Build
    // from adding another one.
    if (hud.m_soundController) return;
    hud.gameObject().AddComponent<AudioSource>();
    SoundController& sound = hud.gameObject().AddComponent<SoundController>();
    sound.playOnCreate = false;
    // The clips are added in the order click, coin. A sound that fails to load is left out without
    // a gap, so the positions of later clips then move down by one.
    for (const char* name : {"click", "coin"})
        if (auto clip = GeneratedAssets::LoadSound(name)) sound.clips.push_back(clip);
    hud.m_soundController = &sound;
}

}  // namespace

// The HUD object must carry a RectTransform, because it is dereferenced without a check. The
// returned controller belongs to the holder object created here.
SavePointController& CheckpointPanelBuilder::Build(UIController& hud) {
    GiveHudSounds(hud);
    RectTransform& canvas = *hud.GetComponent<RectTransform>();
    // The controller stays awake while its panel is closed.
    RectTransform& holder = Cover("CheckPoints", canvas);
    SavePointController& controller = holder.gameObject().AddComponent<SavePointController>();
    RectTransform& panel = Panel(PanelName, holder, {0.1f, 0.12f, 0.16f, 0.92f});
    // Below the advertising banner at the top centre.
    Label(Place("Title", panel, kTop, {0, -180}, {700, 100}), "Text", "Checkpoints", 64);
    BuildSlots(panel, controller);
    ClickButton(panel, "Btn_Close", "X", kTopRight, {-90, -80}, {110, 110}, kGoBackColor,
                Call(controller, [](SavePointController& live) { live.ShowCheckPointsPanel(false); }));
    BuildBoxes(panel, controller);
    // Takes the same action as the X button, so both ways of closing go through
    // ShowCheckPointsPanel(false).
    Dialog(panel, Call(controller, [](SavePointController& live) { live.ShowCheckPointsPanel(false); }));
    controller.m_panelCheckPoints = &panel.gameObject();

    // The button that opens the screen sits outside the checkpoint panel, since it has to be
    // visible while that is closed. Without a main panel it goes straight on the canvas.
    RectTransform* mainPanel = hud.mainPanel ? hud.mainPanel->GetComponent<RectTransform>() : &canvas;
    Button& open = ClickButton(*mainPanel, "Btn_Checkpoints", "Points", kTopLeft, {280, -210}, {150, 110},
                               glm::vec4{0.3f, 0.55f, 0.8f, 0.9f},
                               Call(controller, [](SavePointController& live) { live.ShowCheckPointsPanel(true); }));
    // The badge is a child of the open button, near its top right corner, so it moves and hides
    // with the button. The controller can switch it separately through m_btnCheckPointHint.
    RectTransform& hint =
        Place("Hint", *open.gameObject().GetComponent<RectTransform>(), kTopRight, {-8, -8}, {36, 36});
    Fill(hint, {0.9f, 0.2f, 0.15f, 1.0f});
    Label(hint, "Text", "!", 28);
    controller.m_btnCheckPointHint = &hint.gameObject();
    // Comes last, when the slots, boxes and links are in place. The holder stays active, and the
    // "Points" button asks the controller to show the panel again.
    panel.gameObject().SetActive(false);
    return controller;
}

}  // namespace Cubrix
