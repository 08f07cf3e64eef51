#include "engine/platform/web/frame_timing.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace engine::web {

namespace {
struct Figures {
    int frames = 0;
    double total = 0;
    double longest = 0;
};
Figures g_figures;
} // namespace

void recordFrame(double milliseconds) {
    ++g_figures.frames;
    g_figures.total += milliseconds;
    g_figures.longest = std::max(g_figures.longest, milliseconds);
}

} // namespace engine::web

extern "C" {

/// Starts counting afresh (the page does so once the view it measures is on screen).
EMSCRIPTEN_KEEPALIVE void vellmora_timing_reset() { engine::web::g_figures = {}; }
EMSCRIPTEN_KEEPALIVE int vellmora_timing_frames() { return engine::web::g_figures.frames; }
/// Mean wall time of an engine frame since the reset, in milliseconds.
EMSCRIPTEN_KEEPALIVE double vellmora_timing_mean_ms() {
    const auto& f = engine::web::g_figures;
    return f.frames > 0 ? f.total / f.frames : 0.0;
}
EMSCRIPTEN_KEEPALIVE double vellmora_timing_longest_ms() { return engine::web::g_figures.longest; }
}
