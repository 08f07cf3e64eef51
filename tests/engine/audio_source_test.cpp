/*
 * Exercises audio sources by stepping a headless engine and looking at what plays, what was logged
 * and which samples come out. Most tests share a fixture with the null output, where sounds
 * advance on game time and the test itself pulls mixed samples. Log lines reach the running test
 * through a file-wide pointer to its own vector, set before the log sink is installed and cleared
 * after the sink is reset. The last two tests ask for a real output through SDL, whose driver is
 * chosen by an environment variable that has to be set before audio is installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../support/engine_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// The sink is a plain function and can hold no state, so it finds the running test's vector here.
// While this is null, lines are dropped.
std::vector<std::string>* g_lines = nullptr;
void captureLine(log::Level, std::string_view line) {
    if (g_lines) g_lines->emplace_back(line);
}

// Every sample has the same value, so a captured level is simply the sum of the voices sounding,
// wherever in the clip it is read. At 44100 samples a second, 0.5 s gives 22050 samples.
AudioClipPtr constant(float seconds, float level = 0.25f) {
    return makeClip("tone", std::vector<float>(static_cast<std::size_t>(seconds * 44100), level));
}

/// A headless engine with the null audio output and one source.
struct AudioSourceTest : ::testing::Test {
    testing_support::EngineFixture f;
    AudioSource* src = nullptr;
    std::vector<std::string> lines;

    void SetUp() override {
        installAudio(*f.eng, false);
        src = &f.scene().createObject("Speaker").addComponent<AudioSource>();
        g_lines = &lines;
        log::setSink(&captureLine);
    }
    void TearDown() override {
        // The sink goes first, so no line can arrive once the pointer is cleared.
        log::resetSink();
        g_lines = nullptr;
    }
    AudioSystem& audio() { return *f.eng->service<AudioSystem>(); }
    /// Frames until the main clip stops (at most `limit`).
    int framesUntilStopped(int limit = 1000) {
        // The limit ends the loop for a clip that never stops; the count then equals the limit and
        // the caller's comparison fails instead of hanging.
        int n = 0;
        while (src->isPlaying() && n < limit) {
            f.frames(1);
            ++n;
        }
        return n;
    }
    float capturedLevel() {
        std::vector<float> out(512);
        audio().capture(out.data(), 256, 2);
        audio().capture(out.data(), 256, 2); // past any gain ramp
        // Two channels of 256 frames fill the 512 floats, so index 200 is the first channel of
        // frame 100 in the second block.
        return out[200];
    }
};

TEST_F(AudioSourceTest, MainClipPlaysForLengthOverPitchOfGameTime) {
    struct Case {
        float pitch;
        int frames; // at 60 frames a second
    };
    // The expected count is length / pitch * 60: 0.5 s at pitch 2 lasts 0.25 s, which is 15
    // frames. Each case plays to its end, so the next one starts from an idle source.
    for (const Case c : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}}) {
        SCOPED_TRACE(c.pitch);
        src->setClip(constant(0.5f));
        src->setPitch(c.pitch);
        src->play();
        EXPECT_TRUE(src->isPlaying());
        EXPECT_EQ(framesUntilStopped(), c.frames);
        EXPECT_FALSE(src->isPlayingAnything());
    }
    EXPECT_FALSE(audio().hasDevice());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndTimeWraps) {
    src->setClip(constant(0.5f));
    src->setLoop(true);
    src->play();
    f.seconds(1.6);
    EXPECT_TRUE(src->isPlaying());
    // Three full passes take 1.5 s of the 1.6 s, leaving 0.1 s into the fourth. The tolerance is a
    // little more than one frame (about 0.017 s).
    EXPECT_NEAR(src->time(), 0.1f, 0.02f);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndNeverInterruptTheMainClip) {
    src->setClip(constant(1.0f));
    src->play();
    src->playOneShot(constant(0.3f));
    // The second argument scales this one-shot alone: 0.25 * 0.5 gives the 0.125 in the sum below.
    src->playOneShot(constant(0.3f), 0.5f);
    f.frames(1);
    // Both one-shots and the main clip sound together.
    EXPECT_NEAR(capturedLevel(), 0.25f + 0.25f + 0.125f, 1e-5f);
    EXPECT_TRUE(src->isPlaying());

    // stop() ends the main clip only; the one-shots play to their end.
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPlayingAnything());
    // Longer than the 0.3 s one-shots but shorter than what was left of the 1 s main clip, so
    // silence afterwards also shows that stop() really ended the main clip.
    f.seconds(0.5);
    EXPECT_FALSE(src->isPlayingAnything());
}

TEST_F(AudioSourceTest, BusySourceRuleLooksAtTheMainClipOnly) {
    // "If the shared source is playing, nothing happens; otherwise the clip becomes
    // the main clip and plays."
    const auto playIfIdle = [this](const AudioClipPtr& clip) {
        if (src->isPlaying()) return false;
        src->setClip(clip);
        src->play();
        return true;
    };
    const AudioClipPtr breath = constant(0.4f), door = constant(0.4f);
    src->playOneShot(constant(1.0f)); // a one-shot does not make the source busy
    EXPECT_TRUE(playIfIdle(breath));
    // The refusal returns before setClip(), which is why the clip is still the first one on the
    // next line.
    EXPECT_FALSE(playIfIdle(door));
    EXPECT_EQ(src->clip(), breath);
    // Past the 0.4 s main clip, while the 1 s one-shot is still sounding; the second clip must
    // start in spite of it.
    f.seconds(0.45);
    EXPECT_TRUE(playIfIdle(door));
}

TEST_F(AudioSourceTest, PitchAppliesToOneShotsStartedAfterIt) {
    src->playOneShot(constant(0.5f));
    src->setPitch(2.0f);
    src->playOneShot(constant(0.5f));
    // At pitch 2 the second one-shot lasts 0.25 s and is over, while the first keeps the pitch it
    // started with and has 0.2 s left. Had the new pitch reached both, the level would be 0.
    f.seconds(0.3);
    EXPECT_NEAR(capturedLevel(), 0.25f, 1e-5f) << "the fast one ended, the first plays on";
}

TEST_F(AudioSourceTest, TimeScaleZeroHoldsSoundsWithoutADevice) {
    src->setClip(constant(0.2f));
    src->play();
    f.eng->clock().setTimeScale(0.0f);
    // At 60 frames a second this is well over a second of stepping, many times the 0.2 s clip, yet
    // no game time passes.
    f.frames(100);
    EXPECT_TRUE(src->isPlaying());
    f.eng->clock().setTimeScale(1.0f);
    f.seconds(0.25);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesEverything) {
    src->setClip(constant(2.0f));
    src->play();
    src->playOneShot(constant(2.0f));
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlayingAnything());
    // Playing on a disabled source is refused with a log line rather than remembered for later, so
    // the source stays silent.
    src->play();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("disabled"), std::string::npos);
    EXPECT_FALSE(src->isPlaying());

    src->setEnabled(true);
    src->playOneShot(constant(2.0f));
    destroy(src->gameObject());
    // Destruction waits for the end of the frame. After it the source pointer must not be used, so
    // the voices are counted in the mixer instead.
    f.frames(2);
    EXPECT_EQ(audio().withMixer([](Mixer& m) { return m.activeVoices(); }), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    GameObject& g = f.scene().createObject("Radio");
    // Adding a component to an active object would wake it at once, before the clip and the flag
    // are set. Keeping the object inactive puts that off until setActive(true), which starts the
    // clip without needing a frame.
    g.setActive(false);
    auto& radio = g.addComponent<AudioSource>();
    radio.setClip(constant(1.0f));
    radio.playOnAwake = true;
    EXPECT_FALSE(radio.isPlaying());
    g.setActive(true);
    EXPECT_TRUE(radio.isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeScalesOutputAndHoldsAcrossSceneLoads) {
    src->setClip(constant(5.0f, 0.5f));
    src->play();
    f.frames(1);
    EXPECT_NEAR(capturedLevel(), 0.5f, 1e-5f);

    AudioListener::setVolume(0.0f);
    f.frames(1);
    EXPECT_EQ(capturedLevel(), 0.0f) << "volume 0 is silence";

    AudioListener::setVolume(0.5f);
    AudioListener::setVolume(NAN); // refused
    EXPECT_EQ(AudioListener::volume(), 0.5f);
    // The reload takes effect at the end of the next frame and destroys the first source's object.
    // Only the new source is heard afterwards: 0.5 * 0.5 = 0.25.
    f.eng->scenes().reloadActiveScene();
    f.frames(1);
    EXPECT_EQ(AudioListener::volume(), 0.5f);
    // A source in the new scene is heard at the kept volume.
    auto& fresh = f.scene().createObject("Speaker2").addComponent<AudioSource>();
    fresh.setClip(constant(5.0f, 0.5f));
    fresh.play();
    f.frames(1);
    EXPECT_NEAR(capturedLevel(), 0.25f, 1e-5f);
    AudioListener::setVolume(7.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f) << "clamped";
}

TEST_F(AudioSourceTest, BadSettingsAreRefusedWithALogLine) {
    src->setClip(constant(1.0f));
    src->setPitch(NAN);
    src->setVolume(INFINITY);
    src->playOneShot(constant(0.1f), -1.0f);
    src->playOneShot(nullptr);
    // One line for each of the four refused calls. The pitch and volume keep their earlier values,
    // and neither refused one-shot starts a voice.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(src->pitch(), 1.0f);
    EXPECT_EQ(src->volume(), 1.0f);
    EXPECT_FALSE(src->isPlayingAnything());
}

TEST_F(AudioSourceTest, CopiesOfASourceKeepSettingsButNotThePlayingVoice) {
    src->setClip(constant(1.0f));
    src->setVolume(0.3f);
    src->play();
    GameObject& copy = instantiate(src->gameObject());
    auto* other = copy.getComponent<AudioSource>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->clip(), src->clip());
    EXPECT_EQ(other->volume(), 0.3f);
    EXPECT_FALSE(other->isPlaying());
    other->stop(); // must not reach the original's voice
    EXPECT_TRUE(src->isPlaying());
}

/// The real output, opened through SDL. SDL_AUDIODRIVER picks the driver: a name SDL
/// does not know makes the device fail to open; "dummy" opens a device that consumes
/// samples on SDL's thread without a sound card.
struct AudioDriverScope {
    // The last argument lets this replace a value already in the environment.
    explicit AudioDriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriverScope() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioDevice, FailingDeviceFallsBackToTheNullOutputWithOneLine) {
    std::vector<std::string> lines;
    g_lines = &lines;
    log::setSink(&captureLine);
    {
        // Declared before the engine, so the variable is still set while audio is installed and
        // until the engine is gone.
        AudioDriverScope driver("no-such-driver");
        testing_support::EngineFixture f;
        installAudio(*f.eng, true);
        auto* audio = f.eng->service<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        EXPECT_FALSE(audio->hasDevice());
        auto& src = f.scene().createObject("S").addComponent<AudioSource>();
        src.setClip(constant(0.1f));
        src.play();
        f.seconds(0.2);
        EXPECT_FALSE(src.isPlaying()) << "the null output runs on game time";
    }
    log::resetSink();
    g_lines = nullptr;
    // The engine was destroyed inside the block, before the sink was reset, so lines logged during
    // its shutdown would count here too.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound device"), std::string::npos);
}

TEST(AudioDevice, DeviceThreadMixesWhileTheGamePlaysAndStops) {
    AudioDriverScope driver("dummy");
    testing_support::EngineFixture f;
    installAudio(*f.eng, true);
    auto* audio = f.eng->service<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    if (!audio->hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto& src = f.scene().createObject("S").addComponent<AudioSource>();
    src.setClip(constant(30.0f));
    src.setLoop(true);
    for (int i = 0; i < 50; ++i) {
        // Restarts the looping main clip on every pass while the device's thread may be mixing it;
        // the state seen by the game must still read as playing straight after the call.
        src.play();
        src.playOneShot(constant(0.05f));
        src.setPitch(1.0f + 0.01f * static_cast<float>(i));
        EXPECT_TRUE(src.isPlaying());
        f.frames(1);
    }
    src.stop();
    EXPECT_FALSE(src.isPlaying());
    std::vector<float> out(8);
    audio->capture(out.data(), 4, 2); // the device owns the stream: silence and a log line
    EXPECT_EQ(out[0], 0.0f);
}

} // namespace
