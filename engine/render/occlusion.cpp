#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// `v` as a whole cell number between -1 and `size` (anything farther out, infinite or
/// not a number lands on the nearest end: saved places may hold any of them).
int cellOf(float v, int size) {
    if (!(v > -1.0f)) return -1;
    return v < static_cast<float>(size) ? static_cast<int>(v) : size;
}
} // namespace

void OcclusionBuffer::begin(const Mat4& view, const Mat4& projection, Vec3 eye, float nearZ) {
    view_ = view;
    viewProjection_ = projection * view;
    p00_ = projection.at(0, 0);
    p11_ = projection.at(1, 1);
    near_ = std::max(nearZ, 1e-4f);
    eye_ = eye;
    boxes_ = 0;
    if (offsets_.empty()) {
        std::size_t total = 0;
        for (int w = kWidth, h = kHeight; w > 0 && h > 0; w /= 2, h /= 2) {
            offsets_.push_back(total);
            total += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        }
        levels_ = static_cast<int>(offsets_.size());
        depth_.resize(total);
    }
    std::fill(depth_.begin(), depth_.begin() + kWidth * kHeight, 0.0f);
}

void OcclusionBuffer::addBox(const Mat4& model, const Bounds& local) {
    Vec3 world[8];
    Vec4 clip[8];
    const Vec3 lo = local.min(), hi = local.max();
    for (int i = 0; i < 8; ++i) {
        world[i] =
            model.transformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        clip[i] = viewProjection_.transform({world[i].x, world[i].y, world[i].z, 1.0f});
    }
    const Vec3 middle = model.transformPoint(local.center);
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    ++boxes_;
    for (const auto& face : kFaces) {
        const Vec3 centre =
            (world[face[0]] + world[face[1]] + world[face[2]] + world[face[3]]) * 0.25f;
        // The faces turned away lie behind the ones turned towards the eye.
        if (dot(centre - middle, centre - eye_) > 0.0f) continue;
        // Cut off what lies nearer than the near plane (clip w is the view depth).
        Vec4 cut[8];
        int n = 0;
        for (int k = 0; k < 4; ++k) {
            const Vec4 a = clip[face[k]], b = clip[face[(k + 1) % 4]];
            const bool ina = a.w >= near_, inb = b.w >= near_;
            if (ina) cut[n++] = a;
            if (ina != inb) {
                const float t = (near_ - a.w) / (b.w - a.w);
                cut[n++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                            near_};
            }
        }
        if (n < 3) continue;
        ScreenPoint s[8];
        for (int k = 0; k < n; ++k) {
            const float iw = 1.0f / cut[k].w;
            s[k] = {(cut[k].x * iw * 0.5f + 0.5f) * kWidth, (cut[k].y * iw * 0.5f + 0.5f) * kHeight,
                    iw};
        }
        fillPolygon(s, n);
    }
}

void OcclusionBuffer::fillPolygon(const ScreenPoint* p, int n) {
    float area = 0;
    for (int k = 0; k < n; ++k) {
        const ScreenPoint &a = p[k], &b = p[(k + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-6f) return;
    const float sign = area > 0 ? 1.0f : -1.0f;
    // Edges as a x + b y + c >= 0 inside; a cell is covered whole when its centre lies
    // half its extent along the edge's normal inside every edge.
    struct Edge {
        float a, b, c, margin;
    };
    Edge edges[8];
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int k = 0; k < n; ++k) {
        const ScreenPoint &u = p[k], &v = p[(k + 1) % n];
        const float a = -sign * (v.y - u.y), b = sign * (v.x - u.x);
        edges[k] = {a, b, -(a * u.x + b * u.y), 0.5f * (std::fabs(a) + std::fabs(b))};
        x0 = std::min(x0, u.x);
        x1 = std::max(x1, u.x);
        y0 = std::min(y0, u.y);
        y1 = std::max(y1, u.y);
    }
    // The depth plane (1 / w is linear across the screen) through the widest triangle.
    int best = 1;
    float widest = 0;
    for (int k = 1; k + 1 < n; ++k) {
        const float c = std::fabs((p[k].x - p[0].x) * (p[k + 1].y - p[0].y) -
                                  (p[k + 1].x - p[0].x) * (p[k].y - p[0].y));
        if (c > widest) {
            widest = c;
            best = k;
        }
    }
    const ScreenPoint &o = p[0], &q = p[best], &r = p[best + 1];
    const float dx1 = q.x - o.x, dy1 = q.y - o.y, dw1 = q.invW - o.invW;
    const float dx2 = r.x - o.x, dy2 = r.y - o.y, dw2 = r.invW - o.invW;
    const float det = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(det) < 1e-9f) return;
    const float A = (dw1 * dy2 - dw2 * dy1) / det, B = (dw2 * dx1 - dw1 * dx2) / det;
    const float C = o.invW - A * o.x - B * o.y, slack = 0.5f * (std::fabs(A) + std::fabs(B));

    if (!std::isfinite(x0 + x1 + y0 + y1 + A + B + C)) return;
    const int cx0 = std::max(0, cellOf(std::floor(x0), kWidth));
    const int cx1 = std::min(kWidth - 1, cellOf(std::ceil(x1), kWidth));
    const int cy0 = std::max(0, cellOf(std::floor(y0), kHeight));
    const int cy1 = std::min(kHeight - 1, cellOf(std::ceil(y1), kHeight));
    float* cells = level(0);
    for (int y = cy0; y <= cy1; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        // Each edge bounds the row's cell centres on one side: a x >= margin - b y - c.
        float lo = static_cast<float>(cx0) + 0.5f, hi = static_cast<float>(cx1) + 0.5f;
        for (int k = 0; k < n && lo <= hi; ++k) {
            const Edge& e = edges[k];
            const float rest = e.margin - e.b * fy - e.c;
            if (e.a > 0)
                lo = std::max(lo, rest / e.a);
            else if (e.a < 0)
                hi = std::min(hi, rest / e.a);
            else if (rest > 0)
                hi = lo - 1; // the row lies outside this edge
        }
        if (lo > hi) continue;
        // Cells whose centres lie in [lo, hi].
        const int first = std::max(cx0, cellOf(std::ceil(lo - 0.5f), kWidth));
        const int last = std::min(cx1, cellOf(std::floor(hi - 0.5f), kWidth));
        float* row = cells + y * kWidth;
        const float base = B * fy + C - slack;
        for (int x = first; x <= last; ++x)
            row[x] = std::max(row[x], A * (static_cast<float>(x) + 0.5f) + base);
    }
}

void OcclusionBuffer::finish() {
    // Each level keeps the farthest of the four cells under each of its cells.
    for (int l = 1; l < levels_; ++l) {
        const int w = kWidth >> l, h = kHeight >> l, below = kWidth >> (l - 1);
        const float* src = level(l - 1);
        float* dst = level(l);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float* c = src + (2 * y) * below + 2 * x;
                dst[y * w + x] = std::min({c[0], c[1], c[below], c[below + 1]});
            }
    }
}

bool OcclusionBuffer::hidden(Vec3 centre, float radius) const {
    if (boxes_ == 0) return false;
    const Vec3 v = view_.transformPoint(centre);
    const float nearest = v.z - radius;
    if (!(nearest > near_) || !std::isfinite(v.z + radius + v.x + v.y)) return false;
    const float mine = 1.0f / nearest, beyond = 1.0f / (v.z + radius);
    // The sphere's outline on the screen, taken wide: each side over the depth that
    // pushes it farthest out.
    const auto side = [&](float offset, float scale, float outwards) {
        return scale * offset * (offset * outwards >= 0 ? mine : beyond);
    };
    const float left = side(v.x - radius, p00_, -1), right = side(v.x + radius, p00_, 1);
    const float bottom = side(v.y - radius, p11_, -1), top = side(v.y + radius, p11_, 1);
    const auto cell = [](float ndc, int size) {
        return cellOf(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(size)), size);
    };
    int x0 = cell(left, kWidth), x1 = cell(right, kWidth);
    int y0 = cell(bottom, kHeight), y1 = cell(top, kHeight);
    if (x1 < 0 || y1 < 0 || x0 >= kWidth || y0 >= kHeight) return false;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kWidth - 1);
    y1 = std::min(y1, kHeight - 1);
    int l = 0;
    while ((x1 >> l) - (x0 >> l) > 1 || (y1 >> l) - (y0 >> l) > 1)
        ++l;
    if (l >= levels_) return false;
    const int w = kWidth >> l;
    const float* cells = level(l);
    for (int y = y0 >> l; y <= y1 >> l; ++y)
        for (int x = x0 >> l; x <= x1 >> l; ++x)
            if (cells[y * w + x] <= mine) return false;
    return true;
}

} // namespace engine
