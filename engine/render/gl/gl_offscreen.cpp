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
        eglTerminate(display_);
        eglReleaseThread();
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool offscreen() const override { return true; }

private:
    EGLDisplay display_;
    EGLContext context_;
    int w_, h_;
};

std::string eglError(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return buf;
}

} // namespace

std::unique_ptr<Surface> createOffscreenSurface(int width, int height, std::string* error) {
    auto fail = [&](std::string msg) -> std::unique_ptr<Surface> {
        if (error) *error = std::move(msg);
        return nullptr;
    };
    // Software rasterisation: the same pixels on every machine, GPU or not.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("EGL has no eglGetPlatformDisplayEXT (is libegl-mesa0 installed?)");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(eglError("eglGetPlatformDisplayEXT(surfaceless)"));
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail(eglError("eglInitialize"));
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        return fail(eglError("eglBindAPI(OpenGL)"));
    }
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    // No config: surfaceless contexts draw into framebuffer objects only.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT) {
        const std::string msg = eglError("eglCreateContext(GL 3.3 core)");
        eglTerminate(display);
        return fail(msg);
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        const std::string msg = eglError("eglMakeCurrent(surfaceless)");
        eglDestroyContext(display, context);
        eglTerminate(display);
        return fail(msg);
    }
    if (!glGetString(GL_VERSION)) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglTerminate(display);
        return fail("the offscreen GL context answers no version");
    }
    return std::make_unique<EglSurface>(display, context, width < 1 ? 1 : width, height < 1 ? 1 : height);
}

} // namespace engine::gl
