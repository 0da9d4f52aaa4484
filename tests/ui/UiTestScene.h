#pragma once
// A headless runtime with one canvas at the reference resolution, and widget builders.

#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Cubrix {

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        GameObject& object = GameObject::Create("Canvas");
        canvasRect = &object.AddComponent<RectTransform>();
        canvas = &object.AddComponent<Canvas>();
    }

    // A widget whose rect is given in screen pixels from the bottom-left corner of the screen.
    RectTransform& Widget(const std::string& name, UIRect screenRect, RectTransform* parent = nullptr) {
        RectTransform& rect = RectTransform::Create(name, parent ? parent : canvasRect);
        const UIRect parentBounds = (parent ? parent : canvasRect)->placement().ScreenBounds();
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition = screenRect.min - parentBounds.min;
        rect.sizeDelta = screenRect.size;
        return rect;
    }
    Image& ImageWidget(const std::string& name, UIRect screenRect, RectTransform* parent = nullptr) {
        return Widget(name, screenRect, parent).gameObject().AddComponent<Image>();
    }

    static PointerSample Finger(int id, glm::vec2 position, PointerPhase phase) { return {id, position, phase}; }

    HeadlessRunner runner;
    EventSystem events;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace Cubrix
