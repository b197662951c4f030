/*
 * Turns one image's quad into a triangle list. The clamped sizes choose between a filled shape and
 * a ring, whose paths are built around the origin, cut to the filled part, split into triangles
 * and given a fading rim. All of this happens in unturned local coordinates with positive sizes;
 * mirroring, rotation and the move to the quad's centre come last, as each vertex is emitted.
 * Paths must therefore stay clockwise with y down, because the rim's outward direction depends on
 * it.
 */
#include "backends/sdl/ShapeBuilder.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace mk::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEps = 1e-4f;
constexpr int kMaxSegments = 16;

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A piece for every 4 units of radius, within 3 to 16: radius 5 gives 3, radius 40 gives 10. A
// square corner gets 0, which still means one point per corner.
int segmentsFor(float radius) {
    return radius <= 0 ? 0 : std::clamp(int(std::ceil(radius / 4.0f)), 3, kMaxSegments);
}

// Quarter-circle directions for a corner cut into `segments` pieces, made once per count.
const std::vector<Vec2>& quarterArc(int segments) {
    static std::array<std::vector<Vec2>, kMaxSegments + 1> arcs;
    std::vector<Vec2>& arc = arcs[size_t(segments)];
    if (arc.empty())
        for (int i = 0; i <= segments; ++i) {
            // The divisor is at least 1 so that 0 segments yields the single direction (1, 0)
            // rather than 0 / 0.
            const float a = 0.5f * kPi * float(i) / float(std::max(segments, 1));
            arc.push_back({std::cos(a), std::sin(a)});
        }
    return arc;
}

// The outline of a (rounded) rectangle centred on the origin, clockwise on screen (y down), starting
// at the top-left corner. Every corner has segments + 1 points, so two paths with the same count pair up.
void roundedPath(float w, float h, float r, int segments, std::vector<Vec2>& out) {
    out.clear();
    w = std::max(w, 0.0f);
    h = std::max(h, 0.0f);
    // With r clamped to 0 but segments above 0, a corner's points all coincide; the count stays
    // the same, so paths still pair up.
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    const float hw = w / 2, hh = h / 2;
    const Vec2 centres[4] = {{-hw + r, -hh + r}, {hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}};
    const auto& arc = quarterArc(segments);
    for (int c = 0; c < 4; ++c)
        for (const Vec2 d : arc) {
            // Corner c starts at 180 + 90c degrees: rotate the quarter arc by c + 2 quarter turns.
            Vec2 dir = d;
            for (int turn = 0; turn < (c + 2) % 4; ++turn)
                dir = {-dir.y, dir.x};
            out.push_back(centres[c] + dir * r);
        }
}

Vec2 edgeNormal(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len = std::hypot(d.x, d.y);
    return len > kEps ? Vec2{d.y / len, -d.x / len} : Vec2{};
}

// For each vertex of a closed clockwise polygon, the offset that moves it `width` outwards (mitred).
void rimOffsets(const std::vector<Vec2>& poly, float width, std::vector<Vec2>& out) {
    const size_t n = poly.size();
    out.assign(n, Vec2{});
    for (size_t i = 0; i < n; ++i) {
        // Coincident neighbours are skipped, as an edge without length has no normal. Points
        // sharing a corner thus get the same offset, and the walk ends at i if all points
        // coincide.
        size_t p = i, q = i;
        do
            p = (p + n - 1) % n;
        while (p != i && distance(poly[p], poly[i]) < kEps);
        do
            q = (q + 1) % n;
        while (q != i && distance(poly[q], poly[i]) < kEps);
        const Vec2 n1 = edgeNormal(poly[p], poly[i]), n2 = edgeNormal(poly[i], poly[q]);
        const Vec2 s = n1 + n2;
        const float len2 = dot(s, s);
        // At a right angle the normals (-1, 0) and (0, -1) sum to (-1, -1) with len2 = 2, so the
        // offset is (-width, -width). The floor of 0.5 keeps a sharp corner from growing a long
        // spike; where the normals cancel out, one of them is used alone.
        out[i] = len2 > 1e-6f ? s * (2 * width / std::max(len2, 0.5f)) : n1 * width;
    }
}

// Keeps the part of a convex polygon where dot(p, axis) <= limit.
void clipHalfPlane(std::vector<Vec2>& poly, Vec2 axis, float limit) {
    std::vector<Vec2> kept;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        const float da = dot(a, axis) - limit, db = dot(b, axis) - limit;
        if (da <= 0) kept.push_back(a);
        // Strict signs keep a vertex lying on the line from being added twice. With da = -3 and db
        // = 1 the crossing is 0.75 of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    poly.swap(kept);
}

class Emitter {
  public:
    Emitter(const Quad& quad, std::vector<ShapeVertex>& out) : out_(out) {
        const float rad = quad.angle * kPi / 180.0f;
        cos_ = std::cos(rad);
        sin_ = std::sin(rad);
        centre_ = quad.centre;
        size_ = {std::abs(quad.size.x), std::abs(quad.size.y)};
        mirrorX_ = quad.size.x < 0 ? -1.0f : 1.0f;
        mirrorY_ = quad.size.y < 0 ? -1.0f : 1.0f;
    }
    void vertex(Vec2 local, float alpha) {
        const Vec2 m{local.x * mirrorX_, local.y * mirrorY_};
        const Vec2 pos = centre_ + Vec2{m.x * cos_ - m.y * sin_, m.x * sin_ + m.y * cos_};
        // The pattern keeps its proportions: the longer side spans it, the shorter a part of it.
        const float span = std::max({size_.x, size_.y, kEps});
        // Taken before mirroring, so the pattern flips with the shape. A 400 x 100 quad spans 0..1
        // across and 0..0.25 down; the clamp holds rim vertices outside the quad within range.
        const Vec2 uv{std::clamp((local.x + size_.x / 2) / span, 0.0f, 1.0f),
                      std::clamp((local.y + size_.y / 2) / span, 0.0f, 1.0f)};
        out_.push_back({pos, alpha, uv});
    }
    void triangle(Vec2 a, float aa, Vec2 b, float ab, Vec2 c, float ac) {
        vertex(a, aa);
        vertex(b, ab);
        vertex(c, ac);
    }
    // Right for convex polygons only; fewer than three points emit nothing.
    void fan(const std::vector<Vec2>& poly) {
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            triangle(poly[0], 1, poly[i], 1, poly[i + 1], 1);
    }
    // A band from each vertex to the same vertex moved by its offset, fading from 1 to 0.
    void rim(const std::vector<Vec2>& poly, const std::vector<Vec2>& offsets, float sign) {
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vec2 oi = poly[i] + offsets[i] * sign, oj = poly[j] + offsets[j] * sign;
            triangle(poly[i], 1, poly[j], 1, oj, 0);
            triangle(poly[i], 1, oj, 0, oi, 0);
        }
    }
    Vec2 size() const { return size_; }

  private:
    std::vector<ShapeVertex>& out_;
    Vec2 centre_, size_;
    float cos_ = 1, sin_ = 0, mirrorX_ = 1, mirrorY_ = 1;
};

struct FillCut {
    bool active = false;
    Vec2 axis;
    float limit = 0;
};

FillCut fillCut(const DrawImage& image, Vec2 size) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == FillMethod::None || amount >= 1) return {};
    // A width of 200 filled to 0.25 gives the limit -50, keeping the leftmost 50. On a mirrored
    // quad that part appears at the other end.
    if (image.fill == FillMethod::Horizontal) return {true, {1, 0}, -size.x / 2 + size.x * amount};
    return {true, {0, -1}, -(size.y / 2 - size.y * amount)}; // the bottom part: y >= h/2 - h * amount
}

void buildFilled(Emitter& emit, float radius, float feather, const FillCut& cut) {
    const Vec2 size = emit.size();
    std::vector<Vec2> poly;
    // The solid part stops half a feather inside the quad's edge and the rim ends half a feather
    // outside, so the fade is centred on the true edge.
    roundedPath(size.x - feather, size.y - feather, radius - feather / 2, segmentsFor(radius), poly);
    if (cut.active) clipHalfPlane(poly, cut.axis, cut.limit);
    if (poly.size() < 3) return;
    emit.fan(poly);
    if (feather > 0) {
        std::vector<Vec2> offsets;
        // Computed after the cut, so the cut edge fades as well.
        rimOffsets(poly, feather, offsets);
        emit.rim(poly, offsets, 1);
    }
}

void buildOutline(Emitter& emit, float radius, float border, float feather, const FillCut& cut) {
    const Vec2 size = emit.size();
    if (cut.active) feather = 0; // a cut ring is drawn piece by piece, without the smoothing rim
    // Keeps the two paths from crossing: border 4 with feather 1 leaves a solid band of 3, and a
    // feather equal to the border leaves none.
    feather = std::min(feather, border);
    const int segments = segmentsFor(radius);
    std::vector<Vec2> outer, inner;
    roundedPath(size.x - feather, size.y - feather, radius - feather / 2, segments, outer);
    roundedPath(size.x - 2 * border + feather, size.y - 2 * border + feather, std::max(0.0f, radius - border),
                segments, inner);
    const size_t n = outer.size();
    std::vector<Vec2> piece;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        piece = {outer[i], outer[j], inner[j], inner[i]};
        if (cut.active) clipHalfPlane(piece, cut.axis, cut.limit);
        if (piece.size() >= 3) emit.fan(piece);
    }
    if (feather > 0) {
        std::vector<Vec2> offsets;
        rimOffsets(outer, feather, offsets);
        emit.rim(outer, offsets, 1);
        rimOffsets(inner, feather, offsets);
        // The inner path is clockwise too, so its offsets point into the band; the negative sign
        // turns the fade towards the hole.
        emit.rim(inner, offsets, -1);
    }
}

} // namespace

void buildShape(const DrawImage& image, float feather, std::vector<ShapeVertex>& out) {
    Emitter emit(image.quad, out);
    const Vec2 size = emit.size();
    if (size.x <= 0 || size.y <= 0) return;
    if (image.fill != FillMethod::None && image.fillAmount <= 0) return;
    feather = std::clamp(feather, 0.0f, std::min(size.x, size.y) / 2);
    const float radius = std::clamp(image.cornerRadius, 0.0f, std::min(size.x, size.y) / 2);
    const FillCut cut = fillCut(image, size);
    // A border reaching half the shorter side leaves no hole, so the shape is filled: at 100 x 40,
    // a border of 20 or more.
    if (image.border > 0 && image.border < std::min(size.x, size.y) / 2)
        buildOutline(emit, radius, image.border, feather, cut);
    else
        buildFilled(emit, radius, feather, cut);
}

} // namespace mk::sdl
