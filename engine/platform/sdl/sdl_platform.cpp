/*
 * Opens an SDL2 window with a GL context and runs it as an engine module that feeds input and
 * follows size, focus and cursor changes. installWindow starts SDL's video, creates window and
 * context, gives both to an SdlPlatform owned by the engine and returns a surface that refers to
 * it. pollInput drains SDL's queue through the translator and publishes the drawable size;
 * endOfFrame then brings the pointer in line with the game's wish. Sizes, focus and the last
 * applied cursor state are kept in SdlPlatform.
 */
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/window.h"

namespace engine::sdl {

namespace {

/// The window, its GL context and its devices.
class SdlPlatform final : public EngineModule, public Window {
public:
    // Takes over w and c, which the destructor releases. The sizes are read here because
    // installWindow asks for drawableSize() before the first poll.
    SdlPlatform(SDL_Window* w, SDL_GLContext c, const WindowOptions& o) : window_(w), context_(c) {
        translator_.touch = o.touch;
        vsync_ = o.vsync;
        fullscreen_ = o.fullscreen;
        updateSizes();
    }
    // Releases in the reverse order of creation: context, window, then the video subsystem that
    // initVideo started. The surface refers to this object and must not be used afterwards.
    ~SdlPlatform() override {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void pollInput(std::vector<InputEvent>& events) override {
        Engine& engine = Engine::current();
        // Refreshed before the queue is drained, so that pointer positions are scaled by the
        // current sizes even when no size event has come.
        updateSizes();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                engine.requestQuit();
                continue;
            }
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    engine.requestQuit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    // Done at once rather than left to endOfFrame, since applyCursor does nothing
                    // without focus.
                    freePointer();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateSizes();
                    break;
                default:
                    break;
                }
            }
            // Repeats are skipped, so holding F11 toggles once. The key still goes on to the
            // translator, as window events do; only SDL_QUIT is kept from it.
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11)
                setFullscreen(!fullscreen_);
            translator_.translate(e, events);
        }
        // Published after the loop, so a resize or an F11 toggle handled there already counts, and
        // one call covers several size events.
        engine.setScreenSize(drawableW_, drawableH_);
    }

    void endOfFrame() override { applyCursor(Engine::current().input()); }

    // Window
    void setFullscreen(bool on) override {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log::warn("window: fullscreen change refused: ", SDL_GetError());
            return;
        }
        // Set only once SDL has accepted the change, so after a refusal fullscreen() still reports
        // the state in force.
        fullscreen_ = on;
        updateSizes();
    }
    bool fullscreen() const override { return fullscreen_; }
    void setVsync(bool on) override {
        if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0)
            log::warn("window: vsync change refused: ", SDL_GetError());
        else
            vsync_ = on;
    }
    bool vsync() const override { return vsync_; }
    void setTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
    Vec2 drawableSize() const override {
        return {static_cast<float>(drawableW_), static_cast<float>(drawableH_)};
    }
    float pixelScale() const override {
        // A window 1280 points wide with a 2560 pixel drawable gives 2; a width of 0 gives 1
        // instead of a division by zero.
        return windowW_ > 0 ? static_cast<float>(drawableW_) / static_cast<float>(windowW_) : 1.0f;
    }

    SDL_Window* window() const { return window_; }
    int drawableW() const { return drawableW_; }
    int drawableH() const { return drawableH_; }

private:
    // Reads points and pixels together, since they differ on high-DPI screens, and passes both on
    // because the translator keeps its own copy. A drawable reported as 0 x 0 becomes 1 x 1, so
    // sizes taken from here can be divided by.
    void updateSizes() {
        SDL_GetWindowSize(window_, &windowW_, &windowH_);
        SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
        if (drawableW_ < 1) drawableW_ = 1;
        if (drawableH_ < 1) drawableH_ = 1;
        translator_.setSizes(windowW_, windowH_, drawableW_, drawableH_);
    }

    void freePointer() {
        SDL_SetRelativeMouseMode(SDL_FALSE);
        SDL_SetWindowGrab(window_, SDL_FALSE);
        SDL_ShowCursor(SDL_ENABLE);
        // Records the freed state as the applied one. Otherwise a game that wants Locked would
        // seem to have it already when focus returns, and applyCursor would leave the pointer
        // free.
        appliedLock_ = CursorLockMode::None;
        appliedVisible_ = true;
    }

    void applyCursor(const InputState& in) {
        // Without focus the pointer stays free; the game's wish is applied on return.
        if (!focused_) return;
        const CursorLockMode lock = in.cursorLock();
        // A locked pointer is hidden whatever cursorVisible() says.
        const bool visible = in.cursorVisible() && lock != CursorLockMode::Locked;
        // SDL is called only when the wish differs from what was last applied. Both switches are
        // set on a change, so going from Locked to Confined turns relative mode off and the grab
        // on.
        if (lock != appliedLock_) {
            SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
            SDL_SetWindowGrab(window_, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
            appliedLock_ = lock;
        }
        if (visible != appliedVisible_) {
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
            appliedVisible_ = visible;
        }
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    EventTranslator translator_;
    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    bool fullscreen_ = false;
    bool vsync_ = true;
    bool focused_ = true;
    CursorLockMode appliedLock_ = CursorLockMode::None;
    bool appliedVisible_ = true;
};

// Asks the platform for its size on each call, so the renderer sees a resize without being given a
// new surface.
class SdlSurface final : public gl::Surface {
public:
    explicit SdlSurface(SdlPlatform& p) : platform_(p) {}
    int width() const override { return platform_.drawableW(); }
    int height() const override { return platform_.drawableH(); }
    bool offscreen() const override { return false; }
    void present() override { SDL_GL_SwapWindow(platform_.window()); }

private:
    SdlPlatform& platform_;
};

/// SDL falls back to these when no display server answers; they show nothing ("evdev"
/// is the dummy driver with keyboard input from the console).
bool isStandIn(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

/// Without a runtime folder (or a socket path) the Wayland client cannot connect, and
/// trying only prints an error of its own on the terminal.
bool waylandReachable() {
    // An absolute socket path needs no runtime folder, while a plain name is looked up inside it:
    // "wayland-1" without XDG_RUNTIME_DIR gives false. True means only that a try is worthwhile.
    const char* socket = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    return (socket && socket[0] == '/') || (runtime && *runtime);
}

// Treats an empty variable like an unset one. With DISPLAY=:1 and WAYLAND_DISPLAY=wayland-0 it
// gives "no display answers at DISPLAY=:1 or WAYLAND_DISPLAY=wayland-0".
std::string noDisplayReason() {
    const char* x = SDL_getenv("DISPLAY");
    const char* w = SDL_getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!w || !*w)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string why = "no display answers";
    if (x && *x) why += std::string(" at DISPLAY=") + x;
    if (w && *w) why += std::string(x && *x ? " or" : " at") + " WAYLAND_DISPLAY=" + w;
    return why;
}

/// Starts SDL's video on a real display. A driver named in SDL_VIDEODRIVER is used as
/// asked (stand-ins included: that is how they are chosen on purpose); otherwise each
/// real driver is tried in SDL's own order.
bool initVideo(WindowFailure& failure) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        failure.noDisplay = true;
        failure.message =
            std::string("SDL_VIDEODRIVER=") + asked + " cannot start (" + SDL_GetError() + ")";
        return false;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (isStandIn(name) || (name == "wayland" && !waylandReachable())) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::string(name).c_str());
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) return true;
    }
    failure.noDisplay = true;
    failure.message = noDisplayReason();
    return false;
}

} // namespace

std::unique_ptr<gl::Surface> installWindow(Engine& engine, const WindowOptions& o,
                                           WindowFailure& failure) {
    // Touches arrive as fingers; SDL must not fake mouse clicks from them as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The translator already plays finger 0 from the mouse when touch is on; SDL's own fake
    // fingers would report the same press twice. These hints are set before video starts.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (!initVideo(failure)) return nullptr;
#if defined(__EMSCRIPTEN__)
    // OpenGL ES 3.0 is WebGL2 in a page. The scene buffer is blitted onto the canvas,
    // and a blit needs the same colour format on both sides: RGBA8, so alpha 8.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    constexpr const char* kGlName = "WebGL2";
#else
    // GL attributes must be set before SDL_CreateWindow, because they help choose the window's
    // pixel format as well as the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    constexpr const char* kGlName = "OpenGL 3.3 core";
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         o.width > 0 ? o.width : 1280, o.height > 0 ? o.height : 720, flags);
    if (!w) {
        // The error text is copied before the clean-up calls, which could replace it. noDisplay is
        // left alone here and below: only initVideo sets it, so callers can tell a missing display
        // from a failed window or context.
        failure.message = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        failure.message = std::string("no ") + kGlName + " context (" + SDL_GetError() + ")";
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, c);
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. A
    // refusal matters only if vsync was asked for.
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        log::warn("window: vsync unavailable (", SDL_GetError(), ")");
    SDL_StartTextInput();
    // From here the engine owns the module, and through it the window and context; the service and
    // the surface only refer to it.
    SdlPlatform& p = engine.addModule(std::make_unique<SdlPlatform>(w, c, o));
    engine.registerService<Window>(p);
    engine.setScreenSize(static_cast<int>(p.drawableSize().x),
                         static_cast<int>(p.drawableSize().y));
    return std::make_unique<SdlSurface>(p);
}

} // namespace engine::sdl
