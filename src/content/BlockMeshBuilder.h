#pragma once
// Collects the faces of one block mesh. Faces are convex polygons given in either turning order
// with their outward normal; the builder stores them clockwise as seen from outside (the front
// face order of the renderer) and maps each point into its atlas tile.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace Cubrix {

// Atlas tiles of the six faces of a box, named by the direction each face looks.
struct FaceTiles {
    int up = 0, down = 0, right = 0, left = 0, forward = 0, back = 0;

    static FaceTiles All(int tile) { return {tile, tile, tile, tile, tile, tile}; }
    static FaceTiles Column(int top, int bottom, int side) { return {top, bottom, side, side, side, side}; }
};

// Which faces of a box to emit; leave out faces that touch another part of the same block.
enum FaceMask : unsigned {
    FaceUp = 1, FaceDown = 2, FaceRight = 4, FaceLeft = 8, FaceForward = 16, FaceBack = 32, FaceAll = 63
};

class BlockMeshBuilder {
public:
    // Tile-local UVs come from projecting the points onto the face's plane, so neighbouring
    // pieces of a block continue one picture.
    void AddPolygon(glm::vec3 normal, std::vector<glm::vec3> points, int tile);
    void AddPolygon(glm::vec3 normal, std::vector<glm::vec3> points, std::vector<glm::vec2> localUV, int tile);
    void AddBox(glm::vec3 min, glm::vec3 max, const FaceTiles& tiles, unsigned faces = FaceAll);
    // A quad seen from both sides (plants, ladders): two faces back to back.
    void AddTwoSidedQuad(glm::vec3 normal, const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& localUV, int tile);

    std::shared_ptr<Mesh> Build() const;
    bool empty() const { return m_vertices.empty(); }

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec2> m_uv;
    std::vector<uint32_t> m_triangles;
};

}  // namespace Cubrix
