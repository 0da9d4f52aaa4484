#pragma once
// A burst of textured quads flying out of the object's position, falling under gravity onto a
// floor below it and disappearing after their lifetime. The renderer draws them facing the camera.

#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class Texture;

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age = 0.0f;
};

class ParticleBurst : public Component {
public:
    int count = 12;
    float lifetime = 1.0f;          // seconds
    float speed = 3.0f;             // units per second, in random directions of the upper half
    float gravity = 9.81f;          // units per second squared, downward
    float size = 0.15f;             // edge of a quad in units
    float spawnExtent = 0.0f;       // the bits start anywhere in a cube of this half edge
    // How far below the start the bits come to rest (the ground under a broken block), so they stay
    // in sight for their lifetime; infinity lets them fall on.
    float floorBelow = std::numeric_limits<float>::infinity();
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture;  // null: plain colour
    glm::vec4 uvRect{0, 0, 1, 1};      // x, y, w, h in texture coordinates
    bool playOnStart = true;
    unsigned seed = 0;                 // 0: a different burst every time

    void OnEnable() override { s_all.push_back(this); }
    void OnDisable() override { std::erase(s_all, this); }
    void Start() override;
    void Update() override;

    // Starts a new burst at the object's current position.
    void Play();
    bool isPlaying() const { return !m_particles.empty(); }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Enabled bursts of active objects, for the renderer.
    static const std::vector<ParticleBurst*>& all() { return s_all; }

private:
    std::vector<Particle> m_particles;
    float m_floorY = 0.0f;
    static inline std::vector<ParticleBurst*> s_all;
};

}  // namespace Cubrix
