/*
 * Play creates the particles, Update moves them, stops them at the floor and drops the expired
 * ones, and an empty list means that nothing is playing.
 */
#include "platform/render/ParticleBurst.h"

#include <random>

#include "platform/time/Time.h"

namespace Cubrix {

void ParticleBurst::Start() {
    if (playOnStart) Play();
}

void ParticleBurst::Play() {
    static std::random_device entropy;
    std::mt19937 random(seed != 0 ? seed : entropy());
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Never zero, so the direction always has a length to normalise.
    std::uniform_real_distribution<float> upward(0.2f, 1.0f);
    std::uniform_real_distribution<float> spread(0.5f, 1.0f);
    const glm::vec3 origin = transform().position();
    // Half a quad is added so that the bits do not sink halfway into the floor; an infinite
    // floorBelow gives minus infinity, which the test in Update never meets.
    m_floorY = origin.y - floorBelow + size * 0.5f;
    m_particles.clear();
    for (int i = 0; i < count; ++i) {
        glm::vec3 direction = glm::normalize(glm::vec3(unit(random), upward(random), unit(random)));
        const glm::vec3 start = origin + glm::vec3(unit(random), unit(random), unit(random)) * spawnExtent;
        m_particles.push_back(Particle{start, direction * speed * spread(random), 0.0f});
    }
}

void ParticleBurst::Update() {
    const float dt = Time::deltaTime();
    for (Particle& particle : m_particles) {
        particle.age += dt;
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
        if (particle.position.y < m_floorY) {
            particle.position.y = m_floorY;
            particle.velocity = glm::vec3(0.0f);
        }
    }
    std::erase_if(m_particles, [this](const Particle& p) { return p.age >= lifetime; });
}

}  // namespace Cubrix
