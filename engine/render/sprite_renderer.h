#pragma once
// A textured rectangle in the world: a billboard that always faces the camera (icons
// over heads, markers) or a fixed card in the object's x/y plane (posters), read
// from its back side like a quad (the camera looks along the object's +z).
#include "engine/core/animatable.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteRenderer : public Component, public ColorAnimatable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s, Vec2 sz = {1, 1}) : sprite(std::move(s)), size(sz) {}

    /// What to draw; null draws a plain rectangle in `color`.
    SpritePtr sprite;
    /// Tint and opacity (alpha 0 hides it).
    Color color = Color::white();
    /// World size, width x height, before the object's scale.
    Vec2 size{1, 1};
    bool billboard = true;
    /// Draw over everything instead of being hidden by nearer geometry.
    bool alwaysOnTop = false;

    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
