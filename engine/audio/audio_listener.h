#pragma once
// What the player hears as a whole. The volume belongs to the running engine, not to
// a scene or a camera: it holds across scene loads and applies to every source (the
// settings menu sets it once; the mixer fades to a new value over a few
// milliseconds). A new engine starts at full volume.
namespace engine {

class AudioListener {
public:
    /// 0 (silent) to 1 (full); values outside are clamped, a non-finite value is
    /// refused with one log line. The mixer takes it at the end of the frame.
    static void setVolume(float volume);
    static float volume();
};

} // namespace engine
