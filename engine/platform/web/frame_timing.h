#pragma once
// How long the page's frames take, for the page's own frame-time figures: the frame
// loop records each engine frame; the page reads the figures through the exported
// vellmora_timing_* functions.
namespace engine::web {

/// One engine frame took `frameMs` of wall time, `drawingMs` of it in the renderer
/// (preparing the frame and handing it to WebGL); the rest is the game's simulation.
void recordFrame(double frameMs, double drawingMs);

/// Whether the frame loop steps frames of the engine's fixed length instead of the
/// real time between frames (vellmora_timing_fixed_frames; for the benchmark only).
bool fixedFrames();

} // namespace engine::web
