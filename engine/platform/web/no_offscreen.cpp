// A page draws only into its canvas: there is no offscreen GL context to make.
#include "engine/render/gl/gl_surface.h"

namespace engine::gl {

std::unique_ptr<Surface> createOffscreenSurface(int, int, std::string* error) {
    if (error) *error = "the browser build draws only into its page's canvas";
    return nullptr;
}

} // namespace engine::gl
