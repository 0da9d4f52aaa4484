/*
 * Queues triangles through the static Draw2D calls, checks how they are grouped into batches, then
 * steps a headless runner to see the pending list become the last frame's.
 */
#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Texture.h"

namespace Cubrix {
namespace {

const std::vector<Vertex2D> kTriangle = {
    {{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{10, 0}, {1, 0}, {1, 1, 1, 1}}, {{0, 10}, {0, 1}, {1, 1, 1, 1}}};

TEST(Draw2D, MergesNeighbouringCallsThatShareTextureAndClip) {
    HeadlessRunner runner;
    auto icon = Texture::FromRGBA(1, 1, {255, 255, 255, 255});
    Draw2D::AddTriangles(kTriangle, {0, 1, 2});
    Draw2D::AddTriangles(kTriangle, {0, 1, 2});                        // joins: indices are shifted
    Draw2D::AddTriangles(kTriangle, {0, 1, 2}, icon);                  // new texture
    Draw2D::AddTriangles(kTriangle, {0, 1, 2}, icon, {0, 0, 5, 5});    // new clip
    Draw2D::AddTriangles(kTriangle, {0, 1, 2}, nullptr);               // back to white: no merge with the first
    Draw2D::AddTriangles(kTriangle, {0, 1, 7});                        // a bad index is dropped
    const auto& batches = Draw2D::pending();
    // Batch 0 holds the first two calls, 1 the icon, 2 the clipped icon and 3 the last two calls.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // Three indices from the fifth call plus 0 and 1 from the sixth; 7 is past its three vertices.
    EXPECT_EQ(batches[3].indices.size(), 5u);

    runner.Step();
    EXPECT_TRUE(Draw2D::pending().empty());
    EXPECT_EQ(Draw2D::lastFrame().size(), 4u);
    // Nothing was queued since the last step, so an empty list takes the old one's place.
    runner.Step();
    EXPECT_TRUE(Draw2D::lastFrame().empty());
}

}  // namespace
}  // namespace Cubrix
