/*
 * Draws a frame with OpenGL ES 3.0 into a framebuffer of its own, then copies that to the window,
 * so the picture can still be read back later. DrawFrame runs the steps in a fixed order: free
 * dead GPU copies, fit the framebuffer to the screen, draw the world, draw the 2D batches over it,
 * copy. The Backend owns the GL objects of one context and caches a GPU copy per mesh and texture,
 * made on first use and refreshed when the owner's version changes. When the context is lost the
 * whole Backend is replaced, and the caches fill again as things are drawn.
 */
#include "platform/render/RendererGL.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Light.h"
#include "platform/render/ReducedPicture.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"

namespace Cubrix {

namespace {
// Upload and UploadPacked set up vertex attributes by number, so the locations 0 to 3 here must
// stay in step with both. The world position is passed on because the fragment shader measures the
// fog distance from it.
const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
// Fixed-point meshes scale their whole-number positions and UVs back; float ones give 1.
uniform float uPositionScale;
uniform float uUVScale;
out vec2 vUV;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition * uPositionScale, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * uUVScale;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The light direction is the way the light travels, hence the minus in the dot product. Fog fades
// by distance from the eye: with a range of 100 to 300, a point 200 away gives (300 - 200) / 200 =
// 0.5, half fog colour. The lower bound of 1e-4 prevents a division by zero when start and end are
// equal. Light and fog leave alpha alone, so blending depends only on texture, material and vertex
// colour.
const char* kSceneFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uCutoff;
uniform bool uLit;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUV) * uColor * vColor;
    if (color.a < uCutoff) discard;
    if (uLit) {
        float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
        color.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uFog) {
        float visible = clamp((uFogRange.y - length(vWorld - uEye)) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color.rgb = mix(uFogColor, color.rgb, visible);
    }
    fragColor = color;
}
)";

// Positions are in pixels with y growing upwards, as nothing flips it. On a screen 800 wide, x =
// 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Without a texture the white one is bound, so the vertex colour comes through unchanged.
const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

// A failed compile is logged and the shader name is returned all the same; the link that follows
// then fails and logs too. The caller has to delete the shader.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed so that the message is an empty string if the driver writes nothing; longer logs
        // are cut to fit.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Shader does not compile: ") + log);
    }
    return shader;
}

// Returns the program name even when linking fails, after logging why. The Backend deletes it.
GLuint Link(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Shader program does not link: ") + log);
    }
    return program;
}

// Uniform locations of the scene program, looked up once after linking rather than by name for
// each draw. They are valid for that program only. A name the linker finds unused gives -1, which
// the glUniform calls silently ignore.
struct SceneUniforms {
    GLint model, viewProjection, normalMatrix, positionScale, uvScale, texture, color, cutoff, lit, ambient, lightDirection, lightColor, fog,
        fogColor, fogRange, eye;
    void Find(GLuint program) {
        auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
        model = at("uModel");
        viewProjection = at("uViewProjection");
        normalMatrix = at("uNormalMatrix");
        positionScale = at("uPositionScale");
        uvScale = at("uUVScale");
        texture = at("uTexture");
        color = at("uColor");
        cutoff = at("uCutoff");
        lit = at("uLit");
        ambient = at("uAmbient");
        lightDirection = at("uLightDirection");
        lightColor = at("uLightColor");
        fog = at("uFog");
        fogColor = at("uFogColor");
        fogRange = at("uFogRange");
        eye = at("uEye");
    }
};

// The GPU copy of one mesh. The weak owner does not keep the mesh alive; once it expires the copy
// may be freed, or reused if a new mesh turns up at the same address. The version is that of the
// mesh at its last upload.
struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    std::vector<std::pair<size_t, size_t>> submeshes;  // first index, index count
    // Factors that turn the stored numbers back into real units in the vertex shader; 1 for float
    // data.
    float positionScale = 1.0f, uvScale = 1.0f;
};

// The GPU copy of one texture, tracked by weak owner and version in the same way as GpuMesh.
struct GpuTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    GLuint id = 0;
};

constexpr int kFloatsPerVertex = 12;  // position 3, uv 2, normal 3, colour 4
}  // namespace

// Owns the GL objects of a single context. That context must be current when a Backend is built,
// when it is used, and when it is destroyed with contextAlive still true.
struct RendererGL::Backend {
    GLuint sceneProgram = 0, overlayProgram = 0;
    SceneUniforms scene{};
    GLint overlayScreen = -1, overlayTexture = -1;
    // One white texel, bound wherever there is no usable texture, so that the shaders need no
    // untextured variant.
    GLuint whiteTexture = 0;
    GLuint overlayVao = 0, overlayVertices = 0, overlayIndices = 0;
    GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    int frameWidth = 0, frameHeight = 0;
    // True once DrawFrame has finished a picture in the framebuffer; a change of size clears it.
    bool hasFrame = false;
    // False once the context that made these objects is gone: their names may already belong to
    // objects of the new context, which deleting them would destroy.
    bool contextAlive = true;
    // Keyed by address, which a later object can occupy again, so a lookup must also check the
    // weak owner and not just the version.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    ReducedPicture reducedPicture;

    Backend() {
        sceneProgram = Link(kSceneVertex, kSceneFragment);
        scene.Find(sceneProgram);
        overlayProgram = Link(kOverlayVertex, kOverlayFragment);
        overlayScreen = glGetUniformLocation(overlayProgram, "uScreen");
        overlayTexture = glGetUniformLocation(overlayProgram, "uTexture");

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // GL's default minifying filter expects mipmaps. This texture has none and would count as
        // incomplete, sampling black instead of white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenVertexArrays(1, &overlayVao);
        glGenBuffers(1, &overlayVertices);
        glGenBuffers(1, &overlayIndices);
        // The vertex array remembers the index buffer binding and, for each attribute, the vertex
        // buffer bound when its pointer was set. Later draws therefore only bind this array and
        // refill the two buffers.
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        // Unbound so that later index buffer bindings do not end up in this vertex array.
        glBindVertexArray(0);
    }

    ~Backend() {
        if (!contextAlive) {
            reducedPicture.Abandon();
            return;
        }
        // Reached only while the context that made these names is still there.
        for (auto& [key, mesh] : meshes) Release(mesh);
        for (auto& [key, texture] : textures) glDeleteTextures(1, &texture.id);
        glDeleteTextures(1, &whiteTexture);
        glDeleteVertexArrays(1, &overlayVao);
        glDeleteBuffers(1, &overlayVertices);
        glDeleteBuffers(1, &overlayIndices);
        // These three names are still 0 if no frame was ever drawn; GL ignores 0 in delete calls.
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteProgram(sceneProgram);
        glDeleteProgram(overlayProgram);
    }

    // Frees the GL objects but leaves the names in the struct, so the caller must discard the
    // entry afterwards.
    static void Release(const GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }

    // GPU copies of meshes and textures whose owners are gone are freed once a frame.
    void ReleaseUnused() {
        std::erase_if(meshes, [](const auto& entry) {
            if (!entry.second.owner.expired()) return false;
            Release(entry.second);
            return true;
        });
        std::erase_if(textures, [](const auto& entry) {
            if (!entry.second.owner.expired()) return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    }

    // Creates the framebuffer on first use and gives it new storage only when the size changes. It
    // returns early otherwise without binding anything, so callers cannot rely on the framebuffer
    // being bound afterwards.
    void EnsureFramebuffer(int width, int height) {
        if (framebuffer && width == frameWidth && height == frameHeight) return;
        if (!framebuffer) {
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glGenRenderbuffers(1, &depthBuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("The frame buffer is incomplete");
        frameWidth = width;
        frameHeight = height;
        // New storage has undefined contents, so there is nothing to read until the next frame is
        // complete.
        hasFrame = false;
    }

    // Returns the GL name to bind, uploading first if the cached copy is missing or outdated. A
    // null texture, or one whose bytes do not match its size, gives the white texture: 2 by 2
    // pixels need exactly 16 bytes. An upload changes the binding of the active texture unit, so
    // callers select unit 0 before calling and bind the result afterwards.
    GLuint TextureFor(const std::shared_ptr<Texture>& texture) {
        if (!texture || texture->width <= 0 || texture->rgba.size() != static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
            return whiteTexture;
        GpuTexture& gpu = textures[texture.get()];
        // An expired owner means that another texture now lives at this address. Its version could
        // match by chance, so the pixels are uploaded again under the same GL name.
        if (gpu.id && !gpu.owner.expired() && gpu.version == texture->version()) return gpu.id;
        if (!gpu.id) glGenTextures(1, &gpu.id);
        gpu.owner = texture;
        gpu.version = texture->version();
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->rgba.data());
        // Only the base level is uploaded, so the minifying filter has to be one that needs no
        // mipmaps.
        GLint filter = texture->filter == FilterMode::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return gpu.id;
    }

    // Returns the GPU copy, uploading it first when it is new, its version has changed, or its
    // address has passed to another mesh. The reference stays valid while other meshes are added,
    // as unordered_map does not move its elements; erasing the entry in ReleaseUnused ends it.
    GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& gpu = meshes[mesh.get()];
        if (gpu.vao && !gpu.owner.expired() && gpu.version == mesh->version()) return gpu;
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vertexBuffer);
            glGenBuffers(1, &gpu.indexBuffer);
        }
        gpu.owner = mesh;
        gpu.version = mesh->version();
        if (const PackedMesh* packed = mesh->packed()) {
            UploadPacked(*packed, gpu);
            // Must follow the upload, which reads these bytes; glBufferData has made its own copy
            // by now.
            if (mesh->dropDataAfterUpload) mesh->DropPackedData();
        } else {
            Upload(*mesh, gpu);
        }
        return gpu;
    }

    // A packed mesh goes up as it is. One whose data was dropped (after an upload to a context that
    // has since been lost) draws nothing until its owner builds it again.
    static void UploadPacked(const PackedMesh& mesh, GpuMesh& gpu) {
        // Cleared before the early return below, so a mesh without data has no submeshes and
        // DrawItems skips it rather than drawing old buffers.
        gpu.submeshes.clear();
        // The bits count the binary places after the point. With positionBits 4 the scale is 1/16,
        // so a stored 40 reads as 2.5.
        gpu.positionScale = mesh.positionBits == PackedMesh::FloatValues ? 1.0f : std::ldexp(1.0f, -mesh.positionBits);
        gpu.uvScale = mesh.uvBits == PackedMesh::FloatValues ? 1.0f : std::ldexp(1.0f, -mesh.uvBits);
        if (!mesh.holdsData()) return;
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertexBytes.size()), mesh.vertexBytes.data(),
                     GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(mesh.stride);
        // Positions and UVs are passed as shorts without normalising: the shader receives the
        // whole number and applies the scale itself.
        auto fixedOrFloat = [](int bits) { return bits == PackedMesh::FloatValues ? GL_FLOAT : GL_SHORT; };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, fixedOrFloat(mesh.positionBits), GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, fixedOrFloat(mesh.uvBits), GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(mesh.uvOffset)));
        glEnableVertexAttribArray(2);
        // Normals are normalised by GL instead, so a stored 32767 arrives as 1.0 and needs no
        // scale.
        glVertexAttribPointer(2, 3, GL_SHORT, GL_TRUE, stride,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(mesh.normalOffset)));
        // Packed meshes have no colours: white, as a missing colour list reads.
        glDisableVertexAttribArray(3);
        // The index buffer binding is part of the vertex array, so this must happen while that
        // array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        if (mesh.wideIndices()) {
            gpu.indexType = GL_UNSIGNED_INT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.longIndices.size() * sizeof(uint32_t)),
                         mesh.longIndices.data(), GL_STATIC_DRAW);
        } else {
            gpu.indexType = GL_UNSIGNED_SHORT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.shortIndices.size() * sizeof(uint16_t)),
                         mesh.shortIndices.data(), GL_STATIC_DRAW);
        }
        glBindVertexArray(0);
        gpu.submeshes = mesh.submeshes;
    }

    // Missing UVs read as 0, missing normals as up, missing colours as white.
    static void Upload(const Mesh& mesh, GpuMesh& gpu) {
        // Set back to 1 because this entry may have held a packed mesh before.
        gpu.positionScale = gpu.uvScale = 1.0f;
        const size_t count = mesh.vertices.size();
        std::vector<float> data(count * kFloatsPerVertex);
        for (size_t i = 0; i < count; ++i) {
            float* v = &data[i * kFloatsPerVertex];
            const glm::vec3& p = mesh.vertices[i];
            glm::vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
            glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
            glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
            const float values[kFloatsPerVertex] = {p.x, p.y, p.z, uv.x, uv.y, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
            std::copy(values, values + kFloatsPerVertex, v);
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // Floats per attribute, in the order of the shader locations and of the values above; they
        // must add up to kFloatsPerVertex. The attributes start at bytes 0, 12, 20 and 32 of a
        // 48-byte vertex. The loop also switches the colour attribute back on if a packed upload
        // had turned it off.
        const int sizes[4] = {3, 2, 3, 4};
        size_t offset = 0;
        for (GLuint attribute = 0; attribute < 4; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[attribute]);
        }

        // Indices out of range are dropped rather than read past the vertex list.
        gpu.submeshes.clear();
        // The submeshes share one index buffer, laid end to end, and each remembers its part of
        // it.
        std::vector<uint32_t> indices;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            // Submeshes of 6 and 3 indices become (0, 6) and (6, 3).
            const size_t first = indices.size();
            const auto& list = mesh.GetTriangles(s);
            // Takes whole triangles only: of 7 indices the last is ignored. Writing i + 2 on the
            // left avoids the wrap-around that size() - 2 would give for an empty list.
            for (size_t i = 0; i + 2 < list.size(); i += 3)
                if (list[i] < count && list[i + 1] < count && list[i + 2] < count)
                    indices.insert(indices.end(), {list[i], list[i + 1], list[i + 2]});
            // Added even when no triangle survives, so that submesh numbers still match positions
            // in this list.
            gpu.submeshes.emplace_back(first, indices.size() - first);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        // 16-bit indices where they suffice, 32-bit for bigger meshes.
        if (count <= 0x10000) {
            // With at most 65536 vertices the highest index is 65535, which just fits, so the
            // narrowing loses nothing.
            std::vector<uint16_t> shortIndices(indices.begin(), indices.end());
            gpu.indexType = GL_UNSIGNED_SHORT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                         shortIndices.data(), GL_STATIC_DRAW);
        } else {
            gpu.indexType = GL_UNSIGNED_INT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        glBindVertexArray(0);
    }

    // Draws the items in the order given, which back-to-front blending depends on. The scene
    // program must be in use with its per-frame uniforms set, and the caller chooses blending and
    // depth writing. Meshes and textures are uploaded here when first needed.
    void DrawItems(std::span<const DrawItem> items) {
        for (const DrawItem& item : items) {
            GpuMesh& gpu = MeshFor(*item.mesh);
            // A mesh with no uploaded data has an empty list and is passed over here.
            if (item.submesh >= static_cast<int>(gpu.submeshes.size())) continue;
            auto [first, count] = gpu.submeshes[static_cast<size_t>(item.submesh)];
            if (count == 0) continue;
            const Material& material = *item.material;
            glUniformMatrix4fv(scene.model, 1, GL_FALSE, glm::value_ptr(*item.model));
            // The inverse transpose keeps normals at right angles to surfaces under uneven
            // scaling. With a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0); its
            // length is put right in the fragment shader.
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(*item.model)));
            glUniformMatrix3fv(scene.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform1f(scene.positionScale, gpu.positionScale);
            glUniform1f(scene.uvScale, gpu.uvScale);
            // A disabled colour attribute reads this constant.
            glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
            glUniform4fv(scene.color, 1, glm::value_ptr(material.color));
            // No alpha lies below -1, so opaque materials never discard. With 0.004, an 8-bit
            // alpha of 1 (1/255 = 0.0039) is still dropped while 2 (0.0078) is drawn.
            float cutoff = material.kind == ShaderKind::AlphaCutout ? material.alphaCutoff
                           : material.kind == ShaderKind::Opaque ? -1.0f
                                                                  : 0.004f;  // nothing to blend: skip the depth of empty texels
            glUniform1f(scene.cutoff, cutoff);
            glUniform1i(scene.lit, material.kind != ShaderKind::Unlit);
            glUniform1i(scene.fog, RenderSettings::fog && material.fog);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(material.texture));
            glBindVertexArray(gpu.vao);
            // GL wants the start of the range in bytes: first index 6 is byte 12 with 16-bit
            // indices and byte 24 with 32-bit ones.
            const size_t indexSize = gpu.indexType == GL_UNSIGNED_INT ? 4 : 2;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), gpu.indexType,
                           reinterpret_cast<void*>(first * indexSize));
        }
    }

    // Into the frame, or into the camera's reduced picture when it is due, whose last stretched copy
    // the frame then starts from.
    void DrawWorld(const RenderQueue& queue, int width, int height) {
        const Camera* camera = queue.camera();
        if (camera && ReducedPicture::Wanted(*camera)) {
            if (reducedPicture.BeginDraw(*camera, width, height, Time::unscaledTime())) {
                ClearAndDrawScene(queue);
                // Drawn before EndDraw so that the shade becomes part of the reduced picture, and
                // sized to that picture rather than to the screen.
                if (camera->pictureShade.a > 0.0f) DrawShade(camera->pictureShade, reducedPicture.width(), reducedPicture.height());
                reducedPicture.EndDraw();
            }
            // Runs whether or not the picture was redrawn just now, so the frame gets a world on
            // the turns in between as well.
            reducedPicture.CopyTo(framebuffer);
            return;
        }
        reducedPicture.Forget();
        // The previous frame ended with the window's framebuffer bound, and EnsureFramebuffer
        // usually returns without binding ours.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        ClearAndDrawScene(queue);
    }

    // Works on whichever framebuffer is bound, so it serves both the frame and the reduced
    // picture. Without a camera the result is plain black.
    void ClearAndDrawScene(const RenderQueue& queue) {
        glm::vec4 clear = queue.camera() ? queue.camera()->backgroundColor : glm::vec4(0, 0, 0, 1);
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        // glClear respects the depth mask; with writing off, the old depth values would remain and
        // hide the new scene.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (queue.camera()) DrawScene(queue);
    }

    // Needs a camera in the queue. Sets the uniforms shared by the whole frame, then draws opaque,
    // transparent and overlay items in that order, each relying on the GL state left by the step
    // before.
    void DrawScene(const RenderQueue& queue) {
        const Camera& camera = *queue.camera();
        glUseProgram(sceneProgram);
        glUniformMatrix4fv(scene.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjectionMatrix()));
        glUniform1i(scene.texture, 0);
        const glm::vec3 ambient(RenderSettings::ambientLight);
        glUniform3fv(scene.ambient, 1, glm::value_ptr(ambient));
        const Light* light = Light::main();
        // Without a main light its colour is black, so lit surfaces show the ambient colour alone;
        // the direction is then just a valid filler.
        glm::vec3 direction = light ? glm::normalize(light->transform().forward()) : glm::vec3(0, -1, 0);
        glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
        glUniform3fv(scene.lightDirection, 1, glm::value_ptr(direction));
        glUniform3fv(scene.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(scene.fogColor, 1, glm::value_ptr(RenderSettings::fogColor));
        glUniform2f(scene.fogRange, RenderSettings::fogStart, RenderSettings::fogEnd);
        glm::vec3 eye = camera.transform().position();
        glUniform3fv(scene.eye, 1, glm::value_ptr(eye));

        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a surface drawn later at exactly the same depth show over the earlier
        // one.
        glDepthFunc(GL_LEQUAL);
        // The game's front faces are clockwise; the left-handed projection keeps them so on screen.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawItems(queue.opaque());

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still hidden by the solid world but write no depth, so that they
        // do not cut holes in one another.
        glDepthMask(GL_FALSE);
        DrawItems(queue.transparent());
        // Must be on again before the overlay layers, whose depth clear would otherwise have no
        // effect.
        glDepthMask(GL_TRUE);
        DrawOverlayLayers(queue.overlay());
    }

    // Over a cleared depth the world cannot hide them; they still hide their own far sides.
    void DrawOverlayLayers(const std::vector<DrawItem>& items) {
        if (items.empty()) return;
        // Relies on the queue placing opaque and cut-out items first; the first item of another
        // kind splits the list in two. If there is none, the second part is empty.
        const auto firstSeeThrough = std::find_if(items.begin(), items.end(), [](const DrawItem& item) {
            return item.material->kind != ShaderKind::Opaque && item.material->kind != ShaderKind::AlphaCutout;
        });
        const std::span<const DrawItem> all(items);
        const size_t solid = static_cast<size_t>(firstSeeThrough - items.begin());
        glClear(GL_DEPTH_BUFFER_BIT);
        // Blending is still on from the transparent pass. Its blend function stays set and is used
        // again for the see-through part below.
        glDisable(GL_BLEND);
        DrawItems(all.first(solid));
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        DrawItems(all.subspan(solid));
        glDepthMask(GL_TRUE);
    }

    // One colour over the whole of the bound framebuffer, blended by its alpha.
    void DrawShade(glm::vec4 color, int width, int height) {
        // Uses the overlay program with the target's size as its screen size, so a quad from (0,
        // 0) to (w, h) covers the target exactly.
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const Vertex2D corners[4] = {{{0, 0}, {0, 0}, color}, {{0, h}, {0, 1}, color}, {{w, h}, {1, 1}, color}, {{w, 0}, {1, 0}, color}};
        const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        glUseProgram(overlayProgram);
        glUniform2f(overlayScreen, w, h);
        glUniform1i(overlayTexture, 0);
        // With the test off, depth is neither compared nor written, so the quad covers everything
        // drawn before it. DrawScene turns test and culling on again for the next scene.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
        // Goes to overlayIndices, the index buffer remembered by the vertex array bound above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }

    // Draws the pending 2D batches in list order, so later ones lie on top. Each batch is one draw
    // call that refills the shared buffers.
    void DrawOverlay(int width, int height) {
        const auto& batches = Draw2D::pending();
        if (batches.empty()) return;
        glUseProgram(overlayProgram);
        glUniform2f(overlayScreen, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(overlayTexture, 0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(overlayVao);
        glActiveTexture(GL_TEXTURE0);
        for (const Batch2D& batch : batches) {
            // A negative width means no clipping, while a width of 0 clips everything away. A
            // negative height is raised to 0, since glScissor rejects negative sizes: (10, 20,
            // 100, -5) draws nothing.
            if (batch.clipRect.z >= 0.0f) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(batch.clipRect.x), static_cast<GLint>(batch.clipRect.y),
                          static_cast<GLsizei>(batch.clipRect.z), static_cast<GLsizei>(std::max(batch.clipRect.w, 0.0f)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
            glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex2D)),
                         batch.vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
                         batch.indices.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        // The scissor would also cut the copy to the window and the next frame's clear.
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }
};

// Compiles shaders and creates GL objects at once, so a context must already be current.
RendererGL::RendererGL() : m_backend(std::make_unique<Backend>()) {}

// Defined here, where Backend is a complete type, because destroying m_backend needs its
// destructor.
RendererGL::~RendererGL() = default;

void RendererGL::ContextRecreated() {
    // Must come before the assignment below, which destroys the old Backend; its destructor then
    // leaves the GL names alone.
    m_backend->contextAlive = false;
    m_backend = std::make_unique<Backend>();
    Log::Info("The graphics context was recreated; meshes and textures are uploaded again");
    // Comes after the new Backend is in place, so anything rebuilt is uploaded to the new context.
    // The callback may be unset.
    if (rebuildDroppedMeshes) rebuildDroppedMeshes();
}

// Counts cache entries, including those of meshes that have died since the last ReleaseUnused.
size_t RendererGL::cachedMeshCount() const { return m_backend->meshes.size(); }

// The white texture is kept outside the cache and is not counted.
size_t RendererGL::cachedTextureCount() const { return m_backend->textures.size(); }

void RendererGL::DrawFrame(const RenderQueue& queue) {
    Backend& b = *m_backend;
    // Done before drawing, so no reference into the caches is held while entries are erased.
    b.ReleaseUnused();
    const int width = Screen::width(), height = Screen::height();
    b.EnsureFramebuffer(width, height);
    b.DrawWorld(queue, width, height);
    b.DrawOverlay(width, height);

    // Show the frame; our own buffer keeps it readable after the swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, b.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target have the same size, so each pixel is copied one to one. Only colour is
    // needed; the depth stays behind.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    b.hasFrame = true;
}

// Copies the last finished frame into a new texture, bottom row first as glReadPixels delivers it.
// Null until a frame has been drawn.
std::shared_ptr<Texture> RendererGL::ReadFrame() {
    Backend& b = *m_backend;
    if (!b.hasFrame) return nullptr;
    // Uses the size of the stored frame, not that of the screen, which may have changed since it
    // was drawn.
    std::vector<uint8_t> pixels(static_cast<size_t>(b.frameWidth) * static_cast<size_t>(b.frameHeight) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, b.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, b.frameWidth, b.frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return Texture::FromRGBA(b.frameWidth, b.frameHeight, std::move(pixels));
}

}  // namespace Cubrix
