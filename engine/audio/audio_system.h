#pragma once
// The audio module: one mixer feeding one output (the sound device or the null
// output). Sources reach it through Engine::service<AudioSystem>().
//
// Per frame: after input, the null output moves voices on by the frame's scaled game
// time (a device runs on its own clock instead); at the end of the frame the
// listener's volume is handed to the mixer and ended voices are dropped.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSystem final : public EngineModule {
public:
    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio system of the current engine, or null when audio is not installed.
    static AudioSystem* current();

    bool hasDevice() const { return output_->isDevice(); }
    int sampleRate() const { return mixer_.outputRate(); }

    /// Runs `fn(Mixer&)` under the device lock. Keep it short: the device waits.
    template <class Fn> decltype(auto) withMixer(Fn&& fn) {
        struct Guard {
            AudioOutput& o;
            explicit Guard(AudioOutput& out) : o(out) { o.lock(); }
            ~Guard() { o.unlock(); }
        } guard(*output_);
        return fn(mixer_);
    }

    /// Mixes the next `frames` frames into `out` (interleaved `channels`), for runs
    /// without a device (captures, tests). With a device it writes silence and logs:
    /// the device owns the stream then.
    void capture(float* out, std::size_t frames, int channels);

    void afterInput() override;
    void endOfFrame() override;

private:
    std::unique_ptr<AudioOutput> output_;
    Mixer mixer_;
    std::vector<AudioClipPtr> released_;
};

} // namespace engine
