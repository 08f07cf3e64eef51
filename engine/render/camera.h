#pragma once
// A camera: what it sees (projection, clip planes, culling mask), where it draws
// (the screen, or a render target texture) and the conversions between the world,
// the screen (pixels, origin bottom left) and the viewport (0 to 1, origin bottom
// left). The conversions need no GPU and work in headless runs.
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/mat4.h"
#include "engine/math/ray.h"
#include "engine/render/render_registry.h"
#include "engine/render/texture.h"

namespace engine {

class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class ClearFlags {
        Skybox,     ///< the procedural sky of RenderSettings (solid colour if none)
        SolidColor, ///< backgroundColor
        DepthOnly,  ///< keeps what earlier cameras drew, clears depth
        Nothing,
    };

    Projection projection = Projection::Perspective;
    /// Vertical field of view in degrees, 1 to 179.
    float fieldOfView = 60.0f;
    /// Half the vertical size of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Clip planes in world units; near > 0 and far > near.
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor = Color::rgb8(49, 77, 121);
    /// Draw order among cameras of the same target: lower first.
    float depth = 0.0f;
    LayerMask cullingMask = LayerMask::all();
    /// The part of the screen (or target) drawn into: x, y, width, height in 0..1.
    Vec4 rect{0, 0, 1, 1};
    /// Draw into this texture (Texture::renderTarget) instead of the screen. Cameras
    /// with targets draw before the ones that draw to the screen.
    TexturePtr targetTexture;

    /// Size of the area drawn into, in pixels (the target's, or the screen's).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// Ray from the camera through a pixel (origin bottom left) of its area. The ray
    /// starts on the near plane.
    Ray screenPointToRay(Vec2 pixel) const;
    /// Ray through a viewport point (0..1, origin bottom left).
    Ray viewportPointToRay(Vec2 viewport) const;
    /// x, y in pixels (origin bottom left), z = distance in front of the camera in world
    /// units (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// x, y in 0..1 from the bottom left, z = distance in front of the camera.
    Vec3 worldToViewportPoint(Vec3 world) const;
    /// The world point at viewport (x, y) and distance z in front of the camera.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;

    /// The first enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void onEnable() override;
    void onDisable() override;

private:
    Vec2 viewportToPixel(Vec2 v) const;
};

} // namespace engine
