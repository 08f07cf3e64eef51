#pragma once
// A small depth picture of the big solid boxes in front of a camera (shelf backs,
// walls), drawn on the CPU each frame, against which the frame builder tests the
// bounding spheres of what it would draw: a thing wholly behind them is left out.
//
// Both sides err towards drawing: a box marks only the cells of the picture that it
// covers whole, at the farthest depth it has in them, and a sphere is hidden only when
// every cell its outline touches holds a box nearer than the sphere's nearest point.
// Gaps narrower than a cell (between two shelf units) hide nothing.
#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/mesh.h"

namespace engine {

class OcclusionBuffer {
public:
    /// Cells across and down the view (a cell of a 1280 x 720 screen is 10 x 11 pixels).
    static constexpr int kWidth = 128, kHeight = 64;

    /// Starts an empty picture for a perspective view from `eye`. `projection` must be
    /// a perspective matrix (clip w is the view depth); `nearZ` its near plane.
    void begin(const Mat4& view, const Mat4& projection, Vec3 eye, float nearZ);
    /// Draws the box `local` placed by `model` (its mesh must fill the box).
    void addBox(const Mat4& model, const Bounds& local);
    /// Call once after the boxes, before hidden().
    void finish();
    /// True when the sphere lies wholly behind the boxes drawn.
    bool hidden(Vec3 centre, float radius) const;
    /// Boxes drawn since begin().
    int boxes() const { return boxes_; }

private:
    struct ScreenPoint {
        float x, y, invW;
    };
    void fillPolygon(const ScreenPoint* p, int count);
    /// Cells of level `level` (0 is the full picture; each next one halves both sides).
    float* level(int l) { return depth_.data() + offsets_[static_cast<std::size_t>(l)]; }
    const float* level(int l) const {
        return depth_.data() + offsets_[static_cast<std::size_t>(l)];
    }

    Mat4 view_, viewProjection_;
    Vec3 eye_;
    float p00_ = 1, p11_ = 1, near_ = 0.1f;
    int boxes_ = 0;
    /// Per cell, 1 / view depth of the nearest box's farthest point there (0: nothing).
    std::vector<float> depth_;
    std::vector<std::size_t> offsets_;
    int levels_ = 0;
};

} // namespace engine
