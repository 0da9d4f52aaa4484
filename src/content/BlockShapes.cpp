/*
 * Reads shape names and builds the mesh of each shape from boxes and polygons. ParseShape turns
 * text into a shape and variant; BuildShapeMesh later switches on that pair and lets a helper fill
 * a BlockMeshBuilder that lives only for the call. The helpers index the tile list and the water
 * tables directly, so ShapeAcceptsTileCount and ParseShape have to approve the input first.
 * Nothing is shared between calls except constant tables.
 */
#include "content/BlockShapes.h"

#include <array>
#include <charconv>
#include <string>

#include "content/BlockMeshBuilder.h"

namespace Cubrix {
namespace {

struct ShapeName {
    std::string_view name;
    BlockShape shape;
};

// ParseShape searches these names and matches them exactly, including case. A new BlockShape can
// be named in the block table only once it has an entry here.
constexpr std::array ShapeNames = {
    ShapeName{"none", BlockShape::None},
    ShapeName{"cube", BlockShape::Cube},
    ShapeName{"slab", BlockShape::Slab},
    ShapeName{"top_slab", BlockShape::TopSlab},
    ShapeName{"vertical_slab", BlockShape::VerticalSlab},
    ShapeName{"stairs", BlockShape::Stairs},
    ShapeName{"slope", BlockShape::Slope},
    ShapeName{"pillar", BlockShape::Pillar},
    ShapeName{"cross", BlockShape::Cross},
    ShapeName{"door_closed", BlockShape::DoorClosed},
    ShapeName{"door_open", BlockShape::DoorOpen},
    ShapeName{"bed", BlockShape::Bed},
    ShapeName{"sofa", BlockShape::Sofa},
    ShapeName{"fence", BlockShape::Fence},
    ShapeName{"ladder", BlockShape::Ladder},
    ShapeName{"window", BlockShape::Window},
    ShapeName{"banner", BlockShape::Banner},
    ShapeName{"savepoint", BlockShape::SavePoint},
    ShapeName{"water_source_top", BlockShape::WaterSourceTop},
    ShapeName{"water_source_bottom", BlockShape::WaterSourceBottom},
    ShapeName{"water_middle", BlockShape::WaterMiddle},
    ShapeName{"water_end", BlockShape::WaterEnd},
    ShapeName{"creature", BlockShape::Creature},
};

// Marks the shapes whose tiles go through BoxTiles and which therefore accept 1, 3 or 6 tiles.
// BuildShapeMesh must call BoxTiles for the same shapes.
bool IsBox(BlockShape shape) {
    switch (shape) {
    case BlockShape::Cube: case BlockShape::Slab: case BlockShape::TopSlab: case BlockShape::VerticalSlab:
    case BlockShape::Stairs: case BlockShape::Slope: case BlockShape::Pillar:
        return true;
    default:
        return false;
    }
}

// Spreads the row's tiles over six faces. For example {4, 5, 6} gives up 4, down 5 and 6 on the
// four sides. Other counts use the first tile everywhere, and an empty list throws from at(0).
FaceTiles BoxTiles(const std::vector<int>& t) {
    if (t.size() == 6) return {t[0], t[1], t[2], t[3], t[4], t[5]};
    if (t.size() == 3) return FaceTiles::Column(t[0], t[1], t[2]);
    return FaceTiles::All(t.at(0));
}

// Half the edge of a block, so -H and H are the limits of its voxel and 0 is the middle.
constexpr float H = 0.5f;

// A wedge of five faces: the front edge has no height, so there is no forward face and the forward
// tile goes unused. The slanted face falls from y = H at the back to y = -H at the front, which
// makes its normal (0, 1, 1) normalized, and it takes the up tile.
void Slope(BlockMeshBuilder& b, const FaceTiles& t) {
    b.AddPolygon({0, -1, 0}, {{-H, -H, -H}, {H, -H, -H}, {H, -H, H}, {-H, -H, H}}, t.down);
    b.AddPolygon({0, 0, -1}, {{-H, -H, -H}, {-H, H, -H}, {H, H, -H}, {H, -H, -H}}, t.back);
    b.AddPolygon({-1, 0, 0}, {{-H, -H, -H}, {-H, -H, H}, {-H, H, -H}}, t.left);
    b.AddPolygon({1, 0, 0}, {{H, -H, -H}, {H, H, -H}, {H, -H, H}}, t.right);
    b.AddPolygon(glm::normalize(glm::vec3(0, 1, 1)), {{-H, H, -H}, {H, H, -H}, {H, -H, H}, {-H, -H, H}}, t.up);
}

void Stairs(BlockMeshBuilder& b, const FaceTiles& t) {
    // The lower box omits its whole top, because the back half of it lies under the upper step.
    // The polygon after it restores only the front half, z from 0 to H, and the upper box omits
    // its bottom. Together they cover the outside without hidden or overlapping faces at y = 0.
    b.AddBox({-H, -H, -H}, {H, 0, H}, t, FaceAll & ~FaceUp);
    b.AddPolygon({0, 1, 0}, {{-H, 0, 0}, {-H, 0, H}, {H, 0, H}, {H, 0, 0}}, t.up);
    b.AddBox({-H, 0, -H}, {H, H, 0}, t, FaceAll & ~FaceDown);
}

// Each quad stands on a diagonal of the block, and its normal is at right angles to that diagonal:
// the first runs along (1, 0, 1) and faces (1, 0, -1). The UVs are given outright so that each
// quad shows the whole tile, although it is wider than one block: 0.9 times the square root of 2,
// about 1.27.
void Cross(BlockMeshBuilder& b, int tile) {
    const std::vector<glm::vec2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float d = 0.45f;
    b.AddTwoSidedQuad(glm::normalize(glm::vec3(1, 0, -1)), {{-d, -H, -d}, {d, -H, d}, {d, H, d}, {-d, H, -d}}, uv, tile);
    b.AddTwoSidedQuad(glm::normalize(glm::vec3(1, 0, 1)), {{-d, -H, d}, {d, -H, -d}, {d, H, -d}, {-d, H, d}}, uv, tile);
}

void Door(BlockMeshBuilder& b, const std::vector<int>& t, bool open) {
    const int lower = t[0], upper = t[1], edge = t[2];
    // Three sixteenths of a block. Closed, the leaf is this thin in z; open, in x.
    const float thick = 0.1875f;
    // Closed, the leaf stands against the back; open, it has swung onto the left side.
    const glm::vec3 lo = open ? glm::vec3(-H, -H, -H) : glm::vec3(-H, -H, -H);
    const glm::vec3 hi = open ? glm::vec3(-H + thick, H, H) : glm::vec3(H, H, -H + thick);
    // The door picture belongs on the two broad faces. These are forward and back when closed but
    // right and left when open, so the tiles change places with the edge tile.
    const FaceTiles lowerTiles = open ? FaceTiles{edge, edge, lower, lower, edge, edge} : FaceTiles{edge, edge, edge, edge, lower, lower};
    const FaceTiles upperTiles = open ? FaceTiles{edge, edge, upper, upper, edge, edge} : FaceTiles{edge, edge, edge, edge, upper, upper};
    b.AddBox(lo, hi, lowerTiles, FaceAll & ~FaceUp);
    // The upper half is the same box one block higher, from y = 0.5 to 1.5. Both halves leave out
    // the face where they meet.
    b.AddBox(lo + glm::vec3(0, 1, 0), hi + glm::vec3(0, 1, 0), upperTiles, FaceAll & ~FaceDown);
}

// Built from the bottom up: the frame ends at y = -0.25, the blanket lies on it up to 0, and the
// pillow rests on the blanket up to 0.125. The blanket starts at z = -0.375, where the headboard
// ends, so the two do not overlap. Moving one of these heights means moving the piece above it
// too.
void Bed(BlockMeshBuilder& b, const std::vector<int>& t) {
    const int blanket = t[0], wood = t[1], pillow = t[2];
    b.AddBox({-H, -H, -H}, {H, -0.25f, H}, FaceTiles::All(wood));
    b.AddBox({-0.4375f, -0.25f, -0.375f}, {0.4375f, 0.0f, H}, FaceTiles::Column(blanket, blanket, blanket), FaceAll & ~FaceDown);
    b.AddBox({-0.375f, 0.0f, -0.375f}, {0.375f, 0.125f, -0.125f}, FaceTiles::All(pillow), FaceAll & ~FaceDown);
    b.AddBox({-H, -0.25f, -H}, {H, 0.375f, -0.375f}, FaceTiles::All(wood), FaceAll & ~FaceDown);
}

// The seat fills the gap left by the backrest, which ends at z = -0.25, and the two arms, which
// begin at x = -0.375 and 0.375. All cloth parts start at y = -0.375, the top of the wooden base,
// so their bottoms are left out.
void Sofa(BlockMeshBuilder& b, const std::vector<int>& t) {
    const int fabric = t[0], wood = t[1];
    const FaceTiles cloth = FaceTiles::All(fabric);
    b.AddBox({-H, -H, -H}, {H, -0.375f, H}, FaceTiles::All(wood));
    b.AddBox({-0.375f, -0.375f, -0.25f}, {0.375f, -0.0625f, H}, cloth, FaceAll & ~FaceDown);
    b.AddBox({-H, -0.375f, -H}, {H, 0.4375f, -0.25f}, cloth, FaceAll & ~FaceDown);
    b.AddBox({-H, -0.375f, -0.25f}, {-0.375f, 0.125f, H}, cloth, FaceAll & ~FaceDown);
    b.AddBox({0.375f, -0.375f, -0.25f}, {H, 0.125f, H}, cloth, FaceAll & ~FaceDown);
}

void Fence(BlockMeshBuilder& b, int wood) {
    const FaceTiles t = FaceTiles::All(wood);
    b.AddBox({-0.125f, -H, -0.125f}, {0.125f, H, 0.125f}, t);
    // Two rails, each 0.125 high, run from the post to both sides of the voxel. The face touching
    // the post is left out, while the outer end is kept because it can be seen when no block
    // stands beside it.
    for (float y : {-0.1875f, 0.25f}) {
        b.AddBox({-H, y, -0.0625f}, {-0.125f, y + 0.125f, 0.0625f}, t, FaceAll & ~FaceRight);
        b.AddBox({0.125f, y, -0.0625f}, {H, y + 0.125f, 0.0625f}, t, FaceAll & ~FaceLeft);
    }
}

void Ladder(BlockMeshBuilder& b, int tile) {
    // One sixteenth of a block in front of the voxel's back, so the quad does not lie in the same
    // plane as the face of a block behind it.
    const float z = -0.4375f;
    b.AddTwoSidedQuad({0, 0, 1}, {{-H, -H, z}, {H, -H, z}, {H, H, z}, {-H, H, z}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, tile);
}

void Window(BlockMeshBuilder& b, const std::vector<int>& t) {
    // The pane tile covers the broad forward and back faces, and the frame tile the four narrow
    // edges of a sheet 0.125 thick.
    b.AddBox({-H, -H, -0.0625f}, {H, H, 0.0625f}, {t[1], t[1], t[1], t[1], t[0], t[0]});
}

void Banner(BlockMeshBuilder& b, const std::vector<int>& t) {
    const int cloth = t[0], pole = t[1];
    b.AddBox({-H, 0.375f, -H}, {H, 0.4375f, -0.4375f}, FaceTiles::All(pole));
    // The cloth hangs from the underside of the pole at y = 0.375, so its top is left out. Its
    // front is level with the pole's front at z = -0.4375.
    b.AddBox({-0.4375f, -0.5f, -0.4688f}, {0.4375f, 0.375f, -0.4375f}, {pole, pole, pole, pole, cloth, cloth}, FaceAll & ~FaceUp);
}

void SavePoint(BlockMeshBuilder& b, const std::vector<int>& t) {
    b.AddBox({-H, -H, -H}, {H, -0.25f, H}, FaceTiles::Column(t[0], t[1], t[1]));
    b.AddBox({-0.1875f, -0.25f, -0.1875f}, {0.1875f, 0.3125f, 0.1875f}, FaceTiles::All(t[1]), FaceAll & ~FaceDown);
}

// Water: sides are drawn only where the water is open; the back of a flow (its source side)
// never is. The surface is also drawn from below so it can be seen while diving.
struct WaterSides {
    // True means the side is drawn, so a bounded side is false.
    bool right, left, forward, back;
};

// backHeight is the surface's y at z = -H and frontHeight its y at z = H. The right and left sides
// follow that slope, while forward and back are rectangles up to their own height. Heights are
// measured from the voxel centre, so a front of -0.1875 leaves a forward side 0.3125 high.
void Water(BlockMeshBuilder& b, int tile, WaterSides open, float backHeight, float frontHeight, bool surface) {
    const float hb = backHeight, hf = frontHeight;
    if (surface) {
        const std::vector<glm::vec3> top = {{-H, hb, -H}, {-H, hf, H}, {H, hf, H}, {H, hb, -H}};
        // At right angles to the slope for any two heights. Falling from 0.375 to 0.125 gives (0,
        // 1, 0.25) before normalizing, tilted toward the flow; equal heights give straight up.
        const glm::vec3 n = glm::normalize(glm::vec3(0, 1, hb - hf));
        b.AddPolygon(n, top, tile);
        b.AddPolygon(-n, top, tile);
    }
    if (open.right) b.AddPolygon({1, 0, 0}, {{H, -H, -H}, {H, hb, -H}, {H, hf, H}, {H, -H, H}}, tile);
    if (open.left) b.AddPolygon({-1, 0, 0}, {{-H, -H, -H}, {-H, -H, H}, {-H, hf, H}, {-H, hb, -H}}, tile);
    if (open.forward) b.AddPolygon({0, 0, 1}, {{-H, -H, H}, {H, -H, H}, {H, hf, H}, {-H, hf, H}}, tile);
    if (open.back) b.AddPolygon({0, 0, -1}, {{-H, -H, -H}, {-H, hb, -H}, {H, hb, -H}, {H, -H, -H}}, tile);
}

// The pieces join without a step: a middle starts at the source's 0.375 and falls to 0.125, and an
// end starts at 0.125 and falls to -0.1875. Changing one value moves both surfaces that meet
// there.
constexpr float SourceHeight = 0.375f, MiddleFront = 0.125f, EndFront = -0.1875f;

// Source variants by the sides that are bounded (blocked or water), modelled for dir 0.
constexpr WaterSides SourceOpen[6] = {
    {true, true, true, true}, {true, true, true, false}, {false, true, true, false},
    {true, true, false, false}, {false, false, true, false}, {false, false, false, false},
};
// Middle variants by which of front, left and right are bounded.
constexpr WaterSides MiddleOpen[8] = {
    {true, true, true, false}, {true, true, false, false}, {true, false, true, false}, {false, true, true, false},
    {false, false, true, false}, {true, false, false, false}, {false, true, false, false}, {false, false, false, false},
};
// End variants by bounded sides: none, left, right, both. The front is drawn in each of them.
constexpr WaterSides EndOpen[4] = {
    {true, true, true, false}, {true, false, true, false}, {false, true, true, false}, {false, false, true, false},
};

}  // namespace

// A missing suffix means variant 0, so "water_middle" equals "water_middle:0". The whole suffix
// must be a number: "water_middle:", "water_middle:3x" and "water_middle:8" all fail.
std::optional<ShapeInfo> ParseShape(std::string_view text) {
    const size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    int variant = 0;
    if (colon != std::string_view::npos) {
        const std::string_view digits = text.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), variant);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    }
    for (const ShapeName& entry : ShapeNames)
        if (entry.name == name) {
            const int count = ShapeVariantCount(entry.shape);
            // A shape with a single variant takes no suffix at all, so even "cube:0" is refused.
            if (variant < 0 || variant >= count || (count == 1 && colon != std::string_view::npos)) return std::nullopt;
            return ShapeInfo{entry.shape, variant};
        }
    return std::nullopt;
}

// These counts must equal the sizes of SourceOpen, MiddleOpen and EndOpen, because BuildShapeMesh
// indexes those arrays with the variant and does no check of its own.
int ShapeVariantCount(BlockShape shape) {
    switch (shape) {
    case BlockShape::WaterSourceTop: case BlockShape::WaterSourceBottom: return 6;
    case BlockShape::WaterMiddle: return 8;
    case BlockShape::WaterEnd: return 4;
    default: return 1;
    }
}

// Keeps the unchecked tile indexing in the helpers within range. A helper that starts to read
// another tile needs its count raised here as well.
bool ShapeAcceptsTileCount(BlockShape shape, size_t count) {
    if (IsBox(shape)) return count == 1 || count == 3 || count == 6;
    switch (shape) {
    case BlockShape::None: case BlockShape::Creature: return count == 0;
    case BlockShape::DoorClosed: case BlockShape::DoorOpen: case BlockShape::Bed: return count == 3;
    case BlockShape::Sofa: case BlockShape::Window: case BlockShape::Banner: case BlockShape::SavePoint: return count == 2;
    default: return count == 1;
    }
}

// Needs a variant and tile count that passed the checks above. Creatures give null here because
// BlockSet::MeshFor takes their mesh from the creature model instead.
std::shared_ptr<Mesh> BuildShapeMesh(const ShapeInfo& info, const std::vector<int>& tiles) {
    if (info.shape == BlockShape::None || info.shape == BlockShape::Creature) return nullptr;
    BlockMeshBuilder b;
    switch (info.shape) {
    case BlockShape::Cube: b.AddBox({-H, -H, -H}, {H, H, H}, BoxTiles(tiles)); break;
    case BlockShape::Slab: b.AddBox({-H, -H, -H}, {H, 0, H}, BoxTiles(tiles)); break;
    case BlockShape::TopSlab: b.AddBox({-H, 0, -H}, {H, H, H}, BoxTiles(tiles)); break;
    case BlockShape::VerticalSlab: b.AddBox({-H, -H, -H}, {H, H, 0}, BoxTiles(tiles)); break;
    case BlockShape::Pillar: b.AddBox({-0.25f, -H, -0.25f}, {0.25f, H, 0.25f}, BoxTiles(tiles)); break;
    case BlockShape::Stairs: Stairs(b, BoxTiles(tiles)); break;
    case BlockShape::Slope: Slope(b, BoxTiles(tiles)); break;
    case BlockShape::Cross: Cross(b, tiles[0]); break;
    case BlockShape::DoorClosed: Door(b, tiles, false); break;
    case BlockShape::DoorOpen: Door(b, tiles, true); break;
    case BlockShape::Bed: Bed(b, tiles); break;
    case BlockShape::Sofa: Sofa(b, tiles); break;
    case BlockShape::Fence: Fence(b, tiles[0]); break;
    case BlockShape::Ladder: Ladder(b, tiles[0]); break;
    case BlockShape::Window: Window(b, tiles); break;
    case BlockShape::Banner: Banner(b, tiles); break;
    case BlockShape::SavePoint: SavePoint(b, tiles); break;
    case BlockShape::WaterSourceTop:
        Water(b, tiles[0], SourceOpen[info.variant], SourceHeight, SourceHeight, true);
        break;
    // The lower source block has sides up to the very top of the voxel and no surface, unlike the
    // top one, which stops at 0.375 and is closed by a level surface.
    case BlockShape::WaterSourceBottom: Water(b, tiles[0], SourceOpen[info.variant], H, H, false); break;
    case BlockShape::WaterMiddle: Water(b, tiles[0], MiddleOpen[info.variant], SourceHeight, MiddleFront, true); break;
    case BlockShape::WaterEnd: Water(b, tiles[0], EndOpen[info.variant], MiddleFront, EndFront, true); break;
    case BlockShape::None: case BlockShape::Creature: break;
    }
    return b.Build();
}

std::shared_ptr<Mesh> BuildColliderCube() {
    auto mesh = std::make_shared<Mesh>();
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    // Two triangles per face, in the order back, front, bottom, top, left, right. Corner order
    // sets the direction a triangle faces: in 0, 2, 1 the edges run along +y and +x, whose cross
    // product is -z, out of the back. Swapping two corners would turn that triangle inward.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5},
                       0);
    return mesh;
}

}  // namespace Cubrix
