#include <emscripten/emscripten.h>

#include "engine/platform/web/browser_loop.h"
#include "engine/platform/web/frame_timing.h"
#include "engine/render/renderer.h"

namespace engine::web {

namespace {

struct Loop {
    std::unique_ptr<Engine> engine;
    double last = 0;
};

void frame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    Engine& e = *loop->engine;
    if (e.quitRequested()) {
        emscripten_cancel_main_loop();
        delete loop; // destroys the engine, which saves
        EM_ASM({
            if (Module.onGameEnded) Module.onGameEnded();
        });
        return;
    }
    const double now = emscripten_get_now();
    const double dt = (now - loop->last) / 1000.0;
    loop->last = now;
    // The frame-time benchmark steps whole frames of the fixed length, as the desktop
    // benchmark does, so that both do the same work a frame whatever the frame rate.
    if (fixedFrames())
        e.step();
    else
        e.step(dt);
    const Renderer* renderer = e.service<Renderer>();
    recordFrame(emscripten_get_now() - now,
                renderer ? renderer->lastFrameStats().submitMilliseconds : 0.0);
}

} // namespace

void runInBrowser(std::unique_ptr<Engine> engine) {
    auto* loop = new Loop{std::move(engine), emscripten_get_now()};
    // 0 frames a second: the browser's own pace (requestAnimationFrame). No infinite
    // loop is simulated: main() returns and the page keeps the loop.
    emscripten_set_main_loop_arg(&frame, loop, 0, 0);
}

} // namespace engine::web
