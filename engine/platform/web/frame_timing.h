#pragma once
// How long the page's frames take, for the page's own frame-time figure: the frame
// loop records each engine frame; the page reads the figures through the exported
// vellmora_timing_* functions.
namespace engine::web {

/// One engine frame took `milliseconds` of wall time.
void recordFrame(double milliseconds);

} // namespace engine::web
