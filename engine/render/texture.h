#pragma once
// Images: CPU pixels (RGBA8) that a renderer uploads when it first needs them, and
// render targets that a camera draws into and a widget can show.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Texture {
public:
    /// A texture of `width` x `height` RGBA8 pixels (rows bottom to top). Missing pixels
    /// are filled with white.
    Texture(int width, int height, std::vector<std::uint8_t> rgba = {});
    /// A render target: a camera draws into it; its pixels live on the GPU.
    static std::shared_ptr<Texture> renderTarget(int width, int height);
    static std::shared_ptr<Texture> solid(Color color, int size = 4);
    /// Pixels painted by `paint` (given the RGBA8 pixels to fill, rows bottom to top)
    /// the first time someone reads them: a run that draws nothing never pays for it.
    using Painter = std::function<void(std::vector<std::uint8_t>& rgba, int width, int height)>;
    static std::shared_ptr<Texture> painted(int width, int height, Painter paint);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }
    const std::vector<std::uint8_t>& pixels() const;
    void setPixels(std::vector<std::uint8_t> rgba);
    /// Changes the size of a render target (the renderer re-creates its storage).
    void resize(int width, int height);

    /// Unique for the program's run; renderers key their GPU copies by it.
    std::uint64_t id() const { return id_; }
    /// Grows with every change of pixels or size.
    std::uint64_t version() const { return version_; }

    bool repeat = true; ///< wrap (true) or clamp at the edges
    bool smooth = true; ///< bilinear (true) or nearest filtering
    std::string name;

private:
    int width_, height_;
    /// Filled on first read while `painter_` is set.
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;
    bool renderTarget_ = false;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

/// A rectangle of a texture, in texture coordinates (0 to 1, origin bottom left).
struct Sprite {
    TexturePtr texture;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    std::string name;
};
using SpritePtr = std::shared_ptr<Sprite>;

/// What a graphics backend offers to widgets: the handle under which a texture can be
/// drawn by the widget renderer (0 when there is no GPU, e.g. headless runs).
class TextureBridge {
public:
    virtual ~TextureBridge() = default;
    virtual std::uint64_t uiHandle(const Texture& texture) = 0;
};

} // namespace engine
