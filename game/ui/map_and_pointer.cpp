#include "game/ui/map_and_pointer.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/overlay.h"

namespace Vellmora {

namespace {

constexpr float kZoomStep = 5;
constexpr float kZoomClosest = 30;
constexpr float kZoomFarthest = 70;

float degrees(float radians) {
    return radians * engine::kRad2Deg;
}

} // namespace

// ---- the map camera ----

void Minimap::onLateUpdate() {
    const engine::GameObject* p = player.get();
    if (!p) return;
    const engine::Vec3 at = p->transform().position();
    engine::Transform& t = transform();
    t.setPosition({at.x, t.position().y, at.z});
    // Straight down, turned with the player's heading, so that ahead is up on the map.
    t.setEulerAngles({90, p->transform().eulerAngles().y, 0});
}

void Minimap::Click_ZoomIn() {
    if (engine::Camera* cam = getComponent<engine::Camera>())
        if (cam->orthographicSize > kZoomClosest) cam->orthographicSize -= kZoomStep;
}

void Minimap::Click_ZoomOut() {
    if (engine::Camera* cam = getComponent<engine::Camera>())
        if (cam->orthographicSize < kZoomFarthest) cam->orthographicSize += kZoomStep;
}

// ---- the objective pointer ----

void TargetPointer::onAwake() {
    Instance = this;
}

void TargetPointer::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void TargetPointer::onStart() {
    Setup();
}

void TargetPointer::Setup() {
    if (!PointedTarget) return;
    engine::Camera* own = getComponent<engine::Camera>();
    cam = own;
    errorless = own != nullptr && arrow != nullptr;
}

void TargetPointer::onOverlay() {
    const engine::GameObject* target = PointedTarget.get();
    if (!target) return;
    // While paused the camera and arrow found before the pause are used.
    if (engine::Time::timeScale() != 0) Setup();
    if (!engine::Overlay::isRepaint() || !errorless) return;
    // A camera or arrow taken away while paused draws nothing rather than a blank square.
    const engine::Camera* camera = cam.get();
    if (!camera || !arrow) return;

    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();
    xCenter = static_cast<float>(width / 2);
    yCenter = static_cast<float>(height / 2);
    halfSize = size * 0.5f;
    screenSlope = static_cast<float>(height) / static_cast<float>(width);

    const float theta = (hoverAngle - 180.0f) * engine::kDeg2Rad;
    const engine::Transform& view = camera->transform();
    const engine::Vec3 hover = view.right() * std::cos(theta) + view.up() * std::sin(theta);
    engine::Vec3 aim = target->transform().position() + hover * distanceAbove;

    const engine::Vec3 eye = view.position();
    const engine::Vec3 ahead = view.forward();
    const float depth = engine::dot(aim - eye, ahead);
    if (depth == 0) return;
    if (depth < 0) {
        // Behind the camera: project the point mirrored through the camera's plane, so
        // that it lands on the side of the view the target is on (a target behind and
        // to the right puts the arrow on the right).
        aim -= ahead * (2 * depth);
    }
    engine::Vec3 vp = camera->worldToViewportPoint(aim);
    if (depth < 0) {
        const float lo = 0.5f - blindSpot / 2, hi = 0.5f + blindSpot / 2;
        const bool inBand = (vp.x >= lo && vp.x <= hi) || (vp.y >= lo && vp.y <= hi);
        if (inBand) return;
    }
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float gx = vp.x * w;
    const float gy = h - vp.y * h;
    const bool offScreen = depth < 0 || gx < 0 || gy < 0 || gy > h || gx > w;

    engine::Overlay::MatrixScope keep;
    if (offScreen) {
        const float dx = gx - static_cast<float>(width / 2);
        const float dy = gy - static_cast<float>(height / 2);
        float angle = degrees(std::atan(dy / dx));
        if (dx < 0) angle += 180;
        const engine::Vec2 p = ProjectToEdge(gx, gy);
        engine::Overlay::rotateAroundPivot(angle, p);
        engine::Overlay::drawTexture({p.x - halfSize, p.y - halfSize, size, size}, arrow);
        engine::Overlay::rotateAroundPivot(-angle, p);
    } else if (hoverOnScreen) {
        const engine::Vec2 hp{gx + std::cos(theta) * size, gy - std::sin(theta) * size};
        const float turn = 180.0f - degrees(theta);
        engine::Overlay::rotateAroundPivot(turn, hp);
        engine::Overlay::drawTexture({hp.x, hp.y - halfSize, size, size}, arrow);
        engine::Overlay::rotateAroundPivot(-turn, hp);
    }
}

engine::Vec2 TargetPointer::ProjectToEdge(float x2, float y2) const {
    const engine::Camera* camera = cam.get();
    const int width = camera ? camera->pixelWidth() : static_cast<int>(xCenter * 2);
    const int height = camera ? camera->pixelHeight() : static_cast<int>(yCenter * 2);
    const float dx = x2 - static_cast<float>(width / 2);
    const float dy = y2 - static_cast<float>(height / 2);
    const float r = dy / dx;
    if (r > screenSlope || r < -screenSlope) {
        // Steeper than the screen's diagonal: the top or the bottom edge.
        const float k = (yCenter - halfSize) / std::fabs(dy);
        return {xCenter + dx * k, dy < 0 ? halfSize : static_cast<float>(height) - halfSize};
    }
    const float k = (xCenter - halfSize) / std::fabs(dx);
    return {dx < 0 ? halfSize : static_cast<float>(width) - halfSize, yCenter + dy * k};
}

float TargetPointer::CalculateAngle(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    float angle = degrees(std::atan((y2 - y1) / dx));
    if (dx < 0) angle += 180;
    return angle;
}

} // namespace Vellmora
