// The draw list both renderers share: culling, ordering, statistics, frame meshes; and the camera.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestMeshes.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/Texture.h"

namespace Cubrix {
namespace {

// Gives each test a headless runner, one tagged camera at the origin looking along +z, and helpers
// that add a square and render a frame. The counts asserted in the tests rely on the scene holding
// nothing else that draws.
class RenderQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        m_camera = &eye.AddComponent<Camera>();
    }

    // The extra submeshes repeat the triangles of the first, and one material is given whatever
    // the number of submeshes. A test that wants more draws has to add materials itself.
    MeshRenderer& Add(glm::vec3 position, ShaderKind kind = ShaderKind::Opaque, int submeshes = 1) {
        GameObject& object = GameObject::Create("Object");
        object.transform().SetPosition(position);
        auto mesh = test::Square();
        for (int s = 1; s < submeshes; ++s) mesh->SetTriangles(mesh->GetTriangles(0), s);
        object.AddComponent<MeshFilter>().mesh = mesh;
        auto& renderer = object.AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>();
        material->kind = kind;
        renderer.materials.push_back(material);
        return renderer;
    }

    // Each call steps the whole scene by a frame, so further figures of the same frame are read
    // from the renderer's stats and not by calling this again.
    const RenderStats& Render() {
        m_runner.Step();
        return m_runner.renderer().stats();
    }

    HeadlessRunner m_runner;
    Camera* m_camera = nullptr;
};

TEST_F(RenderQueueTest, CullsRenderersOutsideTheViewUnlessCullingIsOff) {
    Add({0, 0, 5});
    Add({0, 0, -5});   // behind
    Add({0, 0, 600});  // past the far plane
    Add({40, 0, 5});   // far to the side
    EXPECT_EQ(Render().visibleRenderers, 1);
    EXPECT_EQ(m_runner.renderer().stats().culledRenderers, 3);
    EXPECT_EQ(m_runner.renderer().stats().drawCalls, 1);
    EXPECT_EQ(m_runner.renderer().stats().triangles, 2u);

    // With culling off the three rejected objects are submitted too, giving four draws.
    m_runner.renderer().frustumCulling = false;
    EXPECT_EQ(Render().drawCalls, 4);
}

TEST_F(RenderQueueTest, CullingFollowsTheObjectAndItsScale) {
    MeshRenderer& wide = Add({20, 0, 10});
    EXPECT_EQ(Render().visibleRenderers, 0);
    // Only the scale changes, not the position or the mesh, so bounds remembered from the previous
    // frame would leave the object culled.
    wide.transform().SetLocalScale({40, 1, 1});  // now reaches into the view
    EXPECT_EQ(Render().visibleRenderers, 1);
}

TEST_F(RenderQueueTest, CullingFollowsAMovedParentAndAReplacedFilter) {
    MeshRenderer& child = Add({0, 0, 0});
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({0, 0, -20});
    // Passing false keeps the child's local position, so it moves to the parent's place behind the
    // camera instead of staying where it was.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(Render().visibleRenderers, 0);
    parent.transform().SetPosition({0, 0, 5});
    EXPECT_EQ(Render().visibleRenderers, 1);

    // A filter on its way out no longer counts; the one added after it does.
    Destroy(child.GetComponent<MeshFilter>());
    // Two submeshes with two materials give two draws, which tells the new filter from the old
    // one, whose single submesh would give one.
    auto wide = test::Square();
    wide->SetTriangles(wide->GetTriangles(0), 1);
    child.gameObject().AddComponent<MeshFilter>().mesh = wide;
    child.materials.push_back(child.materials.front());
    EXPECT_EQ(Render().drawCalls, 2);
    // The frame rendered in between has finished the removal of the first filter, so this finds
    // the second. With no filter left there is no mesh to draw.
    Destroy(child.GetComponent<MeshFilter>());
    EXPECT_EQ(Render().drawCalls, 0);
}

TEST_F(RenderQueueTest, DrawsOnlyEnabledRenderersAndSubmeshesWithMaterials) {
    // A submesh is drawn only if a material stands at its index, so three submeshes give one draw
    // with one material and two with two.
    MeshRenderer& two = Add({0, 0, 5}, ShaderKind::Opaque, 3);  // 3 submeshes, 1 material
    EXPECT_EQ(Render().drawCalls, 1);
    two.materials.push_back(two.materials.front());
    EXPECT_EQ(Render().drawCalls, 2);
    two.SetEnabled(false);
    EXPECT_EQ(Render().drawCalls, 0);
    // Enabled again first, so that the zero draws below can come only from the inactive object.
    two.SetEnabled(true);
    two.gameObject().SetActive(false);
    EXPECT_EQ(Render().drawCalls, 0);
}

// Compares the renderer's culling of static objects with a plain test of each object's own bounds,
// over many random places. The fixed seed makes a failure repeatable.
TEST_F(RenderQueueTest, StaticRenderersAreDrawnExactlyWhenTheirOwnBoundsAreInView) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> spread(-300.0f, 300.0f), size(0.2f, 20.0f);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        MeshRenderer& renderer = Add({spread(random), spread(random) * 0.2f, spread(random)});
        renderer.transform().SetLocalScale(glm::vec3(size(random)));
        renderer.isStatic = true;
        // The renderer was already enabled when isStatic was set; switching it off and on files it
        // again, this time as static.
        renderer.SetEnabled(false);
        renderer.SetEnabled(true);
        renderers.push_back(&renderer);
    }
    auto expectEachAlone = [&](const char* stage) {
        // Twelve looks 30 degrees apart cover the full circle, with a pitch of up to 30 degrees
        // either way and a position up to 150 units from the centre on each horizontal axis.
        for (int look = 0; look < 12; ++look) {
            m_camera->transform().SetPosition({spread(random) * 0.5f, 10.0f, spread(random) * 0.5f});
            m_camera->transform().SetEulerAngles({spread(random) * 0.1f, look * 30.0f, 0.0f});
            // Has to be taken after the camera has moved and before the frame is rendered, so that
            // both sides judge the same view.
            const Frustum frustum = Frustum::FromMatrix(m_camera->viewProjectionMatrix());
            int inView = 0, drawn = 0;
            for (MeshRenderer* renderer : renderers) {
                if (!renderer->enabled()) continue;
                const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->mesh;
                // Counts the enabled renderers, whether in view or not. Visible and culled
                // together must equal it, so a disabled renderer may appear in neither figure.
                ++drawn;
                const Bounds world = RenderQueue::TransformBounds(mesh.bounds(), renderer->transform().localToWorldMatrix());
                if (frustum.Intersects(world)) ++inView;
            }
            const RenderStats& stats = Render();
            EXPECT_EQ(stats.visibleRenderers, inView) << stage << ", look " << look;
            EXPECT_EQ(stats.visibleRenderers + stats.culledRenderers, drawn) << stage << ", look " << look;
        }
    };
    expectEachAlone("as enabled");

    // Meshes grown and moved by their owner, who says so; some renderers switched off.
    for (size_t i = 0; i < renderers.size(); i += 3) {
        // Works on a mesh of its own for each renderer, so changing one does not alter the others.
        Mesh& mesh = *renderers[i]->GetComponent<MeshFilter>()->mesh;
        for (glm::vec3& vertex : mesh.vertices) vertex = vertex * 8.0f + glm::vec3(spread(random), 0.0f, spread(random));
        // Vertices are edited directly, so the mesh's bounds are stale until recalculated. This
        // has to come before BoundsChanged, which would otherwise file the renderer by the old
        // bounds.
        mesh.RecalculateBounds();
        renderers[i]->BoundsChanged();
    }
    // Switches off indices 1, 6, 11 and so on, 60 of the 300. Some, such as 6, also had their mesh
    // changed, so the two kinds of change are tested together.
    for (size_t i = 1; i < renderers.size(); i += 5) renderers[i]->SetEnabled(false);
    expectEachAlone("after changes");
}

// The static grid keeps the mesh a renderer was filed with; a new mesh, announced by its owner, is
// the one drawn from then on.
TEST_F(RenderQueueTest, AStaticRendererDrawsTheMeshItsOwnerFiledLast) {
    MeshRenderer& renderer = Add({0, 0, 5});
    renderer.isStatic = true;
    renderer.SetEnabled(false);
    renderer.SetEnabled(true);
    MeshFilter& filter = *renderer.GetComponent<MeshFilter>();
    Render();
    ASSERT_EQ(m_runner.renderer().lastQueue().opaque().size(), 1u);
    EXPECT_EQ(*m_runner.renderer().lastQueue().opaque()[0].mesh, filter.mesh);

    // The new square looks just like the old one, so the check below compares mesh pointers.
    // BoundsChanged is what makes the renderer take up the new mesh.
    filter.mesh = test::Square();
    renderer.BoundsChanged();
    Render();
    ASSERT_EQ(m_runner.renderer().lastQueue().opaque().size(), 1u);
    EXPECT_EQ(*m_runner.renderer().lastQueue().opaque()[0].mesh, filter.mesh);
}

TEST_F(RenderQueueTest, OpaqueFirstThenTransparentBackToFront) {
    // Added at 3, 9 and 6 so that the order of creation cannot pass for the sorted one. Unlit is
    // queued with the transparent objects, while AlphaCutout goes to the opaque list even though
    // it is the farthest.
    Add({0, 0, 3}, ShaderKind::Transparent);
    Add({0, 0, 9}, ShaderKind::Transparent);
    Add({0, 0, 6}, ShaderKind::Unlit);
    Add({0, 0, 20}, ShaderKind::AlphaCutout);
    Render();
    const RenderQueue& queue = m_runner.renderer().lastQueue();
    ASSERT_EQ(queue.opaque().size(), 1u);
    ASSERT_EQ(queue.transparent().size(), 3u);
    EXPECT_FLOAT_EQ(queue.transparent()[0].distance, 9.0f);
    EXPECT_FLOAT_EQ(queue.transparent()[1].distance, 6.0f);
    EXPECT_FLOAT_EQ(queue.transparent()[2].distance, 3.0f);
}

TEST_F(RenderQueueTest, NothingIsDrawnWithoutACameraButTheOverlay) {
    m_camera->SetEnabled(false);
    Add({0, 0, 5});
    // The triangle waits in pending until a frame is rendered; the frame then moves it to
    // lastFrame. The single draw counted below is this one, since the square has no camera to be
    // seen by.
    Draw2D::AddTriangles({{{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{1, 0}, {0, 0}, {1, 1, 1, 1}}, {{0, 1}, {0, 0}, {1, 1, 1, 1}}},
                         {0, 1, 2});
    EXPECT_EQ(Render().drawCalls, 1);
    EXPECT_EQ(Draw2D::lastFrame().size(), 1u);
    EXPECT_TRUE(Draw2D::pending().empty());
}

TEST_F(RenderQueueTest, ParticlesAndTextBecomeFrameMeshes) {
    GameObject& effect = GameObject::Create("Effect");
    effect.transform().SetPosition({0, 0, 5});
    ParticleBurst& burst = effect.AddComponent<ParticleBurst>();
    burst.count = 7;
    burst.seed = 3;
    GameObject& sign = GameObject::Create("Sign");
    sign.transform().SetPosition({0, 0, 5});
    TextLabel3D& label = sign.AddComponent<TextLabel3D>();
    label.text = "Hi";
    label.outlineWidth = 1.0f;

    Render();
    const auto& transparent = m_runner.renderer().lastQueue().transparent();
    // Both objects are at the same distance, and the checks expect the burst, created first, to
    // come first. A quad has six indices, so the label's 2 glyphs, each drawn once plus 8 outline
    // copies, make 18 quads.
    ASSERT_EQ(transparent.size(), 2u);
    EXPECT_EQ((*transparent[0].mesh)->GetTriangles(0).size() / 6, 7u);  // one quad per particle
    EXPECT_EQ((*transparent[1].mesh)->GetTriangles(0).size() / 6, 2u * 9u);  // two glyphs, eight outline copies each
}

TEST_F(RenderQueueTest, HeadlessCaptureIsTheBackgroundAtScreenSize) {
    // No frame has been rendered yet, so there is nothing to capture.
    EXPECT_FALSE(ScreenCapture::CaptureToRGBA());
    m_camera->backgroundColor = {1, 0, 0, 1};
    Render();
    auto frame = ScreenCapture::CaptureToRGBA();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, Screen::width());
    EXPECT_EQ(frame->height, Screen::height());
    EXPECT_EQ(frame->rgba[0], 255);
    EXPECT_EQ(frame->rgba[1], 0);
}

TEST_F(RenderQueueTest, MainCameraPrefersTheTaggedOne) {
    GameObject& other = GameObject::Create("Other");
    Camera& first = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), m_camera);
    m_camera->gameObject().SetTag("Untagged");
    // With no tag left to go by, the camera made in SetUp wins as the earlier of the two.
    EXPECT_EQ(Camera::main(), m_camera);  // the first camera when none is tagged
    // A disabled camera is passed over, which leaves the one added in this test.
    m_camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(RenderQueueTest, ScreenPointsAndDirectionsRoundTrip) {
    // Set before any conversion, since pixel positions depend on the screen size: (100, 50) is the
    // centre of 200 by 100.
    Screen::SetSize(200, 100);
    m_camera->transform().SetPosition({1, 2, 3});
    m_camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x
    glm::vec3 centre = m_camera->ScreenToWorldDirection({100, 50});
    EXPECT_NEAR(centre.x, 1.0f, 1e-5f);
    // Screen y grows upward, so (200, 100) is the upper right corner and its direction points
    // above the horizon.
    glm::vec3 topRight = m_camera->ScreenToWorldDirection({200, 100});
    EXPECT_GT(topRight.y, 0.0f);
    EXPECT_LT(topRight.z, 0.0f);  // screen right is world -z when facing +x

    // An off-centre point with a depth of 8 is used so that a swapped axis or a lost depth would
    // show after the trip to world space and back.
    glm::vec3 world = m_camera->ScreenToWorldPoint({30, 70, 8});
    glm::vec3 screen = m_camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 30.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 70.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 8.0f, 1e-4f);
}

}  // namespace
}  // namespace Cubrix
