#pragma once
// A sound in memory: mono float32 PCM at a fixed sample rate. A clip cannot change once
// made (no setters, no assignment), so the mixer thread can read it while the game
// holds it; it is shared by pointer and lives as long as anything (a source, a playing
// voice) points at it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Rate of every clip the engine makes; the mixer resamples to the device's rate.
    static constexpr int kDefaultSampleRate = 44100;

    /// `samples` are mono, nominally in [-1, 1]. Non-finite samples are replaced by 0
    /// (with one log line) so they never reach the device. A rate below 1 becomes
    /// kDefaultSampleRate.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
    AudioClip(const AudioClip&) = default;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    /// Length in seconds at a pitch of 1.
    float length() const {
        return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
    }
    bool empty() const { return samples_.empty(); }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Shorthand for a shared clip.
AudioClipPtr makeClip(std::string name, std::vector<float> samples,
                      int sampleRate = AudioClip::kDefaultSampleRate);

} // namespace engine
