#pragma once
// Where the mix goes: a sound device, or nowhere (headless runs and tests).
#include <memory>

namespace engine {

class Mixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Frames per second the output consumes; the mixer resamples clips to it.
    virtual int sampleRate() const = 0;
    /// True when a device plays the mix in real time.
    virtual bool isDevice() const = 0;
    /// Starts pulling from `mixer`, which outlives the output's use of it (the audio
    /// system stops the output before the mixer goes).
    virtual void start(Mixer& mixer) = 0;
    virtual void stop() = 0;
    /// Keeps the device's mixing thread out while the game edits the mixer. Held
    /// briefly: the game never waits longer than one device callback.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    /// Once per frame with the frame's scaled game time. A device ignores it (it runs
    /// on its own clock); the null output moves the voices on by it.
    virtual void frame(Mixer& mixer, double scaledSeconds) = 0;
};

/// No device: voices advance with scaled game time, so a clip reads as playing for
/// length / pitch seconds of game time and a time scale of 0 holds every sound.
std::unique_ptr<AudioOutput> makeNullAudioOutput(int sampleRate = 44100);

} // namespace engine
