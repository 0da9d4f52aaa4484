#include "content/CheckpointPanelBuilder.h"

#include <functional>
#include <string>

#include "content/GeneratedAssets.h"
#include "environment/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CheckpointButton.h"
#include "player/SavePointController.h"
#include "shell/UIController.h"

namespace Cubrix {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec4 kBoxColor{0.16f, 0.18f, 0.24f, 1.0f};
constexpr glm::vec4 kOkColor{0.2f, 0.6f, 0.3f, 1.0f};
constexpr glm::vec4 kCancelColor{0.6f, 0.25f, 0.22f, 1.0f};

// What a slot shows in each state, by Condition value.
struct Look {
    const char* caption;
    glm::vec4 color;
};
constexpr Look kLooks[] = {{"Locked", {0.3f, 0.3f, 0.33f, 1.0f}},
                           {"Buy", {0.95f, 0.7f, 0.15f, 1.0f}},
                           {"Place it", {0.25f, 0.5f, 0.85f, 1.0f}},
                           {"Go", {0.2f, 0.65f, 0.35f, 1.0f}}};

RectTransform& Place(const std::string& name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& Label(RectTransform& parent, const std::string& name, const std::string& text, int fontSize) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.Stretch();
    Text& label = rect.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

Button& ClickButton(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, glm::vec4 color, std::function<void()> onClick) {
    RectTransform& rect = Place(name, parent, anchor, position, size);
    rect.gameObject().AddComponent<Image>().color = color;
    Label(rect, "Text", caption, static_cast<int>(size.y * 0.36f));
    Button& button = rect.gameObject().AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

std::function<void()> Call(SavePointController& controller, void (SavePointController::*operation)()) {
    return [ref = Ref<SavePointController>(&controller), operation] {
        if (SavePointController* live = ref.get()) (live->*operation)();
    };
}

std::function<void()> Hide(GameObject& object) {
    return [ref = Ref<GameObject>(&object)] {
        if (ref) ref->SetActive(false);
    };
}

RectTransform& Box(RectTransform& parent, const std::string& name, const std::string& message, glm::vec2 size) {
    RectTransform& shade = RectTransform::Create(name, &parent);
    shade.Stretch();
    shade.gameObject().AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    shade.gameObject().AddComponent<ModalPanel>();
    RectTransform& box = Place("Box", shade, kCentre, {0, 0}, size);
    box.gameObject().AddComponent<Image>().color = kBoxColor;
    Label(Place("Message", shade, kCentre, {0, size.y * 0.5f - 90.0f}, {size.x - 40.0f, 120.0f}), "Text", message, 42);
    shade.gameObject().SetActive(false);
    return shade;
}

void BuildSlots(RectTransform& panel, SavePointController& controller) {
    constexpr float width = 230.0f;
    for (int slot = 0; slot < CheckpointPanelBuilder::SlotCount; ++slot) {
        const float x = (static_cast<float>(slot) - (CheckpointPanelBuilder::SlotCount - 1) * 0.5f) * (width + 20.0f);
        RectTransform& cell = Place("Btn_CheckPoint_" + std::to_string(slot + 1), panel, kCentre, {x, 0}, {width, 260});
        cell.gameObject().AddComponent<Image>().color = {0.22f, 0.24f, 0.3f, 1.0f};
        Button& button = cell.gameObject().AddComponent<Button>();
        CheckpointButton& slotButton = cell.gameObject().AddComponent<CheckpointButton>();
        slotButton.m_btnType = &button;
        button.onClick.AddListener([ref = Ref<CheckpointButton>(&slotButton)] {
            if (ref) ref->OnClickCheckPoint();
        });
        Label(Place("Number", cell, kTop, {0, -45}, {width, 70}), "Text", "#" + std::to_string(slot + 1), 44);
        for (const Look& look : kLooks) {
            RectTransform& info = Place(std::string("State_") + look.caption, cell, kCentre, {0, -40}, {width - 30.0f, 90});
            Image& band = info.gameObject().AddComponent<Image>();
            band.color = look.color;
            band.raycastTarget = false;
            Label(info, "Text", look.caption, 36);
            slotButton.m_conditionInfos.emplace_back(&info.gameObject());
        }
        Text& price = Label(Place("Text_Price", cell, {0.5f, 0.0f}, {0, 30}, {width, 50}), "Text", "", 32);
        price.color = {0.95f, 0.75f, 0.2f, 1.0f};
        slotButton.m_textPrice = &price;
        controller.m_btnCheckPoints.emplace_back(&slotButton);
    }
}

void BuildBoxes(RectTransform& panel, SavePointController& controller) {
    RectTransform& buy = Box(panel, "MsgBoxBuy", "Buy this checkpoint?", {640, 420});
    Text& price = Label(Place("Text_BuyPrice", buy, kCentre, {0, 0}, {400, 90}), "Text", "", 56);
    price.color = {0.95f, 0.75f, 0.2f, 1.0f};
    controller.m_textBuyPrice = &price;
    ClickButton(buy, "Btn_Buy", "Buy", kCentre, {-130, -130}, {220, 100}, kOkColor, Call(controller, &SavePointController::OnClickBuy));
    ClickButton(buy, "Btn_Cancel", "Later", kCentre, {130, -130}, {220, 100}, kCancelColor, Hide(buy.gameObject()));
    controller.m_msgBoxBuy = &buy.gameObject();

    RectTransform& load = Box(panel, "MsgBoxLoad", "Go to this checkpoint?", {640, 360});
    ClickButton(load, "Btn_Load", "Go", kCentre, {-130, -90}, {220, 100}, kOkColor, Call(controller, &SavePointController::OnClickLoad));
    ClickButton(load, "Btn_Cancel", "Stay", kCentre, {130, -90}, {220, 100}, kCancelColor, Hide(load.gameObject()));
    controller.m_msgBoxLoad = &load.gameObject();

    RectTransform& first = Box(panel, "FirstScreen",
                               "Buy a checkpoint, then place its block where you want to come back to.", {900, 420});
    ClickButton(first, "Btn_Done", "OK", kCentre, {0, -120}, {240, 100}, kOkColor,
                Call(controller, &SavePointController::OnClickFirstScreenDone));
    controller.m_firstScreen = &first.gameObject();
}

void GiveHudSounds(UIController& hud) {
    if (hud.m_soundController) return;
    hud.gameObject().AddComponent<AudioSource>();
    SoundController& sound = hud.gameObject().AddComponent<SoundController>();
    sound.playOnCreate = false;
    for (const char* name : {"click", "coin"})
        if (auto clip = GeneratedAssets::LoadSound(name)) sound.clips.push_back(clip);
    hud.m_soundController = &sound;
}

}  // namespace

SavePointController& CheckpointPanelBuilder::Build(UIController& hud) {
    GiveHudSounds(hud);
    RectTransform& canvas = *hud.GetComponent<RectTransform>();
    // The controller stays awake while its panel is closed.
    RectTransform& holder = RectTransform::Create("CheckPoints", &canvas);
    holder.Stretch();
    SavePointController& controller = holder.gameObject().AddComponent<SavePointController>();
    RectTransform& panel = RectTransform::Create(PanelName, &holder);
    panel.Stretch();
    panel.gameObject().AddComponent<Image>().color = {0.1f, 0.12f, 0.16f, 0.92f};
    panel.gameObject().AddComponent<ModalPanel>().onBack = [ref = Ref<SavePointController>(&controller)] {
        if (ref) ref->ShowCheckPointsPanel(false);
    };
    Label(Place("Title", panel, kTop, {0, -80}, {700, 100}), "Text", "Checkpoints", 64);
    BuildSlots(panel, controller);
    ClickButton(panel, "Btn_Close", "X", {1.0f, 1.0f}, {-90, -80}, {110, 110}, kCancelColor,
                [ref = Ref<SavePointController>(&controller)] {
                    if (ref) ref->ShowCheckPointsPanel(false);
                });
    BuildBoxes(panel, controller);
    controller.m_panelCheckPoints = &panel.gameObject();

    RectTransform* mainPanel = hud.mainPanel ? hud.mainPanel->GetComponent<RectTransform>() : &canvas;
    Button& open = ClickButton(*mainPanel, "Btn_Checkpoints", "Points", kTopLeft, {280, -210}, {150, 110}, {0.3f, 0.55f, 0.8f, 0.9f},
                               [ref = Ref<SavePointController>(&controller)] {
                                   if (ref) ref->ShowCheckPointsPanel(true);
                               });
    RectTransform& hint = Place("Hint", *open.gameObject().GetComponent<RectTransform>(), {1.0f, 1.0f}, {-8, -8}, {36, 36});
    hint.gameObject().AddComponent<Image>().color = {0.9f, 0.2f, 0.15f, 1.0f};
    Label(hint, "Text", "!", 28);
    controller.m_btnCheckPointHint = &hint.gameObject();
    panel.gameObject().SetActive(false);
    return controller;
}

}  // namespace Cubrix
