#pragma once
// What one frame draws, worked out on the CPU so both renderers agree: the visible renderers of
// the main camera (frustum-culled, static ones cell by cell), opaque and cut-out submeshes first, then transparent and unlit
// ones back to front, then particles and 3D text built into frame meshes; last the camera's overlay
// layers, drawn over the finished world.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Cubrix {

class Camera;
class Font;
class MeshRenderer;
class TextLabel3D;
class Texture;

// One submesh to draw. It points at the mesh holder and the model matrix that its renderer, the
// static grid or the queue keeps, so a frame's draws are small to sort and copy; they stay valid
// while the frame is drawn, until objects change after it.
struct DrawItem {
    const std::shared_ptr<Mesh>* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const glm::mat4* model = nullptr;
    float distance = 0.0f;  // from the camera to the centre of the world bounds
};

struct Frustum {
    glm::vec4 planes[6];
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& worldBounds) const;
};

struct RenderStats {
    int drawCalls = 0;
    size_t triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
};

class RenderQueue {
public:
    RenderQueue();
    ~RenderQueue();

    // Collects this frame's draws for the main camera; false when there is no camera.
    bool Build(bool frustumCulling);

    const Camera* camera() const { return m_camera; }
    const std::vector<DrawItem>& opaque() const { return m_opaque; }
    const std::vector<DrawItem>& transparent() const { return m_transparent; }
    // The overlay layers' draws, opaque ones first, then the see-through ones back to front.
    const std::vector<DrawItem>& overlay() const { return m_overlay; }
    // Opaque and transparent draws plus the 2D overlay batches of this frame.
    RenderStats CountStats() const;
    int culledRenderers() const { return m_culled; }
    int visibleRenderers() const { return m_visible; }

    static Bounds TransformBounds(const Bounds& local, const glm::mat4& model);

private:
    void AddRenderers(const Frustum& frustum, bool frustumCulling, glm::vec3 eye);
    void AddDraws(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& mesh, const glm::mat4& model,
                  const Bounds& world, glm::vec3 eye);
    void AddParticles(glm::vec3 eye);
    void AddTextLabels();
    void AddTextLabel(const TextLabel3D& label, Font& font, std::vector<uint32_t>& indices);
    Material& ParticleMaterial(const std::shared_ptr<Texture>& texture);

    const Camera* m_camera = nullptr;
    std::vector<DrawItem> m_opaque, m_transparent, m_overlay;
    int m_culled = 0, m_visible = 0;

    // Frame meshes are kept between frames so the GPU buffers are reused.
    std::shared_ptr<Mesh> m_particleMesh, m_textMesh;
    static inline const glm::mat4 kIdentity{1.0f};  // the frame meshes are built in world space
    std::unordered_map<const Texture*, std::unique_ptr<Material>> m_particleMaterials;
    std::unique_ptr<Material> m_textMaterial;
};

}  // namespace Cubrix
