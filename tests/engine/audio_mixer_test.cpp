/*
 * Tests the audio mixer and the sound synthesis without a device, by rendering into plain buffers
 * and looking at single samples. The mixer tests play clips of constant level, so an output sample
 * is simply the sum of level times gain over the voices still running. Gain changes and stops are
 * spread over samples, so several tests render a buffer and discard it before they check the
 * settled level. The synthesis tests judge generated buffers by zero crossings, RMS level and
 * values at chosen sample positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"

using namespace engine;

namespace {

// With the same level in every sample, resampling and position do not alter the output value, only
// how long it lasts.
AudioClipPtr constant(float level, std::size_t samples, int rate = 44100) {
    return makeClip("const", std::vector<float>(samples, level), rate);
}

std::vector<float> render(Mixer& m, std::size_t frames, int channels = 1) {
    // Filled with -9, which is outside full scale, so any sample that render() fails to write
    // stands out.
    std::vector<float> out(frames * static_cast<std::size_t>(channels), -9.0f);
    m.render(out.data(), frames, channels);
    return out;
}

TEST(AudioMixer, OneShotsStartedTogetherAreSummed) {
    Mixer m(44100);
    const VoiceId a = m.play({.clip = constant(0.25f, 1000), .oneShot = true});
    const VoiceId b = m.play({.clip = constant(0.2f, 400), .oneShot = true});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Two interleaved channels, so frame n starts at index 2 * n. The clips last 1000 and 400
    // frames: frame 100 has both, 600 only the first and 1100 neither.
    const auto out = render(m, 1200, 2);
    EXPECT_NEAR(out[2 * 100], 0.45f, 1e-6f);
    EXPECT_EQ(out[2 * 100], out[2 * 100 + 1]) << "every channel gets the mono mix";
    EXPECT_NEAR(out[2 * 600], 0.25f, 1e-6f) << "the shorter one ended, the other plays on";
    EXPECT_EQ(out[2 * 1100], 0.0f) << "both ended: silence, not stale data";
    EXPECT_FALSE(m.isPlaying(a));
    EXPECT_FALSE(m.isPlaying(b));
}

TEST(AudioMixer, LoudSumsAreClampedToFullScale) {
    Mixer m(44100);
    for (int i = 0; i < 3; ++i)
        m.play({.clip = constant(0.5f, 500)});
    m.play({.clip = constant(-0.1f, 500)});
    const auto out = render(m, 100);
    // The sum is 3 * 0.5 - 0.1 = 1.4, clamped to 1. The negative voice comes last, so clamping
    // after each voice would give 0.9 instead.
    EXPECT_EQ(out[50], 1.0f);
}

struct RateCase {
    const char* name;
    int outputRate;
    int clipRate;
    float pitch;
    std::size_t clipSamples;
    std::size_t expectedFrames; ///< frames the clip lasts at the output
};

TEST(AudioMixer, PlaybackLengthFollowsPitchAndRates) {
    // Frames are samples * output rate / (clip rate * pitch): for the last case, 1000 * 48000 /
    // 24000 = 2000.
    const RateCase cases[] = {
        {"same rate", 44100, 44100, 1.0f, 1000, 1000},
        {"octave up is half as long", 44100, 44100, 2.0f, 1000, 500},
        {"half speed is twice as long", 44100, 44100, 0.5f, 1000, 2000},
        {"device at 48 kHz resamples", 48000, 24000, 1.0f, 1000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(c.outputRate);
        const VoiceId v =
            m.play({.clip = constant(0.5f, c.clipSamples, c.clipRate), .pitch = c.pitch});
        // Stopping one frame short and then rendering a single frame pins the end to the exact
        // frame.
        render(m, c.expectedFrames - 1);
        EXPECT_TRUE(m.isPlaying(v));
        render(m, 1);
        EXPECT_FALSE(m.isPlaying(v));
    }
}

TEST(AudioMixer, AdvanceMovesVoicesOnWithoutOutput) {
    Mixer m(48000);
    const VoiceId v = m.play({.clip = constant(0.5f, 44100), .pitch = 2.0f}); // 1 s clip
    for (int i = 0; i < 29; ++i)
        m.advance(1.0 / 60.0);
    EXPECT_TRUE(m.isPlaying(v));
    // The time is in clip seconds, not output seconds: 29 steps of 1/60 s at pitch 2 make 29/30 s.
    EXPECT_NEAR(m.time(v), 29.0 / 30.0, 1e-9);
    m.advance(1.0 / 60.0);
    EXPECT_FALSE(m.isPlaying(v)) << "30 frames of 1/60 s at pitch 2 end a 1 s clip exactly";
}

TEST(AudioMixer, LoopWrapsAndKeepsPlaying) {
    Mixer m(44100);
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 100.0f;
    const VoiceId v = m.play({.clip = makeClip("ramp", ramp), .loop = true});
    const auto out = render(m, 350);
    EXPECT_TRUE(m.isPlaying(v));
    // 310 wraps to position 10 in the 100-sample ramp, whose value there is 0.10.
    EXPECT_NEAR(out[310], 0.10f, 1e-6f) << "third pass through the clip";
    // The voice stands at position 50 after 350 frames, so the next 100 frames run past the clip's
    // end.
    m.setLoop(v, false);
    render(m, 100);
    EXPECT_FALSE(m.isPlaying(v)) << "a loop switched off ends at the clip's end";
}

TEST(AudioMixer, StopFadesOutInsteadOfCutting) {
    Mixer m(44100);
    const VoiceId v = m.play({.clip = constant(0.5f, 44100)});
    render(m, 64);
    m.stop(v);
    // The voice counts as stopped from this moment, although its fade is still to be rendered.
    EXPECT_FALSE(m.isPlaying(v)) << "stopped at once for the game";
    const auto out = render(m, 512);
    EXPECT_LT(out[0], 0.5f);
    EXPECT_GT(out[0], 0.4f) << "no jump to silence";
    // The level may only fall during the fade or stay at 0 after it.
    for (std::size_t i = 1; i < 200; ++i)
        EXPECT_LE(out[i], out[i - 1]);
    // The fade's length in frames, cut to a whole number; the check two frames later allows for
    // that rounding.
    const auto fade = static_cast<std::size_t>(Mixer::kStopFadeSeconds * 44100);
    EXPECT_EQ(out[fade + 2], 0.0f);
    EXPECT_EQ(m.activeVoices(), 0u);
}

TEST(AudioMixer, MasterGainScalesAndRampsAcrossABuffer) {
    Mixer m(44100);
    m.play({.clip = constant(0.5f, 44100)});
    render(m, 256);
    // The new gain is reached at the end of the next buffer: its first sample is still near the
    // old level and its last is at 0.
    m.setMasterGain(0.0f);
    const auto ramp = render(m, 256);
    EXPECT_GT(ramp[0], 0.4f) << "gain changes ramp, they do not jump";
    EXPECT_NEAR(ramp[255], 0.0f, 1e-6f);
    const auto silent = render(m, 256);
    for (float s : silent)
        EXPECT_EQ(s, 0.0f);
    m.setMasterGain(0.5f);
    // Discarded: this buffer holds the ramp from 0 to 0.5. The next one is steady at 0.5 * 0.5 =
    // 0.25.
    render(m, 256);
    EXPECT_NEAR(render(m, 256)[100], 0.25f, 1e-6f);
}

TEST(AudioMixer, VolumeOfAnOwnerAppliesToAllItsVoicesKeepingOneShotScales) {
    Mixer m(44100);
    m.play({.clip = constant(0.5f, 44100), .owner = 7});
    m.play({.clip = constant(0.5f, 44100), .scale = 0.5f, .owner = 7, .oneShot = true});
    m.play({.clip = constant(0.1f, 44100), .owner = 8});
    // Sets the volume of both voices of owner 7 but keeps the one-shot's scale: 0.5 * 0.5 = 0.25
    // and 0.5 * 0.5 * 0.5 = 0.125. Owner 8 stays at 0.1.
    m.setOwnerVolume(7, 0.5f);
    render(m, 256);
    EXPECT_NEAR(render(m, 64)[10], 0.25f + 0.125f + 0.1f, 1e-6f);
    m.stopOwner(7);
    EXPECT_FALSE(m.isOwnerPlaying(7));
    EXPECT_TRUE(m.isOwnerPlaying(8));
}

TEST(AudioMixer, FullMixerStealsTheOldestOneShotButNeverAMainClip) {
    // The second argument limits the voices to three, so the third one-shot finds no free place.
    // The main clip is older than the stolen shot and must survive.
    Mixer m(44100, 3);
    const VoiceId main = m.play({.clip = constant(0.1f, 44100)});
    const VoiceId shot1 = m.play({.clip = constant(0.1f, 44100), .oneShot = true});
    const VoiceId shot2 = m.play({.clip = constant(0.1f, 44100), .oneShot = true});
    const VoiceId shot3 = m.play({.clip = constant(0.1f, 44100), .oneShot = true});
    EXPECT_NE(shot3, 0u);
    EXPECT_TRUE(m.isPlaying(main));
    EXPECT_FALSE(m.isPlaying(shot1));
    EXPECT_TRUE(m.isPlaying(shot2));

    Mixer mains(44100, 1);
    mains.play({.clip = constant(0.1f, 44100)});
    // The only place is held by a main clip, so there is nothing to steal and play() returns 0,
    // the id for "not started".
    EXPECT_EQ(mains.play({.clip = constant(0.1f, 44100)}), 0u);
}

TEST(AudioMixer, CollectHandsBackTheClipsOfEndedVoices) {
    Mixer m(44100);
    AudioClipPtr clip = constant(0.1f, 10);
    m.play({.clip = clip});
    // One reference is the test's own and the other is the voice's.
    EXPECT_EQ(clip.use_count(), 2);
    render(m, 20);
    std::vector<AudioClipPtr> released;
    // An ended voice keeps its clip until collect() moves it into this list, so the caller decides
    // where the last reference is dropped.
    m.collect(released);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0], clip);
    EXPECT_EQ(m.activeVoices(), 0u);
}

TEST(AudioMixer, EmptyClipsAndBadNumbersNeverReachTheOutput) {
    Mixer m(44100);
    EXPECT_EQ(m.play({.clip = nullptr}), 0u);
    EXPECT_EQ(m.play({.clip = makeClip("empty", {})}), 0u);
    // Neither number is usable as given, yet the samples rendered must all be finite.
    const VoiceId v = m.play({.clip = constant(0.5f, 1000), .volume = NAN, .pitch = INFINITY});
    const auto out = render(m, 10);
    for (float s : out)
        EXPECT_TRUE(std::isfinite(s));
    m.setTime(v, NAN);
    EXPECT_TRUE(std::isfinite(m.time(v)));
    const AudioClip withNan("bad", {0.1f, NAN, 0.2f});
    // The clip replaces a NaN sample with 0 when it is built, before any mixing.
    EXPECT_EQ(withNan.samples()[1], 0.0f);
}

// ---- synthesis ---------------------------------------------------------------------

int zeroCrossings(const synth::Buffer& b) {
    // Counts sign changes, with 0 taken as positive. A steady tone has two per period, so 441 Hz
    // for one second gives 882.
    int n = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        if ((b[i - 1] < 0) != (b[i] < 0)) ++n;
    return n;
}

float rms(const synth::Buffer& b, std::size_t from = 0) {
    // `from` skips the samples in which a filter is still settling. It must be smaller than the
    // buffer's size, since the sum is divided by the difference.
    double sum = 0;
    for (std::size_t i = from; i < b.size(); ++i)
        sum += b[i] * b[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size() - from)));
}

TEST(AudioSynth, OscillatorsAndSweepsHitTheirPitch) {
    struct Case {
        const char* name;
        synth::Buffer buffer;
        int expectedCrossings;
    };
    const Case cases[] = {
        {"sine 441 Hz", synth::sine(441.0f, 1.0f), 882},
        {"square 441 Hz", synth::square(441.0f, 1.0f), 882},
        {"triangle 441 Hz", synth::triangle(441.0f, 1.0f), 882},
        {"saw 441 Hz", synth::saw(441.0f, 1.0f), 882},
        {"linear sweep 200 to 800 Hz averages 500",
         synth::sweep(synth::Wave::Sine, 200, 800, 1.0f, synth::Curve::Linear), 1000},
        // The mean of an exponential glide from f to 4f is 3f / ln 4.
        {"exponential sweep 200 to 800 Hz", synth::sweep(synth::Wave::Sine, 200, 800, 1.0f),
         static_cast<int>(2 * 600 / std::log(4.0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Allows a few crossings either way, since the start and end of a wave can add or lose
        // one.
        EXPECT_NEAR(zeroCrossings(c.buffer), c.expectedCrossings, 4);
        EXPECT_LE(synth::peak(c.buffer), 1.1f);
    }
}

TEST(AudioSynth, NoiseIsSeededAndBounded) {
    const auto a = synth::noise(0.1f, 5), b = synth::noise(0.1f, 5), c = synth::noise(0.1f, 6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_LE(synth::peak(a), 1.0f);
    EXPECT_NEAR(rms(a), 1.0f / std::sqrt(3.0f), 0.02f) << "uniform in [-1, 1]";
}

TEST(AudioSynth, OnePoleFiltersPassTheirBandAndCutTheOther) {
    const auto level = [](float hz, bool low) {
        auto b = synth::sine(hz, 0.5f);
        if (low)
            synth::lowPass(b, 500.0f);
        else
            synth::highPass(b, 500.0f);
        // Divides by the RMS of a full-level sine, 1/√2, so the result is the filter's gain. The
        // first 4410 samples, 0.1 s, are left out while it settles.
        return rms(b, 4410) / (1.0f / std::sqrt(2.0f));
    };
    EXPECT_GT(level(50, true), 0.95f);
    EXPECT_LT(level(8000, true), 0.1f);
    EXPECT_NEAR(level(500, true), 0.707f, 0.05f) << "-3 dB at the cutoff";
    EXPECT_GT(level(8000, false), 0.95f);
    EXPECT_LT(level(50, false), 0.15f);

    auto ring = synth::sine(1000.0f, 0.5f), away = synth::sine(4000.0f, 0.5f);
    synth::resonator(ring, 1000.0f, 100.0f);
    synth::resonator(away, 1000.0f, 100.0f);
    // This is a raw RMS and not a ratio: 0.707 is what the untouched sine has, so the gain is 1.
    EXPECT_NEAR(rms(ring, 4410), 0.707f, 0.05f) << "unity gain at the centre";
    EXPECT_LT(rms(away, 4410), 0.05f);
}

TEST(AudioSynth, EnvelopesShapeTheLevel) {
    // The buffer is all ones, so after the call it holds the envelope itself. At 44100 samples a
    // second, the attack peaks at 4410, and the release runs from 0.8 s to 1 s; 0.9 s is half way,
    // at half of the sustain level.
    synth::Buffer flat(44100, 1.0f);
    synth::applyAdsr(flat, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f});
    EXPECT_NEAR(flat[2205], 0.5f, 0.01f) << "half way up the attack";
    EXPECT_NEAR(flat[4410], 1.0f, 0.01f);
    EXPECT_NEAR(flat[22050], 0.5f, 1e-6f) << "sustain";
    EXPECT_NEAR(flat[44100 - 4410], 0.25f, 0.01f) << "half way down the release";
    EXPECT_LT(flat.back(), 0.001f);

    synth::Buffer shortOne(441, 1.0f); // 10 ms: shorter than the phases asked for
    synth::applyAdsr(shortOne, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f});
    for (float s : shortOne)
        EXPECT_TRUE(std::isfinite(s) && s >= 0.0f && s <= 1.0f);

    synth::Buffer struck(44100, 1.0f);
    synth::applyDecay(struck, 0.5f);
    // The decay time of 0.5 s ends at sample 22050, and -60 dB is a factor of 0.001.
    EXPECT_NEAR(struck[22050], 0.001f, 1e-4f) << "-60 dB after the decay time";

    synth::Buffer edges(1000, 1.0f);
    // 5 ms are about 220 samples at each end, so the middle of the 1000 is left at full level.
    synth::fadeEdges(edges, 0.005f);
    EXPECT_EQ(edges.front(), 0.0f);
    EXPECT_LT(edges.back(), 0.001f);
    EXPECT_EQ(edges[500], 1.0f);
}

TEST(AudioSynth, MixingAndConcatenationPlaceSoundsInTime) {
    synth::Buffer base(100, 0.1f);
    // Starts at sample 80 with gain 2, so the result is 80 + 50 = 130 long. Where both overlap it
    // is 0.1 + 0.2 * 2 = 0.5, and past the old end only 0.4.
    synth::mixInto(base, synth::Buffer(50, 0.2f), 80.0f / 44100.0f, 2.0f);
    ASSERT_EQ(base.size(), 130u) << "the target grows to fit";
    EXPECT_NEAR(base[79], 0.1f, 1e-6f);
    EXPECT_NEAR(base[80], 0.5f, 1e-6f);
    EXPECT_NEAR(base[120], 0.4f, 1e-6f);
    // The gap of 20 samples is filled with silence: 10 + 20 + 5 = 35, and the second sound begins
    // at index 30.
    const auto joined =
        synth::concat(synth::Buffer(10, 1.0f), synth::Buffer(5, 2.0f), 20.0f / 44100.0f);
    ASSERT_EQ(joined.size(), 35u);
    EXPECT_EQ(joined[15], 0.0f);
    EXPECT_EQ(joined[30], 2.0f);
}

} // namespace
