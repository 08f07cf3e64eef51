/*
 * Steps the engine with measured real time until it quits or its game clock reaches the limit, and
 * owns it until the run ends.
 */
#include "engine/platform/frame_loop.h"

#include <chrono>
#include <thread>

namespace engine {

void runFrameLoop(std::unique_ptr<Engine> engine, double limitSeconds) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine->quitRequested() && (limitSeconds <= 0 || engine->clock().time() < limitSeconds)) {
        const auto now = clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine->step(dt);
        const int fps = engine->clock().targetFrameRate();
        if (fps > 0) {
            // Counted from the frame's start, so work is included: at 50 fps, a 5 ms step leaves
            // about 15 ms to sleep.
            const auto frameEnd = now + std::chrono::duration_cast<clock::duration>(
                                            std::chrono::duration<double>(1.0 / fps));
            if (clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
}

} // namespace engine
