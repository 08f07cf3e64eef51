#pragma once
// Where the GL renderer's frame ends up: a window's back buffer, or an offscreen
// framebuffer the renderer makes itself (screenshots and tests).
#include <memory>
#include <string>

namespace engine::gl {

class Surface {
public:
    virtual ~Surface() = default;
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// True: there is no default framebuffer to draw into; the renderer makes one.
    virtual bool offscreen() const = 0;
    /// Shows the finished frame (swap buffers); nothing offscreen.
    virtual void present() {}
};

/// An offscreen GL 3.3 core context (EGL, Mesa's surfaceless platform). Null, with
/// `error` set, when none can be made.
std::unique_ptr<Surface> createOffscreenSurface(int width, int height, std::string* error);

} // namespace engine::gl
