/*
 * Stands in for a sound device: no samples are produced, and the frame time alone moves the voices
 * on.
 */
#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"

namespace engine {

namespace {

class NullAudioOutput final : public AudioOutput {
public:
    // A rate of 0 or less becomes 44100.
    explicit NullAudioOutput(int rate) : rate_(rate > 0 ? rate : 44100) {}
    int sampleRate() const override { return rate_; }
    bool isDevice() const override { return false; }
    void start(Mixer&) override {}
    void stop() override {}
    // Single-threaded: nothing else touches the mixer.
    void lock() override {}
    void unlock() override {}
    // With a scaled time of 0, advance() returns at once and voices hold their place.
    void frame(Mixer& mixer, double scaledSeconds) override { mixer.advance(scaledSeconds); }

private:
    int rate_;
};

} // namespace

std::unique_ptr<AudioOutput> makeNullAudioOutput(int sampleRate) {
    return std::make_unique<NullAudioOutput>(sampleRate);
}

} // namespace engine
