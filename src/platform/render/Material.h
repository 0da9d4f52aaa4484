#pragma once
// How a submesh is drawn: a shader kind, a texture and a colour.

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Cubrix {

class Texture;

enum class ShaderKind { Opaque, AlphaCutout, Transparent, Unlit };

class Material {
public:
    std::string name;
    ShaderKind kind = ShaderKind::Opaque;
    std::shared_ptr<Texture> texture;
    glm::vec4 color{1.0f};
    float alphaCutoff = 0.5f;
    // Off for what lies beyond the fog by design: the sky and the clouds.
    bool fog = true;
};

}  // namespace Cubrix
