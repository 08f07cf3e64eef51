#include "engine/audio/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/mixer.h"

namespace engine::sdl_audio {

namespace {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput(SDL_AudioDeviceID device, int rate, int channels)
        : device_(device), rate_(rate), channels_(channels) {}
    ~SdlAudioOutput() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_); // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int sampleRate() const override { return rate_; }
    bool isDevice() const override { return true; }
    void start(Mixer& mixer) override {
        lock();
        mixer_ = &mixer;
        unlock();
        SDL_PauseAudioDevice(device_, 0);
    }
    void stop() override {
        SDL_PauseAudioDevice(device_, 1);
        lock();
        mixer_ = nullptr;
        unlock();
    }
    void lock() override { SDL_LockAudioDevice(device_); }
    void unlock() override { SDL_UnlockAudioDevice(device_); }
    void frame(Mixer&, double) override {}

    static void callback(void* user, Uint8* stream, int bytes) {
        // SDL holds the device lock around this call.
        auto* self = static_cast<SdlAudioOutput*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        const std::size_t frames = static_cast<std::size_t>(bytes) /
                                   (sizeof(float) * static_cast<std::size_t>(self->channels_));
        if (self->mixer_)
            self->mixer_->render(out, frames, self->channels_);
        else
            SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    }

    void setDevice(SDL_AudioDeviceID device, int rate, int channels) {
        device_ = device;
        rate_ = rate;
        channels_ = channels;
    }

private:
    SDL_AudioDeviceID device_;
    int rate_;
    int channels_;
    Mixer* mixer_ = nullptr;
};

/// Whether a sound card or a sound server can be there at all. Without one, the
/// sound libraries under SDL print pages of errors before SDL gives up.
bool soundMayExist() {
#if defined(__EMSCRIPTEN__)
    return true; // the browser's audio: there is always a device, possibly silent
#else
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* rt = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(rt);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
#endif
}

} // namespace

std::unique_ptr<AudioOutput> openDevice(std::string& error) {
    if (!soundMayExist()) {
        error = "no sound card or sound server on this machine";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The callback needs the output object before the device exists; it is filled in
    // once the device is open (the device starts paused, so no callback runs before).
    auto output = std::make_unique<SdlAudioOutput>(0, 0, 2);
    SDL_AudioSpec want{};
    want.freq = AudioClip::kDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512; // about 12 ms at 44.1 kHz: short enough for clicks and beeps
    want.callback = &SdlAudioOutput::callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        output.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->setDevice(device, have.freq, have.channels > 0 ? have.channels : 1);
    return output;
}

} // namespace engine::sdl_audio
