/*
 * Builds the whole frame on the CPU, then copies its counts into the stats, with nothing submitted
 * afterwards.
 */
#include "engine/render/null_renderer.h"

#include <chrono>

#include "engine/render/quality_settings.h"

namespace engine {

void NullRenderer::render() {
    const auto start = std::chrono::steady_clock::now();
    Engine& e = Engine::current();
    const Vec2 screen = e.screenSize();
    // The frame is a member that outlives the call, so lastFrame() and the stats describe the same
    // render() until the next one.
    builder_.build(frame_, QualitySettings::current(), static_cast<int>(screen.x),
                   static_cast<int>(screen.y), static_cast<float>(e.clock().time()));
    stats_.frame = e.clock().frameCount();
    stats_.drawCalls = frame_.expectedDrawCalls();
    stats_.batches = static_cast<int>(frame_.batches.size());
    stats_.instances = static_cast<int>(frame_.instances.size());
    stats_.triangles = frame_.triangles;
    stats_.shadowTriangles = frame_.shadowTriangles;
    stats_.cameras = static_cast<int>(frame_.cameras.size());
    stats_.visibleRenderers = frame_.visibleRenderers;
    stats_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Preparing is all the work there is, so it takes the whole measured time and submitting takes
    // none.
    stats_.prepareMilliseconds = stats_.cpuMilliseconds;
    stats_.submitMilliseconds = 0;
}

} // namespace engine
