// What the interface draws: a see-through cover (a click blocker over a screen) is left out of the
// drawing, which would cost a software renderer every pixel it covers, yet still catches the pointer.
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {
namespace {

TEST_F(UiTestScene, ASeeThroughCoverIsNotDrawnButStillCatchesThePointer) {
    ImageWidget("Button", {{100, 100}, {200, 80}}).color = {0.2f, 0.5f, 0.3f, 1.0f};
    Image& cover = ImageWidget("Cover", {{0, 0}, {1920, 1080}});
    cover.color = glm::vec4(0.0f);

    const std::vector<UIDrawCommand> commands = UIRenderer::BuildDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].mesh.vertices[0].color, glm::vec4(0.2f, 0.5f, 0.3f, 1.0f));
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll({150, 150});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "Cover");

    cover.color.a = 0.01f;
    EXPECT_EQ(UIRenderer::BuildDrawCommands().size(), 2u) << "a faint cover is drawn";
}

}  // namespace
}  // namespace Cubrix
