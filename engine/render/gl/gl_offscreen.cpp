// Offscreen GL through EGL on Mesa's surfaceless platform: no display, no window.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_surface.h"

namespace engine::gl {

namespace {

class EglSurface final : public Surface {
public:
    EglSurface(EGLDisplay d, EGLContext c, int w, int h) : display_(d), context_(c), w_(w), h_(h) {}
    ~EglSurface() override {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        // The display stays initialised for the process (see displayOnce()).
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool offscreen() const override { return true; }
    /// The end of a frame, as a window's swap is: the driver draws what it was given
    /// (a software driver would otherwise gather frame after frame of geometry).
    void present() override { glFinish(); }

private:
    EGLDisplay display_;
    EGLContext context_;
    int w_, h_;
};

std::string eglError(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what,
                  static_cast<unsigned>(eglGetError()));
    return buf;
}

/// The surfaceless display, initialised once per process and never terminated:
/// terminating unloads the driver, and a later renderer (tests make many) would pay
/// for loading it again; it also keeps the driver's own bookkeeping visible to leak
/// checkers until the process ends.
EGLDisplay displayOnce(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (tried) {
        error = failure;
        return display;
    }
    tried = true;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        failure = "EGL has no eglGetPlatformDisplayEXT (is libegl-mesa0 installed?)";
    } else {
        EGLDisplay d =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY)
            failure = eglError("eglGetPlatformDisplayEXT(surfaceless)");
        else if (!eglInitialize(d, &major, &minor))
            failure = eglError("eglInitialize");
        else
            display = d;
    }
    error = failure;
    return display;
}

} // namespace

std::unique_ptr<Surface> createOffscreenSurface(int width, int height, std::string* error) {
    auto fail = [&](std::string msg) -> std::unique_ptr<Surface> {
        if (error) *error = std::move(msg);
        return nullptr;
    };
    // Software rasterisation: the same pixels on every machine, GPU or not.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    std::string why;
    EGLDisplay display = displayOnce(why);
    if (display == EGL_NO_DISPLAY) return fail(why);
    if (!eglBindAPI(EGL_OPENGL_API)) return fail(eglError("eglBindAPI(OpenGL)"));
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    // No config: surfaceless contexts draw into framebuffer objects only.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT) {
        return fail(eglError("eglCreateContext(GL 3.3 core)"));
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        const std::string msg = eglError("eglMakeCurrent(surfaceless)");
        eglDestroyContext(display, context);
        return fail(msg);
    }
    if (!glGetString(GL_VERSION)) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        return fail("the offscreen GL context answers no version");
    }
    return std::make_unique<EglSurface>(display, context, width < 1 ? 1 : width,
                                        height < 1 ? 1 : height);
}

} // namespace engine::gl
