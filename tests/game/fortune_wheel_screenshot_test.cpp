// The start menu's fortune wheel drawn with OpenGL ES under SDL's offscreen driver: a closed disc of
// wedges, every pixel round it in the colour of the wedge it lies in, standing still and in mid-turn.
// The frames are kept as fortune_wheel.png and fortune_wheel_turning.png for a look by eye.
#include <cmath>

#include <gtest/gtest.h>

#include "OffscreenMenu.h"
#include "OffscreenWindow.h"
#include "platform/core/Transform.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DailyQuests.h"
#include "rewards/FortuneWheelManager.h"
#include "shell/StartMenu.h"

namespace Cubrix {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSteps = 720;

// Rows run bottom to top, as screen positions do.
glm::vec3 PixelAt(const Texture& picture, glm::vec2 at) {
    const size_t x = static_cast<size_t>(std::lround(at.x)), y = static_cast<size_t>(std::lround(at.y));
    const uint8_t* p = &picture.rgba[(y * static_cast<size_t>(picture.width) + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

bool Near(glm::vec3 actual, glm::vec4 expected) {
    return glm::all(glm::lessThan(glm::abs(actual - glm::vec3(expected)), glm::vec3(8.0f / 255.0f)));
}

// Counts the samples on a circle of the disc that miss the colour of their wedge, with the disc
// turned by `discDegrees`; samples close to a line between wedges are left out.
int SamplesOffTheirWedge(const Texture& frame, const RectTransform& disc, float discDegrees, float share) {
    const auto corners = disc.placement().ScreenCorners();
    const glm::vec2 centre = (corners[0] + corners[2]) / 2.0f;
    const float radius = glm::length(corners[2] - corners[1]) / 2.0f * share;
    const float wedge = 360.0f / FortuneWheelManager::kSectors;
    int off = 0;
    for (int step = 0; step < kSteps; ++step) {
        const float screenDegrees = 360.0f * static_cast<float>(step) / kSteps;
        const float onDisc = std::fmod(screenDegrees - discDegrees + 720.0f, 360.0f);
        const float fromBorder = std::fmod(onDisc + wedge / 2.0f, wedge);
        if (std::sin(glm::radians(std::fmin(fromBorder, wedge - fromBorder))) * radius < 6.0f) continue;
        const glm::vec2 at = centre + radius * glm::vec2(-std::sin(glm::radians(screenDegrees)), std::cos(glm::radians(screenDegrees)));
        // The wedge colours, as the wheel pays them: sector i's middle lies at its angle on the disc.
        const int sector = static_cast<int>(std::floor((onDisc + wedge / 2.0f) / wedge) + FortuneWheelManager::kSectors - 1) %
                           FortuneWheelManager::kSectors;
        off += !Near(PixelAt(frame, at), FortuneWheelManager::SectorColour(sector));
    }
    return off;
}

TEST(FortuneWheelScreenshot, TheDiscIsClosedStillAndTurning) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    Testing::OffscreenMenu game(*window);
    ASSERT_EQ(Screen::width(), kWidth);
    StartMenu& menu = *StartMenu::m_instance;
    menu.m_menuPanel->transform().Find("Btn_SpinWOF")->gameObject().GetComponent<Button>()->onClick.Invoke();
    FortuneWheelManager& wheel = *DailyQuests::m_instance->m_wheelOfFortune;
    ASSERT_TRUE(wheel.m_panelWOF->activeInHierarchy());
    const RectTransform& disc = *wheel.Circle->GetComponent<RectTransform>();

    game.RunFrames(1);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("fortune_wheel.png"));
    const auto still = ScreenCapture::CaptureToRGBA();
    for (float share : {0.3f, 0.6f}) EXPECT_EQ(SamplesOffTheirWedge(*still, disc, wheel.discAngle(), share), 0) << share;

    wheel.m_btnSpin->GetComponent<Button>()->onClick.Invoke();
    // On until the disc stands between two wedges, wherever this spin's prize takes it.
    auto betweenWedges = [&] {
        const float offset = std::fabs(std::fmod(wheel.discAngle(), 30.0f));
        return offset > 3.0f && offset < 27.0f;
    };
    for (int frame = 0; frame < 40 || (!betweenWedges() && frame < 400); ++frame) game.RunFrames(1);
    ASSERT_TRUE(wheel.m_isStarted);
    ASSERT_TRUE(betweenWedges()) << "a turn between two wedges";
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("fortune_wheel_turning.png"));
    const auto turning = ScreenCapture::CaptureToRGBA();
    for (float share : {0.3f, 0.6f}) EXPECT_EQ(SamplesOffTheirWedge(*turning, disc, wheel.discAngle(), share), 0) << share;
}

}  // namespace
}  // namespace Cubrix
