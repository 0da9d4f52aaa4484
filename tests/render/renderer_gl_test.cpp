// Draws real frames with OpenGL ES under SDL's offscreen driver and looks at the pixels.
#include <cstdio>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestMeshes.h"
#include "platform/app/Window.h"
#include "platform/core/Runtime.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Font.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/Texture.h"
#include "OffscreenWindow.h"

namespace Cubrix {
namespace {

constexpr int kSize = 64;

// Rows follow one another without padding, four bytes to a pixel: in a picture 64 wide, pixel (1,
// 1) starts at byte (64 + 1) * 4 = 260. x and y must lie inside the picture.
glm::ivec4 PixelAt(const Texture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue and drops alpha, since both sides are cut to three parts. The slack
// of 3 in 255 takes up rounding, such as 76.5 drawn as 76 or 77.
MATCHER_P(NearColor, expected, "") {
    glm::ivec3 diff = glm::abs(glm::ivec3(arg) - glm::ivec3(expected));
    return diff.x <= 3 && diff.y <= 3 && diff.z <= 3;
}

// Draws through a real RendererGL hooked into a Runtime. Each test gets its own runtime, renderer
// and camera, made in SetUp, while the window and its GL context are shared. Tests add objects,
// call Frame to run one frame and read the pixels back.
class RendererGLTest : public ::testing::Test {
protected:
    // One window for the whole program: closing it unloads Mesa's driver, whose own start-up
    // allocations would then show up as leaks that no suppression can name.
    static void SetUpTestSuite() {
        if (!s_window) s_window = Testing::OffscreenWindow(kSize, kSize);
    }

    void SetUp() override {
        // A failure here skips the test body but not TearDown, which is why TearDown checks
        // m_renderer for null.
        ASSERT_TRUE(s_window) << "no offscreen GL ES 3.0 context";
        s_window->UpdateScreenSize();
        // These settings are static and keep what the last test left, so each test begins with
        // full white ambient light and no fog. The fog colour and range are not reset; a test that
        // turns fog on sets them itself.
        RenderSettings::ambientLight = glm::vec4(1.0f);
        RenderSettings::fog = false;
        m_runtime = std::make_unique<Runtime>();
        m_renderer = std::make_unique<RendererGL>();
        // The runtime refers to the renderer while the fixture owns it, so the renderer must stay
        // alive until it is removed.
        m_runtime->AddSubsystem(*m_renderer);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 0, -3});
        m_camera = &eye.AddComponent<Camera>();
        m_camera->backgroundColor = {0, 0, 0, 1};
    }

    void TearDown() override {
        // Detach first, then drop the runtime, and the renderer last. Left to the members' own
        // order, the reverse of their declaration, the renderer would go first while the runtime
        // still referred to it.
        if (m_renderer) m_runtime->RemoveSubsystem(*m_renderer);
        m_runtime.reset();
        m_renderer.reset();
    }

    MeshRenderer& AddObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position) {
        GameObject& object = GameObject::Create("Object");
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().mesh = std::move(mesh);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.materials.push_back(std::move(material));
        return renderer;
    }

    static std::shared_ptr<Material> MakeMaterial(ShaderKind kind, glm::vec4 color) {
        auto material = std::make_shared<Material>();
        material->kind = kind;
        material->color = color;
        return material;
    }

    // Each call runs one whole frame of 0.02 seconds before reading the pixels, so changes made
    // between two calls show in the second picture.
    std::shared_ptr<Texture> Frame() {
        m_runtime->RunFrame(0.02f, 0.02f);
        auto frame = ScreenCapture::CaptureToRGBA();
        EXPECT_TRUE(frame);
        return frame;
    }

    static inline Window* s_window = nullptr;
    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<RendererGL> m_renderer;
    Camera* m_camera = nullptr;
};

TEST_F(RendererGLTest, LitCubeInFrontOfClearColour) {
    m_camera->backgroundColor = {0, 0, 1, 1};
    RenderSettings::ambientLight = {0.25f, 0.25f, 0.25f, 1.0f};
    GameObject& sun = GameObject::Create("Sun");
    Light& light = sun.AddComponent<Light>();  // forward +z: straight onto the face the camera sees
    light.intensity = 0.5f;
    AddObject(test::Cube(), MakeMaterial(ShaderKind::Opaque, {0.8f, 0.4f, 0.8f, 1}), {0, 0, 0});

    auto frame = Frame();
    ASSERT_EQ(frame->width, kSize);
    // 0.8 * (0.25 + 0.5) = 0.6, 0.4 * 0.75 = 0.3
    EXPECT_THAT(PixelAt(*frame, kSize / 2, kSize / 2), NearColor(glm::ivec4(153, 77, 153, 255)));
    EXPECT_THAT(PixelAt(*frame, 1, 1), NearColor(glm::ivec4(0, 0, 255, 255)));

    // Light from the side leaves the front face to the ambient light.
    sun.transform().SetEulerAngles({0, 90, 0});
    // The sun now shines along +x, at a right angle to the front normal, so only ambient is left:
    // 0.8 * 0.25 = 0.2 is 51 and 0.4 * 0.25 = 0.1 is about 26.
    frame = Frame();
    EXPECT_THAT(PixelAt(*frame, kSize / 2, kSize / 2), NearColor(glm::ivec4(51, 26, 51, 255)));
}

TEST_F(RendererGLTest, BackFacesAreCulled) {
    auto mesh = test::Square();
    GameObject& turned = AddObject(mesh, MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}), {0, 0, 0}).gameObject();
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));
    // Half a turn shows the camera the back, where the corners run the other way round, so only
    // the black background is seen.
    turned.transform().SetEulerAngles({0, 180, 0});
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(0, 0, 0, 255)));
}

TEST_F(RendererGLTest, AlphaCutoutDropsClearTexels) {
    m_camera->backgroundColor = {1, 0, 0, 1};
    // Left texel see-through, right texel green.
    auto texture = Texture::FromRGBA(2, 1, {0, 255, 0, 0, 0, 255, 0, 255});
    // Without smoothing, each half of the square shows one texel as it is; blending would mix the
    // two alphas near the middle.
    texture->filter = FilterMode::Nearest;
    auto material = MakeMaterial(ShaderKind::AlphaCutout, {1, 1, 1, 1});
    material->texture = texture;
    AddObject(test::Square(1.0f), material, {0, 0, 0});

    auto frame = Frame();
    EXPECT_THAT(PixelAt(*frame, kSize / 2 - 8, kSize / 2), NearColor(glm::ivec4(255, 0, 0, 255)));
    EXPECT_THAT(PixelAt(*frame, kSize / 2 + 8, kSize / 2), NearColor(glm::ivec4(0, 255, 0, 255)));
}

TEST_F(RendererGLTest, TransparentBlendsOverOpaqueWhateverTheOrder) {
    // The glass is added first and nearer; it must still be drawn after the wall behind it.
    AddObject(test::Square(), MakeMaterial(ShaderKind::Transparent, {1, 0, 0, 0.5f}), {0, 0, 0});
    AddObject(test::Square(1.0f), MakeMaterial(ShaderKind::Opaque, {0, 0, 1, 1}), {0, 0, 1});

    auto frame = Frame();
    // Half red over blue leaves 0.5 * 255, about 128, of each. The next pixel lies outside the
    // glass, where the wall is plain blue.
    EXPECT_THAT(PixelAt(*frame, kSize / 2, kSize / 2), NearColor(glm::ivec4(128, 0, 128, 255)));
    EXPECT_THAT(PixelAt(*frame, kSize / 2 + 12, kSize / 2 + 12), NearColor(glm::ivec4(0, 0, 255, 255)));
}

TEST_F(RendererGLTest, FogFadesDistantGeometryToFogColour) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0, 1, 0};
    RenderSettings::fogStart = 1.0f;
    RenderSettings::fogEnd = 2.0f;
    // The square is 3 units from the camera, past fogEnd at 2, so nothing of its white is left.
    AddObject(test::Square(), MakeMaterial(ShaderKind::Opaque, {1, 1, 1, 1}), {0, 0, 0});
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(0, 255, 0, 255)));
}

// The first-person arm stands in front of the camera; a wall closer than the arm must not hide it,
// yet the arm hides its own far parts and see-through overlay parts blend over it.
TEST_F(RendererGLTest, OverlayLayersAreDrawnOverNearerWorldGeometry) {
    constexpr int overlayLayer = 10;
    m_camera->overlayLayers = 1u << overlayLayer;
    // Size on screen goes by half edge over distance from the camera at z = -3: wall 2 / 0.5 = 4,
    // arm 0.5 / 2 = 0.25, the part behind it 1 / 3 = 0.33, glass 0.25 / 1.5 = 0.17. So glass, arm
    // and the part behind show one after another from the middle outward, and the pixels 0, 12 and
    // 16 off centre each hit a different one.
    AddObject(test::Square(2.0f), MakeMaterial(ShaderKind::Opaque, {0, 0, 1, 1}), {0, 0, -2.5f});  // the wall
    MeshRenderer& arm = AddObject(test::Square(0.5f), MakeMaterial(ShaderKind::Opaque, {1, 0, 0, 1}), {0, 0, -1});
    MeshRenderer& behindArm = AddObject(test::Square(1.0f), MakeMaterial(ShaderKind::Opaque, {0, 1, 0, 1}), {0, 0, 0});
    MeshRenderer& glass = AddObject(test::Square(0.25f), MakeMaterial(ShaderKind::Transparent, {1, 1, 1, 0.5f}), {0, 0, -1.5f});
    for (MeshRenderer* part : {&arm, &behindArm, &glass}) part->gameObject().SetLayer(overlayLayer);

    auto frame = Frame();
    // Half white over red is (255, 128, 128). The green part was added after the arm, so it would
    // show here if overlay parts were not depth tested against each other.
    EXPECT_THAT(PixelAt(*frame, kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 128, 128, 255)));  // glass over arm
    EXPECT_THAT(PixelAt(*frame, kSize / 2 + 12, kSize / 2), NearColor(glm::ivec4(255, 0, 0, 255)));  // the arm
    EXPECT_THAT(PixelAt(*frame, kSize / 2 + 16, kSize / 2 + 16), NearColor(glm::ivec4(0, 255, 0, 255)));
    EXPECT_EQ(m_renderer->stats().drawCalls, 4);

    m_camera->overlayLayers = 0;  // an ordinary layer again: the wall hides all of it
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(0, 0, 255, 255)));
}

TEST_F(RendererGLTest, MaterialsOutsideTheFogKeepTheirColourAtAnyDistance) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0, 1, 0};
    RenderSettings::fogStart = 1.0f;
    RenderSettings::fogEnd = 2.0f;
    auto sky = MakeMaterial(ShaderKind::Unlit, {1, 0, 0, 1});
    // The square is again beyond fogEnd, yet stays red because this flag leaves the fog out.
    sky->fog = false;
    AddObject(test::Square(), sky, {0, 0, 0});
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 0, 0, 255)));
}

TEST_F(RendererGLTest, ChangedMeshIsUploadedAgainAndFreedWhenGone) {
    auto mesh = test::Square();
    MeshRenderer& renderer = AddObject(mesh, MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}), {0, 0, 0});
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));

    // One colour for each vertex. The renderer already holds an upload from the first frame, so
    // the edit is announced with MarkChanged.
    mesh->colors.assign(mesh->vertices.size(), glm::vec4(1, 1, 0, 1));
    mesh->MarkChanged();
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 255, 0, 255)));
    EXPECT_EQ(m_renderer->cachedMeshCount(), 1u);

    // The filter and this test both own the mesh. Once both have let go, the next frame drops the
    // cached entry, so the count is read after it.
    renderer.GetComponent<MeshFilter>()->mesh.reset();
    mesh.reset();
    Frame();
    EXPECT_EQ(m_renderer->cachedMeshCount(), 0u);
}

TEST_F(RendererGLTest, MeshesBeyond65536VerticesUseWideIndices) {
    auto mesh = std::make_shared<Mesh>();
    // Fills the first 70000 places with one point, so the square gets vertices 70000 to 70003. Cut
    // to 16 bits, 70000 would become 4464, a filler point, and the triangles would have no area
    // and draw nothing.
    mesh->vertices.assign(70000, glm::vec3(5, 5, 5));
    test::AddSquare(*mesh, 0.5f);
    // Keeps just the last six indices. Both iterators have to point into the same vector, so this
    // counts on GetTriangles returning a reference.
    mesh->SetTriangles(std::vector<uint32_t>(mesh->GetTriangles(0).end() - 6, mesh->GetTriangles(0).end()), 0);
    ASSERT_GT(mesh->GetTriangles(0).front(), 65536u);
    AddObject(mesh, MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}), {0, 0, 0});
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));
}

// A block field like a chunk's: a row of cells, each with a box or with two crossed plant quads
// set in by `inset` (0.45 gives positions no 16-bit step holds), UVs on a 16 by 16 atlas.
std::shared_ptr<Mesh> BlockField(float inset) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<uint32_t> triangles;
    auto quad = [&](const glm::vec3 (&corners)[4], glm::vec2 tile) {
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            mesh->vertices.push_back(corners[i]);
            mesh->uv.push_back(tile / 16.0f + (uvs[i] * 14.0f + 1.0f) / 256.0f);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int cell = 0; cell < 6; ++cell) {
        const glm::vec3 c(static_cast<float>(cell) - 3.0f, static_cast<float>(cell % 2) - 0.5f, static_cast<float>(cell % 3));
        const float a = 0.5f - inset, b = 0.5f;
        const glm::vec2 tile(static_cast<float>(cell), static_cast<float>(cell % 4));
        quad({c + glm::vec3(-b, -b, -a), c + glm::vec3(-b, b, -a), c + glm::vec3(b, b, a), c + glm::vec3(b, -b, a)}, tile);
        quad({c + glm::vec3(b, -b, -a), c + glm::vec3(b, b, -a), c + glm::vec3(-b, b, a), c + glm::vec3(-b, -b, a)}, tile);
        quad({c + glm::vec3(-b, b, -b), c + glm::vec3(-b, b, b), c + glm::vec3(b, b, b), c + glm::vec3(b, b, -b)}, tile);
    }
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Texture> Atlas() {
    std::vector<uint8_t> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
    auto atlas = Texture::FromRGBA(256, 256, std::move(pixels));
    atlas->filter = FilterMode::Nearest;
    return atlas;
}

// Packed, a chunk-like mesh draws the very pixels its float lists drew: with 16-bit positions where
// they fit and with float positions where they do not, lit from an angle so the normals count too.
TEST_F(RendererGLTest, APackedMeshDrawsTheSamePixelsAsItsFloats) {
    struct Case {
        float inset;
        bool fixedPositions;
    };
    for (const Case& c : {Case{0.0f, true}, Case{0.25f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.inset);
        RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
        GameObject& sun = GameObject::Create("Sun");
        sun.AddComponent<Light>().intensity = 0.7f;
        sun.transform().SetEulerAngles({35, 20, 0});
        m_camera->transform().SetPosition({0.3f, 0.6f, -2.2f});
        m_camera->transform().SetEulerAngles({12, 3, 0});
        auto material = MakeMaterial(ShaderKind::AlphaCutout, {1, 1, 1, 1});
        material->texture = Atlas();
        auto mesh = BlockField(c.inset);
        MeshRenderer& renderer = AddObject(mesh, material, {0.2f, -0.4f, 0.7f});
        renderer.gameObject().transform().SetEulerAngles({0, 17, 0});
        const auto floats = Frame();
        int drawn = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) drawn += PixelAt(*floats, x, y) != glm::ivec4(0, 0, 0, 255);
        EXPECT_GT(drawn, kSize * kSize / 16);

        const Bounds bounds = mesh->bounds();
        ASSERT_TRUE(mesh->Pack());
        ASSERT_TRUE(mesh->packed());
        EXPECT_EQ(mesh->packed()->positionBits != PackedMesh::FloatValues, c.fixedPositions);
        EXPECT_NE(mesh->packed()->uvBits, PackedMesh::FloatValues);
        EXPECT_EQ(mesh->vertices.capacity() + mesh->uv.capacity() + mesh->normals.capacity(), 0u) << "the floats are freed";
        EXPECT_EQ(mesh->vertexCount(), 72u);
        EXPECT_EQ(mesh->IndexCount(0), 108u);
        EXPECT_EQ(mesh->bounds().min, bounds.min);
        EXPECT_EQ(mesh->bounds().max, bounds.max);
        const auto packed = Frame();
        ASSERT_TRUE(floats && packed);
        EXPECT_EQ(packed->rgba, floats->rgba);
        Destroy(&renderer.gameObject());
        Destroy(&sun);
        Frame();
    }
}

// A mesh that drops its data once uploaded still draws; after a lost context it is asked for again
// and draws nothing until its owner has built it anew.
TEST_F(RendererGLTest, DroppedMeshDataIsAskedForAgainAfterALostContext) {
    SdlInput input;
    m_runtime->AddSubsystem(input);
    auto mesh = test::Square();
    ASSERT_TRUE(mesh->Pack());
    mesh->dropDataAfterUpload = true;
    MeshFilter& filter = *AddObject(mesh, MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}), {0, 0, 0}).GetComponent<MeshFilter>();
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));
    EXPECT_FALSE(mesh->packed()->holdsData());
    EXPECT_LT(mesh->packed()->bytes(), 64u) << "the data is freed";
    EXPECT_EQ(mesh->vertexCount(), 4u) << "the counts stay";
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));

    int asked = 0;
    Renderer::rebuildDroppedMeshes = [&] { ++asked; };
    ASSERT_TRUE(s_window->RecreateContext());
    const auto lost = Frame();
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(PixelAt(*lost, kSize / 2, kSize / 2), NearColor(glm::ivec4(0, 0, 0, 255)));

    auto rebuilt = test::Square();
    rebuilt->Pack();
    filter.mesh = rebuilt;
    EXPECT_THAT(PixelAt(*Frame(), kSize / 2, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));
    Renderer::rebuildDroppedMeshes = nullptr;
    m_runtime->RemoveSubsystem(input);
}

TEST_F(RendererGLTest, OverlayIsDrawnOverTheSceneAndClipped) {
    AddObject(test::Square(1.0f), MakeMaterial(ShaderKind::Opaque, {0, 0, 1, 1}), {0, 0, 0});
    // Covers the whole 64 by 64 screen, but the clip keeps its left 32 columns: column 16 is white
    // and column 48 shows the blue scene.
    const std::vector<Vertex2D> quad = {{{0, 0}, {0, 0}, {1, 1, 1, 1}},
                                        {{0, 64}, {0, 1}, {1, 1, 1, 1}},
                                        {{64, 64}, {1, 1}, {1, 1, 1, 1}},
                                        {{64, 0}, {1, 0}, {1, 1, 1, 1}}};
    Draw2D::AddTriangles(quad, {0, 1, 2, 0, 2, 3}, nullptr, {0, 0, 32, 64});

    auto frame = Frame();
    EXPECT_THAT(PixelAt(*frame, 16, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));
    EXPECT_THAT(PixelAt(*frame, 48, kSize / 2), NearColor(glm::ivec4(0, 0, 255, 255)));
    EXPECT_TRUE(Draw2D::pending().empty());
}

TEST_F(RendererGLTest, CyrillicBannerTextDrawsPixels) {
    GameObject& board = GameObject::Create("Board");
    TextLabel3D& label = board.AddComponent<TextLabel3D>();
    label.text = "Жж";
    label.characterSize = 0.3f;  // about a unit per line

    auto frame = Frame();
    label.text = "??";  // what a font without these letters would stand in
    auto standIn = Frame();
    int lit = 0, different = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // A comparison adds 1 or 0. The first count shows that something was drawn at all, the
            // second that the shapes differ from the question marks.
            lit += PixelAt(*frame, x, y).r > 128;
            different += PixelAt(*frame, x, y).r != PixelAt(*standIn, x, y).r;
        }
    EXPECT_GT(lit, 40);
    EXPECT_GT(different, 40);
}

// A phone drops the GL context while the app is in the background; the frame after the new context
// arrives must look exactly like the one before, with meshes, textures, font pages and the frame
// buffer all made again.
TEST_F(RendererGLTest, ALostContextIsRebuiltWithoutChangingTheFrame) {
    SdlInput input;  // hands the window system's reset event to the renderer, as in the game
    m_runtime->AddSubsystem(input);
    m_camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    auto checker = Texture::FromRGBA(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255});
    checker->filter = FilterMode::Nearest;
    auto textured = MakeMaterial(ShaderKind::Opaque, {1, 1, 1, 1});
    textured->texture = checker;
    GameObject& cube = AddObject(test::Cube(0.6f), textured, {0, 0, 0}).gameObject();
    cube.transform().SetEulerAngles({20, 30, 0});
    AddObject(test::Square(0.4f), MakeMaterial(ShaderKind::Transparent, {1, 1, 1, 0.5f}), {0.5f, 0.5f, -1});
    GameObject& board = GameObject::Create("Board");
    board.transform().SetPosition({0, -0.6f, -1.2f});
    TextLabel3D& label = board.AddComponent<TextLabel3D>();
    label.text = "Quarry";
    label.characterSize = 0.1f;
    label.outlineWidth = 1.0f;
    const std::vector<Vertex2D> corner = {{{0, 0}, {0, 0}, {1, 1, 1, 1}},
                                          {{0, 16}, {0, 1}, {1, 1, 1, 1}},
                                          {{16, 16}, {1, 1}, {1, 1, 1, 1}},
                                          {{16, 0}, {1, 0}, {1, 1, 1, 1}}};
    // Running a frame empties the overlay list, so the quad has to be queued again before each
    // picture.
    auto frameWithOverlay = [&] {
        Draw2D::AddTriangles(corner, {0, 1, 2, 0, 2, 3}, Font::Default()->texture(), {0, 0, -1, -1});
        return Frame();
    };

    auto before = frameWithOverlay();
    const size_t meshes = m_renderer->cachedMeshCount(), textures = m_renderer->cachedTextureCount();
    ASSERT_GE(meshes, 3u);    // cube, square, text
    ASSERT_GE(textures, 2u);  // checker, font page
    ASSERT_TRUE(s_window->RecreateContext());
    auto after = frameWithOverlay();
    // The input object is a local, while the runtime lives on until TearDown, so it is detached
    // before it goes out of scope.
    m_runtime->RemoveSubsystem(input);

    ASSERT_TRUE(before && after);
    // Byte for byte, without the slack of NearColor.
    EXPECT_EQ(after->rgba, before->rgba);
    // Equal counts mean that nothing is missing from the rebuilt caches and no old entries are
    // left beside the new.
    EXPECT_EQ(m_renderer->cachedMeshCount(), meshes);
    EXPECT_EQ(m_renderer->cachedTextureCount(), textures);
}

TEST_F(RendererGLTest, ScreenshotReadsBackWithTheScreenSize) {
    m_camera->backgroundColor = {0, 1, 0, 1};
    Frame();
    const std::string path = (std::filesystem::temp_directory_path() / "cubrix_render_test_shot.png").string();
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    auto picture = Texture::LoadPNG(path);
    // Removed before the check, so a failed load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, Screen::width());
    EXPECT_EQ(picture->height, Screen::height());
    EXPECT_THAT(PixelAt(*picture, 3, 5), NearColor(glm::ivec4(0, 255, 0, 255)));
}

// Pixels of a row between clearly dark and clearly bright: the width of an edge's blur.
int SoftPixels(const Texture& picture, int y) {
    int soft = 0;
    for (int x = 0; x < picture.width; ++x) soft += PixelAt(picture, x, y).r > 40 && PixelAt(picture, x, y).r < 215;
    return soft;
}

// A backdrop camera draws a quarter-size picture ten times a second: its edges come out soft, the
// frames in between show the last picture, its shade lies over it, and a lost context, a
// full-size camera or a return to the small picture draws at once.
TEST_F(RendererGLTest, AReducedPictureIsSoftAndDrawnAFewTimesASecond) {
    SdlInput input;  // hands the window system's reset event to the renderer, as in the game
    m_runtime->AddSubsystem(input);
    AddObject(test::Square(1.0f), MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}), {1, 0, 0});  // the right half
    EXPECT_LE(SoftPixels(*Frame(), kSize / 2), 1) << "a full-size picture has a sharp edge";

    m_camera->pictureScale = 0.25f;
    m_camera->picturesPerSecond = 10.0f;
    auto frame = Frame();
    EXPECT_GE(SoftPixels(*frame, kSize / 2), 2) << "the small picture is stretched without smoothing";
    EXPECT_THAT(PixelAt(*frame, kSize - 4, kSize / 2), NearColor(glm::ivec4(255, 255, 255, 255)));

    // Frames are 0.02 s: the next picture is drawn a tenth of a second later, with the background
    // turned blue, and shows from the frame after.
    m_camera->backgroundColor = {0, 0, 1, 1};
    for (int shown = 1; shown <= 5; ++shown) EXPECT_THAT(PixelAt(*Frame(), 2, 2), NearColor(glm::ivec4(0, 0, 0, 255))) << shown;
    EXPECT_THAT(PixelAt(*Frame(), 2, 2), NearColor(glm::ivec4(0, 0, 255, 255))) << "no new picture after a tenth of a second";

    m_camera->backgroundColor = {0, 1, 0, 1};
    ASSERT_TRUE(s_window->RecreateContext());
    EXPECT_THAT(PixelAt(*Frame(), 2, 2), NearColor(glm::ivec4(0, 255, 0, 255))) << "the picture of the lost context";

    // The camera's shade lies over its next picture.
    m_camera->pictureShade = {1, 0, 0, 0.5f};
    for (int shown = 0; shown < 6; ++shown) frame = Frame();
    EXPECT_THAT(PixelAt(*frame, 2, 2), NearColor(glm::ivec4(128, 128, 0, 255)));
    m_camera->pictureShade = glm::vec4(0.0f);

    m_camera->backgroundColor = {1, 0, 0, 1};
    m_camera->pictureScale = 1.0f;
    m_camera->picturesPerSecond = 0.0f;
    frame = Frame();
    EXPECT_THAT(PixelAt(*frame, 2, 2), NearColor(glm::ivec4(255, 0, 0, 255)));
    EXPECT_LE(SoftPixels(*frame, kSize / 2), 1);

    // Back to a small picture, as on a return to the menu: its own, not the one from before.
    m_camera->backgroundColor = {0, 0, 1, 1};
    m_camera->pictureScale = 0.25f;
    EXPECT_THAT(PixelAt(*Frame(), 2, 2), NearColor(glm::ivec4(0, 0, 255, 255)));
    m_runtime->RemoveSubsystem(input);
}

}  // namespace
}  // namespace Cubrix
