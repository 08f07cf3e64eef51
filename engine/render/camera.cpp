/*
 * Builds a camera's projection and view matrices and converts points between world, viewport (0 to
 * 1) and pixels. The pixel size comes from the target texture or the engine's screen, scaled by
 * rect, and sets the aspect that the projection uses. Screen conversions go through the viewport
 * ones, and viewportToWorldPoint builds on viewportPointToRay. Enabled cameras are listed in the
 * RenderRegistry, which main() and allCameras() read.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
/// Settings the game can set to anything are clamped to what the maths accepts.
struct Clip {
    float nearZ, farZ;
};
// Near is settled first because far is checked against it: (0.5, 0.2) becomes (0.5, 1.5), and (0,
// 100) becomes (0.01, 100).
Clip safeClip(float n, float f) {
    if (!std::isfinite(n) || n <= 0.0f) n = 0.01f;
    if (!std::isfinite(f) || f <= n) f = n + 1.0f;
    return {n, f};
}
} // namespace

// rect.z is the share of the full width this camera covers: 0.5 of 1920 gives 960. The result is
// at least 1, which keeps aspect() and the pixel conversions from dividing by zero. Without a
// target texture or an engine, 1280 stands in.
int Camera::pixelWidth() const {
    const float full = targetTexture ? static_cast<float>(targetTexture->width())
                                     : Engine::currentOrNull() ? Engine::current().screenSize().x
                                                               : 1280.0f;
    return std::max(1, static_cast<int>(std::lround(full * std::clamp(rect.z, 0.0f, 1.0f))));
}

int Camera::pixelHeight() const {
    const float full = targetTexture ? static_cast<float>(targetTexture->height())
                                     : Engine::currentOrNull() ? Engine::current().screenSize().y
                                                               : 720.0f;
    return std::max(1, static_cast<int>(std::lround(full * std::clamp(rect.w, 0.0f, 1.0f))));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::projectionMatrix() const {
    const Clip c = safeClip(nearClipPlane, farClipPlane);
    if (projection == Projection::Orthographic) {
        const float size = std::isfinite(orthographicSize) && orthographicSize > 1e-4f
                               ? orthographicSize
                               : 1e-4f;
        return Mat4::orthographic(size, aspect(), c.nearZ, c.farZ);
    }
    // The tangent of half the angle is 0 at 0 degrees and unbounded at 180, so the angle is kept
    // between them.
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
    return Mat4::perspective(fov, aspect(), c.nearZ, c.farZ);
}

// Uses position and rotation only, so scaling the camera's object does not distort the view.
Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::view(transform().position(), transform().rotation());
}

Ray Camera::viewportPointToRay(Vec2 v) const {
    if (!v.finite()) {
        log::warn("Camera::viewportPointToRay: refused a non-finite point");
        return Ray::make(transform().position(), transform().forward());
    }
    // Takes the point back through the inverse matrix at clip depths -1 and 1, the near and far
    // planes. The ray therefore starts on the near plane, not at the eye. The viewport centre
    // (0.5, 0.5) gives nx = ny = 0.
    const Mat4 inv = viewProjectionMatrix().inverse();
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    const Vec4 a = inv.transform({nx, ny, -1.0f, 1.0f});
    const Vec4 b = inv.transform({nx, ny, 1.0f, 1.0f});
    const Vec3 pa{a.x / a.w, a.y / a.w, a.z / a.w};
    const Vec3 pb{b.x / b.w, b.y / b.w, b.z / b.w};
    return Ray::make(pa, pb - pa);
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    if (!pixel.finite()) {
        log::warn("Camera::screenPointToRay: refused a non-finite point");
        return Ray::make(transform().position(), transform().forward());
    }
    // With a 1920 x 1080 camera, pixel (960, 270) becomes viewport (0.5, 0.25).
    return viewportPointToRay({pixel.x / static_cast<float>(pixelWidth()),
                               pixel.y / static_cast<float>(pixelHeight())});
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 viewPos = worldToCameraMatrix().transformPoint(world);
    const Vec4 clip = projectionMatrix().transform({viewPos.x, viewPos.y, viewPos.z, 1.0f});
    // Behind a perspective camera w is negative; dividing by |w| keeps x, y on the side
    // of the point (what callers test to hide markers for things behind them).
    const float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    // z is the camera-space value, not divided by w, so it stays a linear distance in world units.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, viewPos.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Vec2 p = viewportToPixel({v.x, v.y});
    return {p.x, p.y, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    if (!v.finite()) {
        log::warn("Camera::viewportToWorldPoint: refused a non-finite point");
        return transform().position();
    }
    const Ray r = viewportPointToRay({v.x, v.y});
    // Distance is measured along the camera's forward axis, not along the ray.
    const Vec3 fwd = transform().forward();
    const float along = dot(r.direction, fwd);
    const Vec3 eye = transform().position();
    // The ray starts on the near plane, so that depth is taken off first. For depth 10 with
    // startDepth 0.5 and along 0.95, the point lies (10 - 0.5) / 0.95 = 10 along the ray.
    const float startDepth = dot(r.origin - eye, fwd);
    // A ray at right angles to forward never gains depth, so its origin is returned instead of
    // dividing by nearly zero.
    if (std::fabs(along) < 1e-6f) return r.origin;
    return r.pointAt((v.z - startDepth) / along);
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    return viewportToWorldPoint({s.x / static_cast<float>(pixelWidth()),
                                 s.y / static_cast<float>(pixelHeight()), s.z});
}

Vec2 Camera::viewportToPixel(Vec2 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight())};
}

// Searches afresh on each call and returns the first match in registry order, or null when no
// enabled camera has the tag, so callers must check.
Camera* Camera::main() {
    for (Camera* c : RenderRegistry::instance().cameras())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderRegistry::instance().cameras(); }

void Camera::onEnable() { RenderRegistry::instance().add(*this); }
void Camera::onDisable() { RenderRegistry::instance().remove(*this); }

} // namespace engine
