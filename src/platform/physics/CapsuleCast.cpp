#include "platform/physics/CapsuleCast.h"

#include <algorithm>
#include <cmath>

namespace Cubrix {

namespace {
// Gaps up to this count as touching. The entry-time search below only finds surfaces the capsule
// starts outside of, so a capsule left resting on a face must be caught here.
constexpr float kTouching = 1e-4f;

struct ClosestPair {
    float distance = 0.0f;
    glm::vec3 onSegment{0.0f};
    glm::vec3 onTriangle{0.0f};
};

bool InsideTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
    return glm::dot(glm::cross(b - a, p - a), normal) >= 0.0f && glm::dot(glm::cross(c - b, p - b), normal) >= 0.0f &&
           glm::dot(glm::cross(a - c, p - c), normal) >= 0.0f;
}

// The point of triangle (a, b, c) nearest to p, found by the Voronoi region p lies in.
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float scale = 1.0f / (va + vb + vc);
    return a + ab * (vb * scale) + ac * (vc * scale);
}

// The nearest points of segments p + s*u and q + t*v, s and t in [0, 1].
ClosestPair ClosestOnSegments(glm::vec3 p, glm::vec3 u, glm::vec3 q, glm::vec3 v) {
    glm::vec3 w = p - q;
    float uu = glm::dot(u, u), vv = glm::dot(v, v), vw = glm::dot(v, w);
    float s = 0.0f, t = 0.0f;
    if (uu <= 1e-12f) {
        t = vv <= 1e-12f ? 0.0f : std::clamp(vw / vv, 0.0f, 1.0f);
    } else {
        float uw = glm::dot(u, w);
        if (vv <= 1e-12f) {
            s = std::clamp(-uw / uu, 0.0f, 1.0f);
        } else {
            float uv = glm::dot(u, v);
            float denominator = uu * vv - uv * uv;  // zero for parallel segments, where any s will do
            s = denominator > 0.0f ? std::clamp((uv * vw - uw * vv) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (uv * s + vw) / vv;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-uw / uu, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((uv - uw) / uu, 0.0f, 1.0f);
            }
        }
    }
    ClosestPair pair{0.0f, p + u * s, q + v * t};
    pair.distance = glm::length(pair.onSegment - pair.onTriangle);
    return pair;
}

// The nearest points of the segment from the origin to `axis` and triangle (a, b, c) of unit normal `normal`.
ClosestPair ClosestSegmentTriangle(glm::vec3 axis, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
    float below = glm::dot(-a, normal), above = glm::dot(axis - a, normal);
    if ((below <= 0.0f) != (above <= 0.0f)) {
        glm::vec3 crossing = axis * (below / (below - above));
        if (InsideTriangle(crossing, a, b, c, normal)) return {0.0f, crossing, crossing};
    }
    ClosestPair best;
    best.distance = INFINITY;
    auto keep = [&](const ClosestPair& pair) {
        if (pair.distance < best.distance) best = pair;
    };
    for (glm::vec3 end : {glm::vec3(0.0f), axis}) {
        glm::vec3 onTriangle = ClosestOnTriangle(end, a, b, c);
        keep({glm::length(end - onTriangle), end, onTriangle});
    }
    const glm::vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        keep(ClosestOnSegments(glm::vec3(0.0f), axis, corners[i], corners[(i + 1) % 3] - corners[i]));
    return best;
}

// When the point p + t*w enters the sphere of radius r around `centre`, for a p outside it.
bool EntersSphere(glm::vec3 p, glm::vec3 w, glm::vec3 centre, float r, float& t) {
    glm::vec3 m = p - centre;
    float b = glm::dot(m, w), c = glm::dot(m, m) - r * r, a = glm::dot(w, w);
    if (c <= 0.0f || b >= 0.0f || a <= 0.0f) return false;
    float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return false;
    t = (-b - std::sqrt(discriminant)) / a;
    return true;
}

// When the point p + t*w enters the endless cylinder of radius r around the line e0 + q*e, for a p
// outside it, and the line parameter q of the nearest point there.
bool EntersCylinder(glm::vec3 p, glm::vec3 w, glm::vec3 e0, glm::vec3 e, float r, float& t, float& q) {
    float ee = glm::dot(e, e);
    glm::vec3 m = p - e0;
    glm::vec3 mAcross = m - e * (glm::dot(m, e) / ee), wAcross = w - e * (glm::dot(w, e) / ee);
    float a = glm::dot(wAcross, wAcross), b = glm::dot(mAcross, wAcross), c = glm::dot(mAcross, mAcross) - r * r;
    if (c <= 0.0f || b >= 0.0f || a <= 1e-12f) return false;
    float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return false;
    t = (-b - std::sqrt(discriminant)) / a;
    q = glm::dot(m + w * t, e) / ee;
    return true;
}
}  // namespace

std::optional<SegmentContact> NearestOnTriangle(glm::vec3 bottom, glm::vec3 top, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    a -= bottom;
    b -= bottom;
    c -= bottom;
    const glm::vec3 axis = top - bottom;
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float doubleArea = glm::length(normal);
    if (!(doubleArea > 1e-12f)) return std::nullopt;
    normal /= doubleArea;
    const ClosestPair pair = ClosestSegmentTriangle(axis, a, b, c, normal);
    if (pair.distance > 1e-6f) return SegmentContact{pair.distance, (pair.onSegment - pair.onTriangle) / pair.distance};
    const float middle = glm::dot(axis * 0.5f - a, normal);
    return SegmentContact{pair.distance, middle < 0.0f ? -normal : normal};
}

CapsuleCast::CapsuleCast(glm::vec3 bottom, glm::vec3 top, float radius, glm::vec3 motion)
    : m_origin(bottom), m_axis(top - bottom), m_motion(motion), m_radius(radius) {
    auto swept = [&](glm::vec3 from, glm::vec3 to, glm::vec3 grow) {
        glm::vec3 low = glm::min(glm::min(from, to), glm::min(from + motion, to + motion));
        glm::vec3 high = glm::max(glm::max(from, to), glm::max(from + motion, to + motion));
        return Box{low - grow, high + grow};
    };
    glm::vec3 zero(0.0f), round(radius);
    m_start = Box{glm::min(zero, m_axis) - (radius + kTouching), glm::max(zero, m_axis) + (radius + kTouching)};
    m_caps[0] = swept(zero, zero, round);
    m_caps[1] = swept(m_axis, m_axis, round);
    // The side meets things square to its axis, so it reaches less far along the axis.
    float axisLength = glm::length(m_axis);
    glm::vec3 along = axisLength > 0.0f ? glm::abs(m_axis) / axisLength : glm::vec3(0.0f);
    m_side = swept(zero, m_axis, radius * glm::sqrt(glm::max(1.0f - along * along, 0.0f)));
}

std::optional<TriangleContact> CapsuleCast::Against(glm::vec3 a, glm::vec3 b, glm::vec3 c, float before) const {
    a -= m_origin;
    b -= m_origin;
    c -= m_origin;
    const glm::vec3 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
    const bool nearStart = m_start.Touches(low, high), nearSide = m_side.Touches(low, high);
    const bool nearCaps[2] = {m_caps[0].Touches(low, high), m_caps[1].Touches(low, high)};
    if (!nearStart && !nearCaps[0] && !nearCaps[1] && !nearSide) return std::nullopt;
    glm::vec3 normal = glm::cross(b - a, c - a);
    float doubleArea = glm::length(normal);
    // A triangle without area has no face to stand on; meshes never need one.
    if (!(doubleArea > 1e-12f)) return std::nullopt;
    normal /= doubleArea;
    const glm::vec3 u = m_axis, d = m_motion;
    const float r = m_radius;

    // The swept capsule stays out of reach on one side of the triangle's plane.
    float bottomHeight = glm::dot(-a, normal), topHeight = glm::dot(u - a, normal), rise = glm::dot(d, normal);
    float lowest = std::min({bottomHeight, topHeight, bottomHeight + rise, topHeight + rise});
    float highest = std::max({bottomHeight, topHeight, bottomHeight + rise, topHeight + rise});
    if (lowest > r + kTouching || highest < -(r + kTouching)) return std::nullopt;

    auto facing = [&](glm::vec3 towardsCapsule) { return glm::dot(normal, towardsCapsule) < 0.0f ? -normal : normal; };
    ClosestPair start;
    start.distance = INFINITY;
    if (nearStart) start = ClosestSegmentTriangle(u, a, b, c, normal);
    if (start.distance <= r + kTouching) {
        glm::vec3 away;
        if (start.distance > 1e-6f) {
            away = (start.onSegment - start.onTriangle) / start.distance;
        } else {
            // The axis pierces the triangle: out through the side the capsule's middle is on.
            float middle = glm::dot(u * 0.5f - a, normal);
            away = middle != 0.0f ? facing(normal * middle) : rise > 0.0f ? -normal : normal;
        }
        if (glm::dot(away, d) >= 0.0f) return std::nullopt;
        return TriangleContact{0.0f, start.onTriangle + m_origin, away, facing(away)};
    }

    // Otherwise the first contact pairs a feature of the capsule (a cap or the straight side) with one
    // of the triangle (its face, an edge or a corner); the earliest of all pairs is the answer.
    float best = before;
    glm::vec3 point{0.0f}, towards{0.0f};
    auto consider = [&](float t, glm::vec3 onTriangle, glm::vec3 towardsCapsule) {
        if (!(t >= 0.0f && t < best) || glm::dot(towardsCapsule, d) >= 0.0f) return;
        best = t;
        point = onTriangle;
        towards = towardsCapsule;
    };
    const glm::vec3 corners[3] = {a, b, c};
    const bool straight = glm::dot(u, u) > 1e-12f;
    const glm::vec3 caps[2] = {glm::vec3(0.0f), u};
    for (int cap = 0; cap < (straight ? 2 : 1); ++cap) {
        const Box& reach = m_caps[cap];
        if (!nearCaps[cap]) continue;
        glm::vec3 centre = caps[cap];
        float height = glm::dot(centre - a, normal);
        float side = height > 0.0f ? 1.0f : -1.0f;
        if (std::abs(height) > r && rise * side < 0.0f) {
            float t = (std::abs(height) - r) / (-rise * side);
            glm::vec3 onPlane = centre + d * t - normal * (side * r);
            if (t < best && InsideTriangle(onPlane, a, b, c, normal)) consider(t, onPlane, normal * side);
        }
        for (int i = 0; i < 3; ++i) {
            glm::vec3 e0 = corners[i], e1 = corners[(i + 1) % 3], edge = e1 - e0;
            float t, q;
            if (reach.Touches(glm::min(e0, e1), glm::max(e0, e1)) && EntersCylinder(centre, d, e0, edge, r, t, q) &&
                q >= 0.0f && q <= 1.0f) {
                glm::vec3 onEdge = e0 + edge * q;
                consider(t, onEdge, centre + d * t - onEdge);
            }
            if (reach.Touches(e0, e0) && EntersSphere(centre, d, e0, r, t)) consider(t, e0, centre + d * t - e0);
        }
    }
    if (straight && nearSide) {
        for (int i = 0; i < 3; ++i) {
            glm::vec3 corner = corners[i];
            float met, along;
            // Seen from the capsule, the corner moves by -d towards its straight side.
            if (m_side.Touches(corner, corner) && EntersCylinder(corner, -d, glm::vec3(0.0f), u, r, met, along) &&
                along >= 0.0f && along <= 1.0f)
                consider(met, corner, u * along + d * met - corner);

            glm::vec3 e0 = corner, e1 = corners[(i + 1) % 3], edge = e1 - corner;
            if (!m_side.Touches(glm::min(e0, e1), glm::max(e0, e1))) continue;
            glm::vec3 across = glm::cross(u, edge);
            float acrossLength = glm::length(across);
            if (acrossLength <= 1e-6f * glm::length(u) * glm::length(edge)) continue;  // parallel: the caps decide
            across /= acrossLength;
            float gap = glm::dot(-e0, across);
            float side = gap > 0.0f ? 1.0f : -1.0f;
            float closing = glm::dot(d, across) * side;
            if (std::abs(gap) <= r || closing >= 0.0f) continue;
            float t = (std::abs(gap) - r) / -closing;
            if (t >= best) continue;
            // Where the two lines come nearest at that moment; both must be within their segments.
            glm::vec3 w = d * t - e0;
            float uu = glm::dot(u, u), ee = glm::dot(edge, edge), ue = glm::dot(u, edge);
            float uw = glm::dot(u, w), ew = glm::dot(edge, w);
            float denominator = uu * ee - ue * ue;
            float s = (ue * ew - uw * ee) / denominator, q = (uu * ew - ue * uw) / denominator;
            if (s >= 0.0f && s <= 1.0f && q >= 0.0f && q <= 1.0f) consider(t, e0 + edge * q, across * side);
        }
    }
    if (best >= before) return std::nullopt;
    glm::vec3 unit = glm::normalize(towards);
    return TriangleContact{best, point + m_origin, unit, facing(unit)};
}

bool CapsuleCast::Earlier(const TriangleContact& a, const TriangleContact& b) const {
    if (std::abs(a.fraction - b.fraction) > kSameMoment) return a.fraction < b.fraction;
    const float headOnA = glm::dot(a.normal, m_motion), headOnB = glm::dot(b.normal, m_motion);
    const float scale = 1e-6f * std::max(glm::length(m_motion), 1e-12f);
    if (std::abs(headOnA - headOnB) > scale) return headOnA < headOnB;
    const float acrossA = glm::dot(a.faceNormal, a.normal), acrossB = glm::dot(b.faceNormal, b.normal);
    if (std::abs(acrossA - acrossB) > 1e-6f) return acrossA > acrossB;
    if (a.point.x != b.point.x) return a.point.x < b.point.x;
    if (a.point.y != b.point.y) return a.point.y < b.point.y;
    return a.point.z < b.point.z;
}

std::optional<TriangleContact> CapsuleCast::AgainstFaces(glm::vec3 low, glm::vec3 high, float before) const {
    // Corner i has x from bit 0, y from bit 1, z from bit 2; two triangles per face.
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
    static constexpr int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                         {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    std::optional<TriangleContact> nearest;
    for (const auto& face : faces) {
        const float limit = nearest ? std::min(nearest->fraction + kSameMoment, before) : before;
        std::optional<TriangleContact> contact = Against(corners[face[0]], corners[face[1]], corners[face[2]], limit);
        if (contact && contact->fraction < limit && (!nearest || Earlier(*contact, *nearest))) nearest = contact;
    }
    return nearest;
}

std::optional<TriangleContact> CapsuleCast::AgainstBox(glm::vec3 low, glm::vec3 high, float before) const {
    const glm::vec3 boxLow = low - m_origin, boxHigh = high - m_origin;
    if (!m_start.Touches(boxLow, boxHigh) && !m_caps[0].Touches(boxLow, boxHigh) &&
        !m_caps[1].Touches(boxLow, boxHigh) && !m_side.Touches(boxLow, boxHigh))
        return std::nullopt;
    const bool upright = m_axis.x == 0.0f && m_axis.z == 0.0f && m_axis.y >= 0.0f;
    const float r = m_radius, length = m_axis.y;
    // The bottom cap centre, at the origin, against the box stretched down by the capsule's length.
    const glm::vec3 lo = boxLow - glm::vec3(0.0f, length, 0.0f), hi = boxHigh;
    const float clear = glm::length(glm::clamp(glm::vec3(0.0f), lo, hi));
    if (!upright || clear <= r + 4.0f * kTouching) return AgainstFaces(low, high, before);

    const glm::vec3 d = m_motion;
    float enter = 0.0f, leave = INFINITY;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        const float from = lo[a] - r, to = hi[a] + r;
        if (d[a] == 0.0f) {
            if (0.0f < from || 0.0f > to) return std::nullopt;
            continue;
        }
        float near = from / d[a], far = to / d[a];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            axis = a;
        }
        leave = std::min(leave, far);
    }
    if (enter > leave || !(enter < before)) return std::nullopt;

    float t = enter;
    const glm::vec3 entry = d * enter;
    int beyond = 0;
    for (int a = 0; a < 3; ++a) beyond += entry[a] < lo[a] || entry[a] > hi[a];
    if (axis < 0 || beyond > 1) {
        // Near an edge or a corner of the stretched box: its rounded edges and corners decide.
        float best = before;
        bool met = false;
        glm::vec3 corners[8];
        for (int i = 0; i < 8; ++i) corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        for (int i = 0; i < 8; ++i) {
            float at;
            if (EntersSphere(glm::vec3(0.0f), d, corners[i], r, at) && at >= 0.0f && at < best) {
                best = at;
                met = true;
            }
            for (int bit : {1, 2, 4}) {
                if (i & bit) continue;
                const glm::vec3 edge = corners[i | bit] - corners[i];
                float q;
                if (EntersCylinder(glm::vec3(0.0f), d, corners[i], edge, r, at, q) && q >= 0.0f && q <= 1.0f &&
                    at >= 0.0f && at < best) {
                    best = at;
                    met = true;
                }
            }
        }
        if (!met) return std::nullopt;
        t = best;
    }
    const glm::vec3 centre = d * t;
    const glm::vec3 nearest = glm::clamp(centre, lo, hi);
    const glm::vec3 offset = centre - nearest;
    const float gap = glm::length(offset);
    if (!(gap > 0.0f)) return AgainstFaces(low, high, before);
    const glm::vec3 normal = offset / gap;
    // Where on the box: below the capsule's bottom cap, above its top cap, or beside its straight side.
    glm::vec3 point = nearest;
    const float bottom = centre.y, top = centre.y + length;
    if (bottom >= boxHigh.y) point.y = boxHigh.y;
    else if (top <= boxLow.y) point.y = boxLow.y;
    else point.y = 0.5f * (std::max(bottom, boxLow.y) + std::min(top, boxHigh.y));
    int across = 0;
    for (int a = 1; a < 3; ++a)
        if (std::abs(normal[a]) > std::abs(normal[across])) across = a;
    glm::vec3 faceNormal(0.0f);
    faceNormal[across] = normal[across] < 0.0f ? -1.0f : 1.0f;
    return TriangleContact{t, point + m_origin, normal, faceNormal};
}

}  // namespace Cubrix
