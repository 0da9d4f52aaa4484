/*
 * Turns the scene into sorted lists of draw items for one camera. Build empties the lists, gathers
 * mesh renderers and particle quads, sorts, and then appends the text labels. Particles and labels
 * are rebuilt each time in world space into two meshes the queue owns, while mesh renderers are
 * drawn from their own meshes. Items hold addresses of mesh pointers, materials and matrices that
 * live in filters, caches, grid cells and the queue itself, so those must stay in place until the
 * items have been drawn.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <map>

#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Font.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/Texture.h"

namespace Cubrix {

namespace {
// Decides both the list an item goes to and its sort order: cutout materials are treated like
// opaque ones, every other kind as see-through.
bool IsOpaquePass(ShaderKind kind) { return kind == ShaderKind::Opaque || kind == ShaderKind::AlphaCutout; }

// A quad with corners in the order bottom-left, top-left, top-right, bottom-right as seen by the
// viewer, which makes both triangles clockwise (front-facing) for it.
void AddQuad(Mesh& mesh, std::vector<uint32_t>& indices, const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax,
             glm::vec4 color) {
    // Taken before the corners are added, so the indices point at this quad's own vertices: with 4
    // vertices already there, they are 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(corners[i]);
        mesh.uv.push_back(uvs[i]);
        mesh.colors.push_back(color);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

// A point is inside when -w <= x, y, z <= w in clip space, so each plane is the matrix's last row
// plus or minus another row. glm stores columns first, hence m[column][row]. The planes are not
// normalized: only the sign of a plane's result means anything, not its size as a distance.
Frustum Frustum::FromMatrix(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    return f;
}

// Tests for each plane only the corner lying farthest along its normal; if even that one is
// behind, the whole box is. For the plane x + 5 >= 0, a box from x = -9 to -6 gives -1 and is
// rejected, one from -9 to -4 gives 1 and passes. A box near a frustum corner may pass without
// being in view, which costs a draw but loses nothing.
bool Frustum::Intersects(const Bounds& b) const {
    for (const glm::vec4& plane : planes) {
        glm::vec3 farthest(plane.x >= 0 ? b.max.x : b.min.x, plane.y >= 0 ? b.max.y : b.min.y,
                           plane.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(glm::vec3(plane), farthest) + plane.w < 0.0f) return false;
    }
    return true;
}

// Gives the axis-aligned box around the transformed one without visiting its eight corners: the
// absolute values add up each axis's largest reach. A unit cube turned 45 degrees about y goes
// from half extents of 0.5 to about 0.71 in x and z. The model matrix must be affine, as w is
// dropped.
Bounds RenderQueue::TransformBounds(const Bounds& local, const glm::mat4& model) {
    glm::vec3 center = glm::vec3(model * glm::vec4(local.center(), 1.0f));
    glm::mat3 axes(model);
    glm::vec3 extents = local.extents();
    glm::vec3 worldExtents = glm::abs(axes[0]) * extents.x + glm::abs(axes[1]) * extents.y + glm::abs(axes[2]) * extents.z;
    return Bounds{center - worldExtents, center + worldExtents};
}

RenderQueue::RenderQueue()
    : m_particleMesh(std::make_shared<Mesh>()), m_textMesh(std::make_shared<Mesh>()),
      m_textMaterial(std::make_unique<Material>()) {
    m_textMaterial->name = "Text";
    m_textMaterial->kind = ShaderKind::Unlit;
}

RenderQueue::~RenderQueue() = default;

bool RenderQueue::Build(bool frustumCulling) {
    m_opaque.clear();
    m_transparent.clear();
    m_overlay.clear();
    m_culled = m_visible = 0;
    m_camera = Camera::main();
    // The lists are already empty here, so without a camera nothing from the last build is left to
    // draw.
    if (!m_camera) return false;

    const glm::vec3 eye = m_camera->transform().position();
    AddRenderers(Frustum::FromMatrix(m_camera->viewProjectionMatrix()), frustumCulling, eye);
    AddParticles(eye);
    // Opaque: grouped by material to save state changes, near to far within a material.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return a.material < b.material;
        return a.distance < b.distance;
    });
    // Far to near, so nearer surfaces blend over farther ones. The submeshes of a renderer share
    // one distance, and the stable sort keeps them in submesh order.
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Overlay items share one list, so it repeats the order of the other two: opaque kinds first,
    // near to far, then the rest far to near.
    std::stable_sort(m_overlay.begin(), m_overlay.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool aOpaque = IsOpaquePass(a.material->kind), bOpaque = IsOpaquePass(b.material->kind);
        if (aOpaque != bOpaque) return aOpaque;
        return aOpaque ? a.distance < b.distance : a.distance > b.distance;
    });
    AddTextLabels();
    return true;
}

void RenderQueue::AddRenderers(const Frustum& frustum, bool frustumCulling, glm::vec3 eye) {
    for (MeshRenderer* renderer : MeshRenderer::moving()) {
        MeshFilter* filter = renderer->Filter();
        if (!filter || !filter->mesh || filter->mesh->vertexCount() == 0) continue;
        MeshRenderer::DrawCache& cache = renderer->m_drawCache;
        const uint64_t poseStamp = renderer->transform().poseStamp();
        // The matrix is computed again only when the pose stamp has moved on. The bounds are read
        // from the mesh on each build, so a changed mesh needs no new stamp.
        if (poseStamp != cache.poseStamp) {
            cache.model = renderer->transform().localToWorldMatrix();
            cache.poseStamp = poseStamp;
        }
        const Bounds world = TransformBounds(filter->mesh->bounds(), cache.model);
        if (frustumCulling && !frustum.Intersects(world)) {
            ++m_culled;
            continue;
        }
        AddDraws(*renderer, filter->mesh, cache.model, world, eye);
    }
    // Static renderers: a cell out of view is passed over with everything in it.
    for (const auto& [key, cell] : MeshRenderer::staticGrid().cells()) {
        if (frustumCulling && !frustum.Intersects(cell.bounds)) {
            // Counts the cell's renderers, not the cell, to stay in step with the count for single
            // entries below.
            m_culled += static_cast<int>(cell.entries.size());
            continue;
        }
        for (const StaticRendererGrid::Entry& entry : cell.entries) {
            if (frustumCulling && !frustum.Intersects(entry.world)) {
                ++m_culled;
                continue;
            }
            AddDraws(*entry.renderer, entry.mesh, entry.model, entry.world, eye);
        }
    }
}

void RenderQueue::AddDraws(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& mesh, const glm::mat4& model,
                           const Bounds& world, glm::vec3 eye) {
    ++m_visible;
    // Measured to the centre of the bounds, so a large mesh close to the eye can still sort as far
    // away.
    const float distance = glm::length(world.center() - eye);
    // The mask keeps the shift within 32 bits; layer 33 would test bit 1.
    const bool overlay = (m_camera->overlayLayers >> (renderer.gameObject().layer() & 31)) & 1u;
    // A submesh without a material is not drawn.
    const int submeshes = std::min(mesh->subMeshCount(), static_cast<int>(renderer.materials.size()));
    for (int s = 0; s < submeshes; ++s) {
        const Material* material = renderer.materials[static_cast<size_t>(s)].get();
        // IndexCount also holds for a packed mesh whose data was dropped after its upload, so such
        // a mesh is still drawn.
        if (!material || mesh->IndexCount(s) == 0) continue;
        (overlay ? m_overlay : IsOpaquePass(material->kind) ? m_opaque : m_transparent)
            .push_back(DrawItem{&mesh, s, material, &model, distance});
    }
}

Material& RenderQueue::ParticleMaterial(const std::shared_ptr<Texture>& texture) {
    auto& material = m_particleMaterials[texture.get()];
    if (!material) {
        material = std::make_unique<Material>();
        material->name = "Particles";
        material->kind = ShaderKind::Unlit;
    }
    // The material's reference keeps the texture alive, so the address used as its key cannot pass
    // to another texture while the entry exists.
    material->texture = texture;
    return *material;
}

void RenderQueue::AddParticles(glm::vec3 eye) {
    // Textures that went away take their materials with them.
    std::erase_if(m_particleMaterials, [](const auto& entry) {
        // A use count of 1 means that only this material still holds the texture. The entry with a
        // null key, for plain colour, is kept.
        return entry.first && (!entry.second->texture || entry.second->texture.use_count() == 1);
    });
    m_particleMesh->Clear();
    const glm::vec3 right = m_camera->transform().right();
    const glm::vec3 up = m_camera->transform().up();
    // One group per texture, each becoming a submesh and a single draw, so bursts sharing a
    // texture are drawn together.
    std::map<const Texture*, std::pair<std::vector<uint32_t>, std::shared_ptr<Texture>>> groups;
    std::map<const Texture*, glm::vec3> centroidSums;
    for (ParticleBurst* burst : ParticleBurst::all()) {
        if (burst->particles().empty()) continue;
        auto& group = groups[burst->texture.get()];
        group.second = burst->texture;
        glm::vec2 uvMin(burst->uvRect.x, burst->uvRect.y);
        glm::vec2 uvMax = uvMin + glm::vec2(burst->uvRect.z, burst->uvRect.w);
        const float half = burst->size * 0.5f;
        for (const Particle& p : burst->particles()) {
            // Spanned by the camera's right and up directions, which turns each quad to the
            // viewer.
            const glm::vec3 corners[4] = {p.position - right * half - up * half, p.position - right * half + up * half,
                                          p.position + right * half + up * half, p.position + right * half - up * half};
            AddQuad(*m_particleMesh, group.first, corners, uvMin, uvMax, burst->color);
            centroidSums[burst->texture.get()] += p.position;
        }
    }
    if (groups.empty()) return;
    int submesh = 0;
    for (auto& [key, group] : groups) {
        // Six indices make a quad, so 24 indices are 4 particles. Must be read before the list is
        // moved into the mesh below; the mean particle position then gives the whole group one
        // sorting distance.
        const float quads = static_cast<float>(group.first.size() / 6);
        float distance = glm::length(centroidSums[key] / quads - eye);
        m_particleMesh->SetTriangles(std::move(group.first), submesh);
        m_transparent.push_back(DrawItem{&m_particleMesh, submesh, &ParticleMaterial(group.second), &kIdentity, distance});
        ++submesh;
    }
}

void RenderQueue::AddTextLabels() {
    m_textMesh->Clear();
    // The default font is asked for only when there are labels.
    const std::shared_ptr<Font> font = TextLabel3D::all().empty() ? nullptr : Font::Default();
    if (!font) return;
    std::vector<uint32_t> indices;
    // A full atlas starts over while glyphs are fetched; build once more so every glyph is current.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = font->atlasGeneration();
        m_textMesh->Clear();
        indices.clear();
        for (const TextLabel3D* label : TextLabel3D::all()) AddTextLabel(*label, *font, indices);
        if (font->atlasGeneration() == generation) break;
    }
    if (indices.empty()) return;
    // Taken after the layout, since fetching glyphs can change the atlas.
    m_textMaterial->texture = font->texture();
    m_textMesh->SetTriangles(std::move(indices), 0);
    // Labels come last among the see-through draws: they sit on boards and signs, in front of them.
    m_transparent.push_back(DrawItem{&m_textMesh, 0, m_textMaterial.get(), &kIdentity, 0.0f});
}

void RenderQueue::AddTextLabel(const TextLabel3D& label, Font& font, std::vector<uint32_t>& indices) {
    static const glm::vec2 kOutlineOffsets[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    if (label.text.empty()) return;
    const glm::mat4 model = label.transform().localToWorldMatrix();
    // Layout works in pixels: a characterSize of 0.5 gives 0.05 units per pixel, so a glyph 20
    // pixels wide is 1 unit wide.
    const float unitsPerPixel = label.characterSize * 0.1f;
    const auto quads = TextLabel3D::Layout(font, label.text, static_cast<float>(label.fontSize), label.alignment);
    auto emit = [&](glm::vec2 offset, glm::vec4 color) {
        for (const GlyphQuad& q : quads) {
            glm::vec2 lo = (q.min + offset) * unitsPerPixel, hi = (q.max + offset) * unitsPerPixel;
            // Corners go to world space here, which lets all labels share one mesh and one draw
            // with the identity matrix.
            const glm::vec3 corners[4] = {glm::vec3(model * glm::vec4(lo.x, lo.y, 0, 1)),
                                          glm::vec3(model * glm::vec4(lo.x, hi.y, 0, 1)),
                                          glm::vec3(model * glm::vec4(hi.x, hi.y, 0, 1)),
                                          glm::vec3(model * glm::vec4(hi.x, lo.y, 0, 1))};
            AddQuad(*m_textMesh, indices, corners, q.uvMin, q.uvMax, color);
        }
    };
    // The outline is eight shifted copies of the text, so an outlined glyph costs nine quads. The
    // fill is emitted last because triangles of one draw are blended in index order and it has to
    // cover the copies.
    if (label.outlineWidth > 0.0f)
        for (glm::vec2 direction : kOutlineOffsets) emit(direction * label.outlineWidth, label.outlineColor);
    emit(glm::vec2(0.0f), label.color);
}

RenderStats RenderQueue::CountStats() const {
    RenderStats stats;
    stats.visibleRenderers = m_visible;
    stats.culledRenderers = m_culled;
    for (const auto* list : {&m_opaque, &m_transparent, &m_overlay})
        for (const DrawItem& item : *list) {
            ++stats.drawCalls;
            stats.triangles += (*item.mesh)->IndexCount(item.submesh) / 3;
        }
    // Counts the 2D batches pending at the moment of the call, so the result depends on when in
    // the frame it is asked for.
    for (const Batch2D& batch : Draw2D::pending()) {
        ++stats.drawCalls;
        stats.triangles += batch.indices.size() / 3;
    }
    return stats;
}

}  // namespace Cubrix
