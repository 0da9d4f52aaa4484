/*
 * Keeps a cache of world-space triangles and grid cubes around one box. Gather refills it, with
 * one group for each mesh body that contributed something, and Serves tells whether a later box
 * can be answered from it. Bodies with a cell grid are read through the grid, the others through
 * Bullet's tree, searched in the mesh's local frame. Triangles from both pass through Collector,
 * whose world-space box test drops extras that the search let in.
 */
#include "platform/physics/NearbyTriangles.h"

#include <cmath>

#include "platform/physics/PhysicsBody.h"

namespace Cubrix {

namespace {
// Collects the triangles of one mesh, moved into the world, that touch a box.
struct Collector : btTriangleCallback {
    Collector(const PhysicsBody& body, glm::vec3 boxLow, glm::vec3 boxHigh,
              std::vector<NearbyTriangles::Triangle>& into)
        : rotation(glm::mat3_cast(body.rotation)),
          scale(body.builtScale),
          origin(ToGlm(body.object.getWorldTransform().getOrigin())),
          low(boxLow),
          high(boxHigh),
          triangles(into) {}
    void processTriangle(btVector3* corners, int, int) override {
        NearbyTriangles::Triangle triangle;
        // Scale comes first, then rotation, then position; another order would shear or misplace a
        // rotated mesh with uneven scale.
        for (int i = 0; i < 3; ++i) triangle.corners[i] = origin + rotation * (ToGlm(corners[i]) * scale);
        Keep(triangle);
    }
    void Keep(NearbyTriangles::Triangle& triangle) {
        triangle.low = glm::min(triangle.corners[0], glm::min(triangle.corners[1], triangle.corners[2]));
        triangle.high = glm::max(triangle.corners[0], glm::max(triangle.corners[1], triangle.corners[2]));
        // Touching counts as overlap, so a flat triangle lying exactly on the box's face is kept.
        if (glm::all(glm::lessThanEqual(triangle.low, high)) && glm::all(glm::lessThanEqual(low, triangle.high)))
            triangles.push_back(triangle);
    }
    glm::mat3 rotation;
    glm::vec3 scale, origin, low, high;
    std::vector<NearbyTriangles::Triangle>& triangles;
};
}  // namespace

bool NearbyTriangles::Serves(glm::vec3 low, glm::vec3 high) const {
    // On one axis, gathering 10 to 12 keeps 9 to 13, which serves 9.5 to 11. Gathering 10 to 30
    // keeps 9 to 31, which does not serve 10 to 12, because 31 is beyond 12 + 4.
    glm::vec3 slack(4.0f * kMargin);
    return m_valid && glm::all(glm::lessThanEqual(m_low, low)) && glm::all(glm::lessThanEqual(high, m_high)) &&
           glm::all(glm::lessThanEqual(low - slack, m_low)) && glm::all(glm::lessThanEqual(m_high, high + slack));
}

void NearbyTriangles::Gather(const std::vector<PhysicsBody*>& meshBodies, glm::vec3 low, glm::vec3 high) {
    m_triangles.clear();
    m_boxes.clear();
    m_groups.clear();
    low -= kMargin;
    high += kMargin;
    m_low = low;
    m_high = high;
    m_valid = true;
    glm::vec3 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
    for (PhysicsBody* body : meshBodies) {
        // Groups store index ranges rather than pointers, so they stay right when the vectors
        // grow.
        const size_t begin = m_triangles.size(), boxBegin = m_boxes.size();
        if (const CellGrid* grid = body->grid) {
            Collector collector(*body, low, high, m_triangles);
            auto keepBox = [&](glm::vec3 cubeLow, glm::vec3 cubeHigh) {
                const Box box{FromGridSpace(*body, cubeLow), FromGridSpace(*body, cubeHigh)};
                if (glm::all(glm::lessThanEqual(box.low, high)) && glm::all(glm::lessThanEqual(low, box.high)))
                    m_boxes.push_back(box);
            };
            grid->ForEachNear(GridSpace(*body, low), GridSpace(*body, high), keepBox, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
                Triangle triangle{{FromGridSpace(*body, a), FromGridSpace(*body, b), FromGridSpace(*body, c)}, {}, {}};
                collector.Keep(triangle);
            });
            if (m_triangles.size() > begin || m_boxes.size() > boxBegin)
                m_groups.push_back({body, begin, m_triangles.size(), boxBegin, m_boxes.size()});
            continue;
        }
        const CollisionMesh* mesh = body->builtShape.mesh.get();
        btBvhTriangleMeshShape* tree = mesh ? mesh->Tree() : nullptr;
        if (!tree) continue;
        // The box in the mesh's own unscaled frame; an axis scaled flat is searched whole.
        glm::quat toLocal = glm::inverse(body->rotation);
        glm::mat3 turn = glm::mat3_cast(toLocal);
        glm::vec3 localCentre = toLocal * (centre - ToGlm(body->object.getWorldTransform().getOrigin()));
        glm::vec3 localLow, localHigh;
        for (int axis = 0; axis < 3; ++axis) {
            // Half the width, along this local axis, of the box that encloses the turned one. A
            // cube with half size 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along
            // x.
            float extent = std::abs(turn[0][axis]) * half.x + std::abs(turn[1][axis]) * half.y +
                           std::abs(turn[2][axis]) * half.z;
            float scale = body->builtScale[axis];
            if (std::abs(scale) < 1e-6f) {
                localLow[axis] = -BT_LARGE_FLOAT;
                localHigh[axis] = BT_LARGE_FLOAT;
                continue;
            }
            // The reach uses the scale's size without its sign, so a mirrored axis still gets low
            // below high: centre 4, extent 1 and scale -2 give -2.5 to -1.5.
            float middle = localCentre[axis] / scale, reach = extent / std::abs(scale);
            localLow[axis] = middle - reach;
            localHigh[axis] = middle + reach;
        }
        Collector collector(*body, low, high, m_triangles);
        tree->processAllTriangles(&collector, ToBt(localLow), ToBt(localHigh));
        // Tree meshes yield no boxes, hence the empty box range.
        if (m_triangles.size() > begin) m_groups.push_back({body, begin, m_triangles.size(), boxBegin, boxBegin});
    }
}

}  // namespace Cubrix
