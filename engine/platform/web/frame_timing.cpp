#include "engine/platform/web/frame_timing.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace engine::web {

namespace {
struct Figures {
    int frames = 0;
    double frame = 0;
    double submit = 0;
    double longest = 0;
};
Figures g_figures;
bool g_fixedFrames = false;
} // namespace

bool fixedFrames() {
    return g_fixedFrames;
}

void recordFrame(double frameMs, double submitMs) {
    ++g_figures.frames;
    g_figures.frame += frameMs;
    g_figures.submit += std::clamp(submitMs, 0.0, frameMs);
    g_figures.longest = std::max(g_figures.longest, frameMs);
}

} // namespace engine::web

extern "C" {

using engine::web::g_figures;

/// Starts counting afresh (the page does so once the view it measures is on screen).
EMSCRIPTEN_KEEPALIVE void vellmora_timing_reset() {
    g_figures = {};
}
EMSCRIPTEN_KEEPALIVE int vellmora_timing_frames() {
    return g_figures.frames;
}
/// Mean wall time of an engine frame since the reset, drawing included, in ms.
EMSCRIPTEN_KEEPALIVE double vellmora_timing_frame_ms() {
    return g_figures.frames > 0 ? g_figures.frame / g_figures.frames : 0.0;
}
/// Mean time of a frame's simulation: the frame without handing it to WebGL, in ms.
EMSCRIPTEN_KEEPALIVE double vellmora_timing_simulation_ms() {
    return g_figures.frames > 0 ? (g_figures.frame - g_figures.submit) / g_figures.frames : 0.0;
}
EMSCRIPTEN_KEEPALIVE double vellmora_timing_longest_ms() {
    return g_figures.longest;
}
/// 1: frames of the engine's fixed length (1/60 s) from now on; 0: real time again.
EMSCRIPTEN_KEEPALIVE void vellmora_timing_fixed_frames(int on) {
    engine::web::g_fixedFrames = on != 0;
}
}
