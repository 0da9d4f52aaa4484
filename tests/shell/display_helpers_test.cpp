// The small display components: the text outline, the frame-rate label and the trigger that shows
// and hides chunk meshes.
#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Kinematic.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/Text.h"
#include "shell/FrameRateDisplay.h"
#include "state/Global.h"
#include "shell/ObjectEnabler.h"
#include "shell/TextOutline.h"

namespace Cubrix {
namespace {

// The offsets go clockwise and repeat every eight: 8 is up again and 13 equals 5. Negative indices
// follow C++'s remainder, which keeps the sign: -1 and -7 match no direction and give zero, while
// -8 leaves 0 and so is up.
TEST(TextOutline, EightOffsetsGoRoundTheCompassFromUp) {
    struct Case {
        int index;
        glm::vec3 offset;
    };
    const Case cases[] = {
        {0, {0, 1, 0}},   {1, {1, 1, 0}},   {2, {1, 0, 0}},  {3, {1, -1, 0}}, {4, {0, -1, 0}},
        {5, {-1, -1, 0}}, {6, {-1, 0, 0}},  {7, {-1, 1, 0}}, {8, {0, 1, 0}},  {13, {-1, -1, 0}},
        {-1, {0, 0, 0}},  {-7, {0, 0, 0}},  {-8, {0, 1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOutline::GetOffset(c.index), c.offset) << c.index;
}

TEST(TextOutline, CopiesTheTextBehindItAtPixelOffsetsOnScreen) {
    HeadlessRunner runner;
    GameObject& eye = GameObject::Create("Camera");
    // The pixel offsets are checked through this camera, and the tag makes it the main one.
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();

    GameObject& sign = GameObject::Create("Sign");
    // Kept inactive while the label and the outline are set up. The copies are made as soon as the
    // sign is activated, without a frame, and must find the final text, font and pixel size.
    sign.SetActive(false);
    sign.transform().SetPosition({0.5f, 0.2f, 6.0f});
    TextLabel3D& text = sign.AddComponent<TextLabel3D>();
    text.text = "Home";
    text.color = {1.0f, 1.0f, 1.0f, 0.5f};
    text.fontSize = 40;
    text.characterSize = 0.5f;
    text.alignment = TextAlignment::Left;
    TextOutline& outline = sign.AddComponent<TextOutline>();
    outline.pixelSize = 2.0f;
    sign.SetActive(true);

    ASSERT_EQ(sign.transform().childCount(), TextOutline::CopyCount);
    // 0.5 * 0.5 = 0.25, so the outline of a half faded text is fainter than the text itself.
    EXPECT_FLOAT_EQ(outline.outlineColor.a, 0.25f) << "the text's alpha squared";
    const glm::vec3 centre = camera.WorldToScreenPoint(sign.transform().position());
    for (int i = 0; i < TextOutline::CopyCount; ++i) {
        Transform& child = *sign.transform().GetChild(i);
        EXPECT_EQ(child.gameObject().name(), "outline");
        const TextLabel3D& copy = *child.gameObject().GetComponent<TextLabel3D>();
        EXPECT_EQ(copy.text, "Home");
        EXPECT_EQ(copy.fontSize, 40);
        EXPECT_EQ(copy.characterSize, 0.5f);
        EXPECT_EQ(copy.alignment, TextAlignment::Left);
        EXPECT_EQ(copy.color, outline.outlineColor);
        // Measured on the screen and not in the world, because the width is given in pixels
        // whatever the distance. Copy 1, up and right, must lie at (2, 2) pixels.
        const glm::vec3 moved = camera.WorldToScreenPoint(child.position()) - centre;
        const glm::vec3 expected = TextOutline::GetOffset(i) * 2.0f;
        EXPECT_NEAR(moved.x, expected.x, 1e-2f) << i;
        EXPECT_NEAR(moved.y, expected.y, 1e-2f) << i;
        EXPECT_NEAR(moved.z, 0.0f, 1e-3f) << i << ": same depth";
    }
    // The label was added before its copies existed, yet it has to stand last in the list, or the
    // copies would cover it.
    EXPECT_EQ(TextLabel3D::all().back(), &text) << "drawn after its copies, on top";
}

TEST(FrameRateDisplay, SettlesOnTheSteadyRateAndRegistersItself) {
    HeadlessRunner runner;
    GameObject& label = GameObject::Create("FPS");
    Text& text = label.AddComponent<Text>();
    FrameRateDisplay& display = label.AddComponent<FrameRateDisplay>();
    display.text_FPS = &text;
    // Registered as soon as the component is added, before any frame has run.
    EXPECT_EQ(Global::fpsDisplay.get(), &display);

    // 120 frames of 0.02 s are 2.4 seconds at 50 frames a second, enough for the measured rate to
    // settle.
    runner.RunFrames(120, 0.02f);
    EXPECT_NEAR(display.GetFPS(), 50.0f, 0.5f);
    EXPECT_EQ(text.text, "50 fps");
    // Four seconds at 20 frames a second; the label must have left the old 50 behind by then.
    runner.RunFrames(80, 0.05f);
    EXPECT_EQ(text.text, "20 fps") << "follows a slower rate within a few seconds";

    Destroy(&label);
    runner.Step();
    // The global reference must be empty once the destroyed label is gone, so that nobody reads a
    // dead display.
    EXPECT_FALSE(Global::fpsDisplay);
}

TEST(FrameRateDisplay, RoundsHalvesAwayFromZero) {
    // 49.5 has an exact float value, so this is a true half and not a rounding accident.
    EXPECT_EQ(FrameRateDisplay::FormatLabel(49.5f), "50 fps");
    EXPECT_EQ(FrameRateDisplay::FormatLabel(49.49f), "49 fps");
    EXPECT_EQ(FrameRateDisplay::FormatLabel(0.4f), "0 fps");
}

TEST(ObjectEnabler, ShowsChunkMeshesInsideAndHidesThemWhenTheyLeave) {
    HeadlessRunner runner;
    GameObject& volume = GameObject::Create("ChunkRenderer");
    volume.AddComponent<Kinematic>();
    BoxCollider& trigger = volume.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.SetSize({4, 4, 4});
    volume.AddComponent<ObjectEnabler>();
    // The box is 4 wide and spans x from -22 to -18 here, clear of both objects near the origin.
    volume.transform().SetPosition({-20, 0, 0});

    auto place = [](const char* tag, glm::vec3 at) -> MeshRenderer& {
        GameObject& object = GameObject::Create(tag);
        object.SetTag(tag);
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>();
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        // The renderers start hidden, so one found enabled later was enabled by the trigger.
        renderer.SetEnabled(false);
        return renderer;
    };
    MeshRenderer& chunk = place("Chunk", {0, 0, 0});
    MeshRenderer& creature = place("Untagged", {0, 0, 1});
    runner.Step(0.02f);
    EXPECT_FALSE(chunk.enabled());

    // The box now reaches 2 in each direction and holds the chunk and the creature at z = 1 alike,
    // so only the tag can tell them apart.
    volume.transform().SetPosition({0, 0, 0});
    runner.Step(0.02f);
    EXPECT_TRUE(chunk.enabled());
    EXPECT_FALSE(creature.enabled()) << "only chunks are shown";

    volume.transform().SetPosition({20, 0, 0});
    runner.Step(0.02f);
    EXPECT_FALSE(chunk.enabled());
}

}  // namespace
}  // namespace Cubrix
