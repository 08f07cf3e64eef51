#pragma once
// The game window, for settings menus: fullscreen, vsync, title and size.
// Find it with Engine::current().service<engine::Window>() (absent in headless runs).
#include <string>

#include "engine/math/vec.h"

namespace engine {

class Window {
public:
    virtual ~Window() = default;
    /// Borderless fullscreen on the current display, or back to the window.
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    virtual void setVsync(bool on) = 0;
    virtual bool vsync() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    /// Size of what is drawn, in pixels.
    virtual Vec2 drawableSize() const = 0;
    /// Drawable pixels per window point (2 on many high-DPI screens).
    virtual float pixelScale() const = 0;
};

} // namespace engine
