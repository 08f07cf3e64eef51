/*
 * Creates textures and manages their CPU pixels, four bytes each. Render targets start with no
 * pixels, and painted textures have none until pixels() runs the painter. setPixels() and resize()
 * raise the version, while a first painting does not.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(std::move(rgba)),
      id_(g_nextTextureId++) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 255);
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height) {
    // Built at 1x1 and given its real size afterwards, so the constructor never allocates a full
    // canvas.
    auto t = std::make_shared<Texture>(1, 1);
    t->renderTarget_ = true;
    t->pixels_.clear();
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->repeat = false;
    return t;
}

std::shared_ptr<Texture> Texture::solid(Color c, int size) {
    auto to8 = [](float v) {
        // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = to8(c.r);
        px[i + 1] = to8(c.g);
        px[i + 2] = to8(c.b);
        px[i + 3] = to8(c.a);
    }
    return std::make_shared<Texture>(size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::painted(int width, int height, Painter paint) {
    auto t = std::make_shared<Texture>(1, 1);
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->pixels_.clear();
    t->painter_ = std::move(paint);
    return t;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (painter_) {
        // Taken out and cleared before it runs, so it paints once, and a painter that reads this
        // texture's pixels does not start itself again.
        Painter paint = std::move(painter_);
        painter_ = nullptr;
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 255);
        paint(pixels_, width_, height_);
        // A painter that changed the size of its canvas gets it back.
        pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 255);
    }
    return pixels_;
}

void Texture::setPixels(std::vector<std::uint8_t> rgba) {
    if (renderTarget_) return;
    // A painter still pending would otherwise overwrite the new pixels on the next read.
    painter_ = nullptr;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 255);
    ++version_;
}

void Texture::resize(int width, int height) {
    pixels(); // a pending painter paints at the size it was made for
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    if (!renderTarget_) pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 255);
    ++version_;
}

} // namespace engine
