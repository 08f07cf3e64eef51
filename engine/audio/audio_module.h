#pragma once
// Adds the audio module to an engine.
namespace engine {

class Engine;

/// With `realDevice`, opens the default sound device; when that fails (no device, no
/// sound server) it logs one line and carries on with the null output, as it does
/// without `realDevice`. See AudioSystem for what each output means for timing.
void installAudio(Engine& engine, bool realDevice);

} // namespace engine
