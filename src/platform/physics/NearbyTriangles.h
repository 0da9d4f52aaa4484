#pragma once
// Inside the physics folder only. The mesh triangles (and grid cubes) around a spot, in world space, kept between
// queries until a mesh collider changes: a mover sweeps several times a frame, and on the next
// frames, through much the same few triangles.

#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

struct PhysicsBody;

class NearbyTriangles {
public:
    struct Triangle {
        glm::vec3 corners[3];
        glm::vec3 low, high;
    };
    // A collider cube of a mesh kept on a cell grid, met as a box rather than as its twelve triangles.
    struct Box {
        glm::vec3 low, high;
    };
    // The triangles of one mesh body, triangles[begin, end), and its boxes[boxBegin, boxEnd).
    struct Group {
        PhysicsBody* body;
        size_t begin, end;
        size_t boxBegin, boxEnd;
    };

    // How far around the box asked for triangles are kept, for the queries that follow.
    static constexpr float kMargin = 1.0f;

    // A mesh collider came, went, moved or changed shape.
    void Invalidate() { m_valid = false; }
    // Whether what is kept covers the box from low to high and is not far larger (as after a long sweep).
    bool Serves(glm::vec3 low, glm::vec3 high) const;
    // Keeps the triangles of these mesh bodies whose boxes touch the box from low to high, widened by kMargin.
    void Gather(const std::vector<PhysicsBody*>& meshBodies, glm::vec3 low, glm::vec3 high);

    const std::vector<Triangle>& triangles() const { return m_triangles; }
    const std::vector<Box>& boxes() const { return m_boxes; }
    const std::vector<Group>& groups() const { return m_groups; }

private:
    bool m_valid = false;
    glm::vec3 m_low{0.0f}, m_high{0.0f};
    std::vector<Triangle> m_triangles;
    std::vector<Box> m_boxes;
    std::vector<Group> m_groups;
};

}  // namespace Cubrix
