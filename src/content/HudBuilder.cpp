/*
 * Builds the HUD canvas in code and wires its controls to one UIController. Presses travel from a
 * button through a wrapped callback to a controller method; in the other direction, the
 * controller's public fields receive the parts it has to change, such as panels, the fly button
 * and the banner's input field. Layers are created from back to front: water tint, main panel,
 * banner editor, loading screen. The canvas stays inactive until these fields are filled, so a new
 * part has to be linked before the final activation.
 */
#include "content/HudBuilder.h"

#include <functional>

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/HoldButton.h"
#include "shell/LoadingBar.h"
#include "shell/NativeScreenshotSharing.h"
#include "shell/UIController.h"

namespace Cubrix {

namespace {

using namespace UiKit;

// Buttons are dense enough that their labels read over snow and sand as well as over the night sky.
constexpr glm::vec4 kMoveColor{0.1f, 0.12f, 0.15f, 0.72f};
constexpr glm::vec4 kActionColor{0.1f, 0.32f, 0.72f, 0.88f};
constexpr glm::vec4 kRemoveColor{0.68f, 0.16f, 0.12f, 0.88f};
constexpr glm::vec4 kRewardColor{0.95f, 0.7f, 0.15f, 0.9f};
constexpr glm::vec4 kMenuColor{0.1f, 0.11f, 0.14f, 0.85f};
constexpr glm::vec4 kLightLabel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kDarkLabel{0.1f, 0.08f, 0.05f, 1.0f};
// Light blue; the HUD's off tint turns it into a light grey.
constexpr glm::vec4 kFlyIconColor{0.7f, 0.92f, 1.0f, 1.0f};
// Caption height over button height: words, and the single signs (+, -, arrows) drawn large.
constexpr float kWordCaption = 0.32f;
constexpr float kSignCaption = 0.62f;

// Dark text on light buttons, light text on dark ones; judged with the button over a white world.
glm::vec4 LabelColorOn(glm::vec4 button) {
    // Blends the button over white by its alpha, then weighs the channels by how bright they look.
    // The reward colour becomes about (0.96, 0.73, 0.24) with brightness 0.74, so it gets dark
    // text; the move colour comes to about 0.37 and gets light text.
    const glm::vec3 seen = glm::vec3(button) * button.a + glm::vec3(1.0f - button.a);
    const float brightness = glm::dot(seen, glm::vec3(0.2126f, 0.7152f, 0.0722f));
    return brightness > 0.6f ? kDarkLabel : kLightLabel;
}

// A caption of exactly one char counts as a sign: "+" on a 170-unit button is about 105 units
// high, while "Jump" on the same size is about 54. The size is in bytes, so a single non-ASCII
// symbol would be treated as a word.
ButtonLook Look(const std::string& caption, glm::vec4 color) {
    return {color, caption.size() == 1 ? kSignCaption : kWordCaption, LabelColorOn(color)};
}

Button& ClickControl(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color, std::function<void()> onClick) {
    return ClickButton(parent, name, caption, anchor, position, size, Look(caption, color), std::move(onClick));
}

// Unlike ClickControl, the callback takes a bool, so the controller learns of both the press and
// the release and can keep acting in between.
void HoldControl(RectTransform& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, glm::vec4 color, std::function<void(bool)> onHold) {
    RectTransform& face = ButtonFace(parent, name, caption, anchor, position, size, Look(caption, color));
    face.gameObject().AddComponent<HoldButton>().onHold.AddListener(std::move(onHold));
}

// Holds a control of the HUD while it lives; a control outliving its scene does nothing.
std::function<void(bool)> Hold(UIController& hud, void (UIController::*operation)(bool)) {
    // The reference is looked up at the time of the press instead of capturing the bare controller
    // pointer, which would dangle once the HUD is destroyed.
    return [ref = Ref<UIController>(&hud), operation](bool held) {
        if (UIController* controller = ref.get()) (controller->*operation)(held);
    };
}

void BuildMovement(RectTransform& panel, UIController& hud) {
    // The arrows meet at their corners: a thumb on a corner presses one of them, never two.
    const glm::vec2 size{150.0f, 150.0f};
    // The four centres lie 150 units from (260, 260), the same as the button size. Up covers x 185
    // to 335 and y 335 to 485, Left covers x 35 to 185 and y 185 to 335, so they share just the
    // point (185, 335). Changing the size or the offsets alone opens gaps or makes them overlap.
    HoldControl(panel, "Btn_Up", "^", kBottomLeft, {260, 410}, size, kMoveColor, Hold(hud, &UIController::MoveArrowUp));
    HoldControl(panel, "Btn_Down", "v", kBottomLeft, {260, 110}, size, kMoveColor, Hold(hud, &UIController::MoveArrowDown));
    HoldControl(panel, "Btn_Left", "<", kBottomLeft, {110, 260}, size, kMoveColor, Hold(hud, &UIController::MoveArrowLeft));
    HoldControl(panel, "Btn_Right", ">", kBottomLeft, {410, 260}, size, kMoveColor, Hold(hud, &UIController::MoveArrowRight));
}

void BuildActions(RectTransform& panel, UIController& hud) {
    const glm::vec2 size{170.0f, 170.0f};
    // Offsets run left and up from the bottom-right corner to the button centres. Jump ends at y =
    // 225 and the remove button starts at 255, which leaves 30 units between two controls that are
    // held down.
    HoldControl(panel, "Btn_Jump", "Jump", kBottomRight, {-140, 140}, size, kMoveColor, Hold(hud, &UIController::OnJump));
    HoldControl(panel, "Btn_AddBlock", "+", kBottomRight, {-340, 230}, size, kActionColor, Hold(hud, &UIController::AddBlock));
    HoldControl(panel, "Btn_RemoveBlock", "-", kBottomRight, {-140, 340}, size, kRemoveColor, Hold(hud, &UIController::RemoveBlock));
    HoldControl(panel, "Btn_Attack", "Hit", kBottomRight, {-340, 430}, {130, 130}, kMoveColor, Hold(hud, &UIController::AttackEnemy));
    // This one acts once per click instead of following a hold, and the controller keeps a pointer
    // to it.
    hud.btn_Toggle = &ClickControl(panel, "Btn_Toggle", "Use", kBottomRight, {-140, 540}, {150, 150}, kActionColor,
                                   Call(hud, &UIController::OnClickToggle));
}

void BuildMenuButtons(RectTransform& panel, UIController& hud) {
    const glm::vec2 size{150.0f, 110.0f};
    // Centres start at x = 110 and step by 170, so 150-unit buttons stand 20 apart, the last one
    // at 620.
    ButtonRow(panel, kTopLeft, {110, -80}, {170, 0}, size, {kRewardColor, kWordCaption, LabelColorOn(kRewardColor)},
              {{"Btn_Shop", "Shop", Call(hud, &UIController::OnClickShopMenu)},
               {"Btn_FreeGift", "Gift", Call(hud, &UIController::OnClickFreeGift)},
               {"Btn_DailyGifts", "Daily", Call(hud, &UIController::OnClickDailyGifts)},
               {"Btn_SpinWOF", "Spin", Call(hud, &UIController::OnClickSpinWOF)}});
    // This row runs leftwards from -280; the place at -110, one step nearer the corner, is left
    // for the fly button below.
    ButtonRow(panel, kTopRight, {-280, -80}, {-170, 0}, size, {kMenuColor, kWordCaption, LabelColorOn(kMenuColor)},
              {{"Btn_Screenshot", "Photo", Call(hud, &UIController::TakeScreenShot)},
               {"Btn_MainMenu", "Menu", Call(hud, &UIController::OnClickMainMenu)}});

    // Made outside the row because the controller needs its pointer. The caption is empty since
    // the label added next has its own name and colour.
    Button& fly = ClickControl(panel, "Btn_Flying", "", kTopRight, {-110, -80}, size, kMenuColor,
                               Call(hud, &UIController::OnClickFlyingBtn));
    Label(*fly.gameObject().GetComponent<RectTransform>(), "Icon_Fly", "Fly", 38, kFlyIconColor);
    hud.m_btnFlying = &fly;

    // Sits just under the fly button: that button's lower edge is at -80 - 55 = -135 and the badge
    // starts at -165 + 22 = -143.
    RectTransform& flyOn = Place("FlyModeON", panel, kTopRight, {-110, -165}, {150, 44});
    constexpr glm::vec4 flyOnColor{0.3f, 0.8f, 1.0f, 0.92f};
    Fill(flyOn, flyOnColor);
    Label(flyOn, "Text", "FLYING", 30, LabelColorOn(flyOnColor));
    hud.m_flyModeON = &flyOn.gameObject();
}

// White bars over a dark outline, so the cross shows on snow and sand as well as on stone.
void BuildCrosshair(RectTransform& panel) {
    constexpr glm::vec4 outline{0.0f, 0.0f, 0.0f, 0.75f};
    constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 0.95f};
    constexpr float border = 3.0f;
    const glm::vec2 bars[2] = {{36, 4}, {4, 36}};
    // Both outlines go in before either white bar. With one loop drawing outline and bar together,
    // the second outline would cover the middle of the first white bar. A 36 by 4 bar gets a 42 by
    // 10 outline.
    for (const glm::vec2 size : bars) {
        Fill(Place("CrosshairOutline", panel, kCentre, {0, 0}, size + 2.0f * border), outline).raycastTarget = false;
    }
    for (const glm::vec2 size : bars) {
        Fill(Place("Crosshair", panel, kCentre, {0, 0}, size), white).raycastTarget = false;
    }
}

void BuildBannerEditor(RectTransform& canvas, UIController& hud) {
    RectTransform& panel = Panel("BannerPanel", canvas, {0.0f, 0.0f, 0.0f, 0.5f});
    // Going back runs the same handler as the OK button, so both ways of leaving the editor go
    // through EnterBannerText.
    panel.gameObject().AddComponent<ModalPanel>().onBack = Call(hud, &UIController::EnterBannerText);
    RectTransform& box = Place("InputField_Banner", panel, kCentre, {0, 60}, {700, 420});
    Fill(box, {0.95f, 0.93f, 0.85f, 1.0f});
    InputField& field = box.gameObject().AddComponent<InputField>();
    field.lineType = InputField::LineType::MultiLineNewline;
    Text& text = Label(box, "Text", "", 44, {0.1f, 0.1f, 0.1f, 1.0f});
    text.alignment = TextAnchor::UpperLeft;
    field.textComponent = &text;
    field.placeholder = &Label(box, "Placeholder", "Banner text...", 44, {0.4f, 0.4f, 0.4f, 0.8f});
    hud.inputField_Banner = &field;
    ClickControl(panel, "Btn_EnterBanner", "OK", kCentre, {0, -240}, {260, 110}, kActionColor,
                 Call(hud, &UIController::EnterBannerText));
    // Hidden once it is complete; the controller keeps the handle it needs to show the panel
    // again.
    panel.gameObject().SetActive(false);
    hud.bannerPanel = &panel.gameObject();
}

// The caption with its percentage over a bar that fills from the left.
void BuildLoadingScreen(RectTransform& canvas, UIController& hud) {
    RectTransform& screen = Layer("LoadingScreen", canvas, {0.08f, 0.1f, 0.14f, 1.0f});
    Text& label = Label(Place("Caption", screen, kCentre, {0, 70}, {900, 100}), "Text", "Loading...", 64);
    Image& fill = ProgressBar(screen, "ProgressBar", kCentre, {0, -40}, {900, 44}, {0.22f, 0.26f, 0.32f, 1.0f},
                              {0.35f, 0.8f, 1.0f, 1.0f});
    // Starts empty, so no progress shows before the loading bar first sets a value.
    fill.fillAmount = 0.0f;

    LoadingBar& bar = screen.gameObject().AddComponent<LoadingBar>();
    bar.m_fill = &fill;
    bar.m_label = &label;
    hud.loadingScreen = &screen.gameObject();
}

}  // namespace

UIController& HudBuilder::Build() {
    GameObject& root = GameObject::Create(CanvasName);
    // Adding the controller to an inactive object keeps it from starting work while its panel and
    // button fields are still null.
    root.SetActive(false);
    RectTransform& canvasRect = AddCanvas(root);
    UIController& hud = root.AddComponent<UIController>();
    root.AddComponent<NativeScreenshotSharing>();

    RectTransform& water = Layer("WaterEffect", canvasRect, {0.1f, 0.3f, 0.7f, 0.35f});
    // The tint covers the whole screen, so it must not take part in raycasts, or it could catch
    // touches meant for what lies beneath.
    water.gameObject().GetComponent<Image>()->raycastTarget = false;
    hud.waterEffect = &water.gameObject();

    // The crosshair, movement, action and menu controls share this parent, so hiding it hides them
    // together, while the banner editor and loading screen are its siblings and can show without
    // it.
    RectTransform& mainPanel = Cover("MainPanel", canvasRect);
    BuildCrosshair(mainPanel);
    BuildMovement(mainPanel, hud);
    BuildActions(mainPanel, hud);
    BuildMenuButtons(mainPanel, hud);
    hud.mainPanel = &mainPanel.gameObject();

    BuildBannerEditor(canvasRect, hud);
    // Added last so that its opaque background covers the other layers; unlike the banner editor,
    // it is left active here.
    BuildLoadingScreen(canvasRect, hud);
    root.SetActive(true);
    return hud;
}

}  // namespace Cubrix
