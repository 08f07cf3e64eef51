#pragma once
// Any texture in the widget's rectangle, typically a camera's render target (the map).
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    TexturePtr texture;
    /// Part of the texture shown, texture coordinates (origin bottom-left).
    Rect uvRect{0, 0, 1, 1};
    /// Canvas units.
    float cornerRadius = 0.0f;

    void draw(UiPainter& painter, const DrawArgs& args) const override;
};

} // namespace engine::ui
