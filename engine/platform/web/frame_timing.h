#pragma once
// How long the page's frames take, for the page's own frame-time figures: the frame
// loop records each engine frame; the page reads the figures through the exported
// vellmora_timing_* functions.
namespace engine::web {

/// One engine frame took `frameMs` of wall time, `submitMs` of it handing the prepared
/// frame to WebGL. The rest is the game's simulation with the frame's preparation
/// (culling and batching), which is what the desktop's headless frame does.
void recordFrame(double frameMs, double submitMs);

/// Whether the frame loop steps frames of the engine's fixed length instead of the
/// real time between frames (vellmora_timing_fixed_frames; for the benchmark only).
bool fixedFrames();

} // namespace engine::web
