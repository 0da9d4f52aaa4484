#pragma once
// A picture for images: a region of a texture, its size in pixels and the borders a sliced image keeps.

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Cubrix {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;   // null draws plain white (the image's colour)
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (bottom-left), u1, v1 (top-right)
    glm::vec2 size{0.0f};               // pixels; gives the aspect for preserve-aspect
    glm::vec4 border{0.0f};             // left, bottom, right, top in pixels, for sliced images
};

}  // namespace Cubrix
