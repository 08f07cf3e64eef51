#pragma once
// What the player hears as a whole. The volume belongs to the process, not to a scene
// or a camera: it holds across scene loads and applies to every source (the settings
// menu sets it once; the mixer fades to a new value over a few milliseconds).
namespace engine {

class AudioListener {
public:
    /// 0 (silent) to 1 (full); values outside are clamped, a non-finite value is
    /// refused with one log line. Safe to call from any thread.
    static void setVolume(float volume);
    static float volume();
};

} // namespace engine
