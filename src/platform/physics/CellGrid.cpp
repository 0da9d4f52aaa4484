/*
 * Turns a triangle mesh built largely of repeated unit cubes into a grid of cells and casts rays
 * through it. Build sorts the index list into cube cells and free triangles, BuildFromCells starts
 * from a list of cells, and both pass through ForTemplate, which refuses a template that is not a
 * unit box, and then Place, which sizes the grid and fills its tables. Cubes are kept as one bit
 * per cell; free triangles keep their corners and are listed under the cells they may touch.
 * Raycast walks the cells along the ray and reads both tables, while AllTriangles turns them back
 * into a mesh.
 */
#include "platform/physics/CellGrid.h"

#include <array>
#include <cmath>
#include <limits>

namespace Cubrix {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "corners are read as packed float triples");

namespace {
// Free triangles are listed under the cells of their box grown by this, so that a ray point that
// rounding puts just across a cell boundary still finds them.
constexpr float kBucketSlack = 1e-4f;
constexpr size_t kCubeCorners = 8, kCubeIndices = 36;

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether the template is an axis-aligned unit box: 8 distinct corners and 12 triangles that lie
// two by two on its six faces and cover each (their shared corners are the face's diagonal).
bool IsUnitBox(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& triangles) {
    // The sizes are checked first because the code below reads vertices[0] and uses fixed loops
    // over 8 corners and 36 indices.
    if (vertices.size() != kCubeCorners || triangles.size() != kCubeIndices) return false;
    glm::vec3 low = vertices[0], high = vertices[0];
    for (glm::vec3 v : vertices) {
        if (!IsFinite(v)) return false;
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    // An exact comparison: a side that is off by a rounding error is refused, since the grid steps
    // by exactly 1 per cell.
    if (high - low != glm::vec3(1.0f)) return false;
    // Names each vertex by three bits, one per axis, set where it lies on the high side: (high,
    // low, high) becomes 1 + 4 = 5. A coordinate that is neither low nor high ends the test, as
    // does a corner that appears twice.
    std::array<int, 8> corner{};
    for (size_t i = 0; i < 8; ++i) {
        int bits = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (vertices[i][axis] == high[axis]) bits |= 1 << axis;
            else if (vertices[i][axis] != low[axis]) return false;
        }
        corner[i] = bits;
        for (size_t j = 0; j < i; ++j)
            if (corner[j] == bits) return false;
    }
    // Per face (axis, side): the corners of its triangles, as bit masks over the 8 corners.
    std::array<std::vector<uint32_t>, 6> faces;
    for (size_t t = 0; t < 36; t += 3) {
        const uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 >= 8 || i1 >= 8 || i2 >= 8 || i0 == i1 || i1 == i2 || i0 == i2) return false;
        const int a = corner[i0], b = corner[i1], c = corner[i2];
        // A triangle lies on a face when its three corners agree in one bit. Corners 0, 2 and 1
        // differ in x and y but all have z clear, so the face is 2 * 2 + 0 = 4. Three distinct
        // corners cannot agree on two axes, so at most one face fits.
        int face = -1;
        for (int axis = 0; axis < 3 && face < 0; ++axis) {
            const int bit = 1 << axis;
            if ((a & bit) == (b & bit) && (b & bit) == (c & bit)) face = axis * 2 + ((a & bit) ? 1 : 0);
        }
        if (face < 0) return false;
        faces[static_cast<size_t>(face)].push_back((1u << a) | (1u << b) | (1u << c));
    }
    for (const std::vector<uint32_t>& face : faces) {
        if (face.size() != 2 || face[0] == face[1]) return false;
        // Two corners shared; on a diagonal they differ in two coordinates.
        const uint32_t shared = face[0] & face[1];
        int first = -1, second = -1;
        for (int i = 0; i < 8; ++i)
            if (shared & (1u << i)) (first < 0 ? first : second) = i;
        // Corners 1 and 2 give 1 ^ 2 = 3, two bits, a diagonal. Corners 0 and 1 give one bit, an
        // edge of the face: two triangles sharing that would overlap and leave part of the face
        // open.
        if (second < 0 || __builtin_popcount(static_cast<unsigned>(first ^ second)) != 2) return false;
    }
    return true;
}

// Where a ray enters and leaves the box, or nothing.
bool ClipToBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 low, glm::vec3 high, float& enter, float& leave,
               int& enterAxis) {
    // Starting at 0 keeps the part behind the origin out. An origin inside the box therefore
    // leaves enter at 0 and enterAxis at -1, which Raycast reads as not having come in through a
    // face.
    enter = 0.0f;
    leave = std::numeric_limits<float>::infinity();
    enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes either lies between them all the way or misses;
        // dividing by the zero would give no usable distance.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float near = (low[axis] - origin[axis]) * inverse, far = (high[axis] - origin[axis]) * inverse;
        if (near > far) std::swap(near, far);
        // The box is entered once the last near plane is passed and left at the first far one.
        // From x = -2 along +x, a box from 0 to 3 gives enter 2, leave 5 and axis 0.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
    }
    return enter <= leave;
}

// The crossing of ray and triangle at a distance in (0, before), from either side.
std::optional<float> CrossTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                                   float before, glm::vec3& normal) {
    // The Möller-Trumbore test: u and v are the weights of b and c at the crossing, and t is
    // measured in lengths of `direction`. Dividing by the signed determinant makes it work from
    // both sides.
    const glm::vec3 ab = b - a, ac = c - a;
    const glm::vec3 p = glm::cross(direction, ac);
    const float determinant = glm::dot(ab, p);
    // Near zero the ray runs along the triangle's plane or the triangle has no area, and the
    // division below would blow up.
    if (std::abs(determinant) < 1e-12f) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const glm::vec3 s = origin - a;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const glm::vec3 q = glm::cross(s, ab);
    const float v = glm::dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(ac, q) * inverse;
    if (!(t > 0.0f && t < before)) return std::nullopt;
    normal = glm::normalize(glm::cross(ab, ac));
    // Turned against the ray, so the normal does not depend on the winding of the triangle.
    if (glm::dot(normal, direction) > 0.0f) normal = -normal;
    return t;
}

// Rounds up to whole 64-bit words: 64 bits need one word, 65 need two.
size_t Words(size_t bits) { return (bits + 63) / 64; }
// The vector must already be long enough. Bit 70 is bit 6 of word 1.
void SetBit(std::vector<uint64_t>& bits, size_t at) { bits[at >> 6] |= uint64_t{1} << (at & 63); }
}  // namespace

std::unique_ptr<CellGrid> CellGrid::Build(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& triangles,
                                          const std::vector<glm::vec3>& cubeVertices,
                                          const std::vector<uint32_t>& cubeTriangles,
                                          const std::vector<CubeCopy>* knownCopies, size_t& dropped) {
    // Counts indices, not triangles: a tail too short for a triangle starts the count, and an
    // unusable triangle adds 3 later.
    dropped = triangles.size() % 3;
    std::unique_ptr<CellGrid> grid = ForTemplate(cubeVertices, cubeTriangles);
    if (!grid) return nullptr;

    // One pass: a run of 36 indices and 8 vertices that repeats the template at a whole-numbered
    // offset is a cube in that cell; anything else is a free triangle.
    const size_t cubeIndices = kCubeIndices, cubeCorners = kCubeCorners;
    // A copy's vertices start at its first index minus this one. If the template starts with index
    // 3 and a run with 11, the run's corners are vertices 8 to 15.
    const uint32_t firstIndex = cubeTriangles[0];
    std::vector<glm::ivec3> cubes;
    cubes.reserve(knownCopies ? knownCopies->size() : triangles.size() / cubeIndices);
    // Offsets are whole numbers well inside float's exact range, so a copy's first corner minus the
    // template's gives the offset back exactly; anything else is simply not taken for a cube.
    auto wholeNumber = [](float value, int32_t& whole) {
        // Written as a negated comparison so that NaN is refused too; the limit also keeps the
        // cast to int32_t in range.
        if (!(std::abs(value) < 16777216.0f)) return false;
        whole = static_cast<int32_t>(value);
        return static_cast<float>(whole) == value;
    };
    const float* templateCorners = &cubeVertices[0].x;
    auto cubeAt = [&](size_t i, glm::ivec3& cell) {
        // Both tests come before the subtraction and the reads: the first keeps the run inside the
        // index list, the second keeps the unsigned base from wrapping below zero.
        if (i + cubeIndices > triangles.size() || triangles[i] < firstIndex) return false;
        const uint32_t base = triangles[i] - firstIndex;
        if (size_t{base} + cubeCorners > vertices.size()) return false;
        // Fixed lengths and no early exits, so the compiler compares whole vector registers.
        bool same = true;
        for (size_t k = 0; k < kCubeIndices; ++k) same &= triangles[i + k] == cubeTriangles[k] + base;
        if (!same) return false;
        const float* corners = &vertices[base].x;
        const float offset[3] = {corners[0] - templateCorners[0], corners[1] - templateCorners[1],
                                 corners[2] - templateCorners[2]};
        if (!wholeNumber(offset[0], cell.x) || !wholeNumber(offset[1], cell.y) || !wholeNumber(offset[2], cell.z))
            return false;
        float expected[3 * kCubeCorners];
        for (size_t k = 0; k < kCubeCorners; ++k)
            for (size_t axis = 0; axis < 3; ++axis) expected[3 * k + axis] = templateCorners[3 * k + axis] + offset[axis];
        for (size_t k = 0; k < 3 * kCubeCorners; ++k) same &= corners[k] == expected[k];
        return same;
    };
    size_t nextKnown = 0;
    for (size_t i = 0; i + 2 < triangles.size();) {
        glm::ivec3 cell;
        // With a list of known copies no geometry is compared and the cells are taken as listed.
        // Only the next entry is looked at, so entries must come in ascending firstIndex, each at
        // a position this walk stops at; otherwise that run and the later ones are stored as free
        // triangles.
        if (knownCopies) {
            if (nextKnown < knownCopies->size() && (*knownCopies)[nextKnown].firstIndex == i &&
                i + cubeIndices <= triangles.size()) {
                cubes.push_back((*knownCopies)[nextKnown++].cell);
                i += cubeIndices;
                continue;
            }
        } else if (cubeAt(i, cell)) {
            cubes.push_back(cell);
            i += cubeIndices;
            continue;
        }
        bool usable = true;
        // The index is checked before the vertex is read. Infinite or NaN corners are refused
        // because they would spoil the bounds and the cell numbers in Place.
        for (size_t k = 0; k < 3; ++k) usable = usable && triangles[i + k] < vertices.size() && IsFinite(vertices[triangles[i + k]]);
        if (usable) {
            // Corners are copied out, not shared, so free triangle t is at 3 * t to 3 * t + 2;
            // Place and Raycast count on that.
            for (size_t k = 0; k < 3; ++k) grid->m_corners.push_back(vertices[triangles[i + k]]);
        } else {
            dropped += 3;
        }
        i += 3;
    }
    return Place(std::move(grid), cubes);
}

std::unique_ptr<CellGrid> CellGrid::BuildFromCells(const std::vector<glm::ivec3>& cells,
                                                   const std::vector<glm::vec3>& cubeVertices,
                                                   const std::vector<uint32_t>& cubeTriangles) {
    std::unique_ptr<CellGrid> grid = ForTemplate(cubeVertices, cubeTriangles);
    return grid ? Place(std::move(grid), cells) : nullptr;
}

std::unique_ptr<CellGrid> CellGrid::ForTemplate(const std::vector<glm::vec3>& cubeVertices,
                                                const std::vector<uint32_t>& cubeTriangles) {
    if (!IsUnitBox(cubeVertices, cubeTriangles)) return nullptr;
    auto grid = std::unique_ptr<CellGrid>(new CellGrid());
    grid->m_cubeVertices = cubeVertices;
    grid->m_cubeTriangles = cubeTriangles;
    grid->m_cubeLow = grid->m_cubeHigh = cubeVertices[0];
    for (glm::vec3 v : cubeVertices) {
        grid->m_cubeLow = glm::min(grid->m_cubeLow, v);
        grid->m_cubeHigh = glm::max(grid->m_cubeHigh, v);
    }
    return grid;
}

std::unique_ptr<CellGrid> CellGrid::Place(std::unique_ptr<CellGrid> grid, const std::vector<glm::ivec3>& cubes) {
    // With nothing to place, low and high below would keep their extreme starting values and no
    // size could be taken from them.
    if (cubes.empty() && grid->m_corners.empty()) return nullptr;
    grid->m_cubeCount = cubes.size();

    // The cell box and the exact bounds of everything.
    glm::ivec3 low(std::numeric_limits<int>::max()), high(std::numeric_limits<int>::min());
    for (glm::ivec3 cell : cubes) {
        low = glm::min(low, cell);
        high = glm::max(high, cell);
    }
    // A cube's bounds grow with its cell on every axis, so the outermost cells give the cubes' bounds.
    glm::vec3 boundsLow(std::numeric_limits<float>::infinity()), boundsHigh(-std::numeric_limits<float>::infinity());
    if (!cubes.empty()) {
        // Cells 2 to 5 on an axis with the template's low side at -0.5 give bounds from 1.5 to
        // 5.5.
        boundsLow = glm::vec3(low) + grid->m_cubeLow;
        boundsHigh = glm::vec3(high) + grid->m_cubeLow + 1.0f;
    }
    const size_t freeCount = grid->m_corners.size() / 3;
    std::vector<std::pair<glm::ivec3, glm::ivec3>> spans(freeCount);
    for (size_t t = 0; t < freeCount; ++t) {
        const glm::vec3* c = &grid->m_corners[3 * t];
        const glm::vec3 lo = glm::min(c[0], glm::min(c[1], c[2])), hi = glm::max(c[0], glm::max(c[1], c[2]));
        boundsLow = glm::min(boundsLow, lo);
        boundsHigh = glm::max(boundsHigh, hi);
        // Every cell a triangle's grown box overlaps, both ends included. The grid is widened to
        // hold these spans, so the cell numbers taken from them below stay in range.
        spans[t] = {grid->CellOf(lo - kBucketSlack), grid->CellOf(hi + kBucketSlack)};
        low = glm::min(low, spans[t].first);
        high = glm::max(high, spans[t].second);
    }
    grid->m_low = low;
    grid->m_size = high - low + 1;
    grid->m_boundsLow = boundsLow;
    grid->m_boundsHigh = boundsHigh;
    const size_t cells = static_cast<size_t>(grid->m_size.x) * static_cast<size_t>(grid->m_size.y) *
                         static_cast<size_t>(grid->m_size.z);
    grid->m_cubes.assign(Words(cells), 0);
    grid->m_hasTriangles.assign(Words(cells), 0);
    // Needs m_low and m_size, which CellIndex reads, and the bit table at its full length. A cell
    // listed twice just sets the same bit again.
    for (glm::ivec3 cell : cubes) SetBit(grid->m_cubes, grid->CellIndex(cell));

    // One (cell, triangle) pair per cell a triangle may touch, so a large triangle appears many
    // times.
    std::vector<std::pair<uint32_t, uint32_t>> buckets;
    for (size_t t = 0; t < freeCount; ++t) {
        const auto [from, to] = spans[t];
        for (int z = from.z; z <= to.z; ++z)
            for (int y = from.y; y <= to.y; ++y)
                for (int x = from.x; x <= to.x; ++x) {
                    const size_t at = grid->CellIndex({x, y, z});
                    SetBit(grid->m_hasTriangles, at);
                    buckets.emplace_back(static_cast<uint32_t>(at), static_cast<uint32_t>(t));
                }
    }
    // Sorting brings the triangles of a cell together and puts the cells in ascending order, which
    // the binary search in TrianglesOf requires. The two arrays filled next stay parallel: entry i
    // of one belongs to entry i of the other.
    std::sort(buckets.begin(), buckets.end());
    grid->m_bucketCells.reserve(buckets.size());
    grid->m_bucketTriangles.reserve(buckets.size());
    for (auto [cell, triangle] : buckets) {
        grid->m_bucketCells.push_back(cell);
        grid->m_bucketTriangles.push_back(triangle);
    }
    return grid;
}

// Cell n reaches from m_cubeLow + n to one unit further. With m_cubeLow at -0.5, the coordinate
// 0.7 gives floor(1.2) = 1, the cell from 0.5 to 1.5; floor also keeps negative coordinates right
// where a plain cast would round towards zero.
glm::ivec3 CellGrid::CellOf(glm::vec3 p) const { return glm::ivec3(glm::floor(p - m_cubeLow)); }

bool CellGrid::InGrid(glm::ivec3 cell) const {
    // The upper end is exclusive: with m_low 2 and size 4, cells 2 to 5 are inside and 6 is not.
    return glm::all(glm::greaterThanEqual(cell, m_low)) && glm::all(glm::lessThan(cell, m_low + m_size));
}

size_t CellGrid::CellIndex(glm::ivec3 cell) const {
    // The cell must be inside the grid, or the casts wrap or the number names another cell. x runs
    // fastest and z slowest: in a 4 by 3 by 2 grid, offset (1, 2, 1) gives 1 + 4 * (2 + 3 * 1) =
    // 21.
    const glm::ivec3 at = cell - m_low;
    return static_cast<size_t>(at.x) +
           static_cast<size_t>(m_size.x) * (static_cast<size_t>(at.y) + static_cast<size_t>(m_size.y) * static_cast<size_t>(at.z));
}

std::pair<const uint32_t*, const uint32_t*> CellGrid::TrianglesOf(size_t cell) const {
    // Positions found in the cell array are carried over to the triangle array. A cell without
    // triangles gives an empty range, begin equal to end.
    auto [begin, end] = std::equal_range(m_bucketCells.begin(), m_bucketCells.end(), static_cast<uint32_t>(cell));
    const uint32_t* triangles = m_bucketTriangles.data();
    return {triangles + (begin - m_bucketCells.begin()), triangles + (end - m_bucketCells.begin())};
}

std::optional<CellGrid::RayHit> CellGrid::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) const {
    // Walk in cell units, from the grid's low corner.
    const glm::vec3 gridLow = glm::vec3(m_low) + m_cubeLow;
    // Only the walk uses this shifted start; the free triangles are tested with the unshifted
    // origin, as their corners are stored in mesh coordinates. A shift leaves distances along the
    // ray unchanged, so both kinds of hit can be compared.
    const glm::vec3 start = origin - gridLow;
    float enter, leave;
    int axis;
    if (!ClipToBox(start, direction, glm::vec3(0.0f), glm::vec3(m_size), enter, leave, axis)) return std::nullopt;
    leave = std::min(leave, maxDistance);
    if (enter >= leave) return std::nullopt;

    // The clamp matters on the grid's far faces: a ray coming in at x equal to m_size.x would
    // otherwise land one cell outside.
    glm::ivec3 cell = glm::clamp(glm::ivec3(glm::floor(start + direction * enter)), glm::ivec3(0), m_size - 1);
    glm::ivec3 step(0);
    // next is the distance to the coming cell boundary on each axis, delta the distance between
    // boundaries. From 2.25 with direction 0.5 the boundary is 3, so next is 1.5 and delta 2. An
    // axis the ray does not move along stays at infinity and is never stepped.
    glm::vec3 next(std::numeric_limits<float>::infinity()), delta(std::numeric_limits<float>::infinity());
    for (int a = 0; a < 3; ++a) {
        if (direction[a] == 0.0f) continue;
        step[a] = direction[a] > 0.0f ? 1 : -1;
        delta[a] = 1.0f / std::abs(direction[a]);
        const float boundary = static_cast<float>(cell[a] + (step[a] > 0 ? 1 : 0));
        next[a] = (boundary - start[a]) / direction[a];
    }
    float best = maxDistance;
    glm::vec3 bestNormal(0.0f);
    bool found = false;
    // Faces of the cell met by the ray; a cube hit from outside at its entry, from inside at its exit.
    auto faceNormal = [&](int a) {
        glm::vec3 normal(0.0f);
        normal[a] = direction[a] > 0.0f ? -1.0f : 1.0f;
        return normal;
    };
    while (true) {
        const int exitAxis = next.x <= next.y ? (next.x <= next.z ? 0 : 2) : (next.y <= next.z ? 1 : 2);
        const float exit = next[exitAxis];
        const size_t at = CellIndex(cell + m_low);
        if (Cube(at)) {
            // False only in the first cell, when the ray starts inside the grid; a cube there is
            // then hit from within, at its exit.
            const bool fromOutside = axis >= 0 && enter > 0.0f;
            const float t = fromOutside ? enter : exit;
            if (t > 0.0f && t < best) {
                best = t;
                bestNormal = faceNormal(fromOutside ? axis : exitAxis);
                found = true;
            }
        }
        if (HasTriangles(at)) {
            auto [begin, end] = TrianglesOf(at);
            for (const uint32_t* t = begin; t != end; ++t) {
                const glm::vec3* c = &m_corners[3 * *t];
                glm::vec3 normal;
                // Passing best as the limit keeps only nearer crossings, so a triangle listed in
                // several cells is not taken twice.
                if (std::optional<float> d = CrossTriangle(origin, direction, c[0], c[1], c[2], best, normal)) {
                    best = *d;
                    bestNormal = normal;
                    found = true;
                }
            }
        }
        // A hit beyond this cell's exit is not final, since the triangle may reach into later
        // cells. With a hit at 3.4 and the exit at 3.0, a cube in the next cell would still win at
        // 3.0.
        if ((found && best <= exit) || exit >= leave) break;
        cell[exitAxis] += step[exitAxis];
        if (cell[exitAxis] < 0 || cell[exitAxis] >= m_size[exitAxis]) break;
        // The face just left is where the next cell is entered, which gives a cube there its
        // distance and normal.
        enter = exit;
        axis = exitAxis;
        next[exitAxis] += delta[exitAxis];
    }
    if (!found) return std::nullopt;
    return RayHit{best, bestNormal};
}

void CellGrid::AllTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles) const {
    // Cubes come first, in cell order, then the free triangles with three vertices of their own
    // each. Neither the order nor the vertex sharing of the source mesh is kept.
    vertices.clear();
    triangles.clear();
    for (int z = 0; z < m_size.z; ++z)
        for (int y = 0; y < m_size.y; ++y)
            for (int x = 0; x < m_size.x; ++x) {
                const glm::ivec3 cell = m_low + glm::ivec3(x, y, z);
                if (!Cube(CellIndex(cell))) continue;
                // Taken before the corners are added, so the template's indices point at this
                // copy.
                const auto base = static_cast<uint32_t>(vertices.size());
                for (glm::vec3 v : m_cubeVertices) vertices.push_back(v + glm::vec3(cell));
                for (uint32_t t : m_cubeTriangles) triangles.push_back(t + base);
            }
    for (glm::vec3 corner : m_corners) {
        triangles.push_back(static_cast<uint32_t>(vertices.size()));
        vertices.push_back(corner);
    }
}

size_t CellGrid::memoryBytes() const {
    // Capacities rather than sizes, because reserved but unused room takes memory as well.
    return sizeof(*this) + (m_cubes.capacity() + m_hasTriangles.capacity()) * sizeof(uint64_t) +
           (m_bucketCells.capacity() + m_bucketTriangles.capacity() + m_cubeTriangles.capacity()) * sizeof(uint32_t) +
           (m_corners.capacity() + m_cubeVertices.capacity()) * sizeof(glm::vec3);
}

}  // namespace Cubrix
