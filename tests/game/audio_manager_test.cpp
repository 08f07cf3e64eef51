/*
 * Drives an AudioManager through its play calls and checks the outcome on its AudioSource, in the
 * mixer's voice count and in captured samples. The fixture installs audio, puts source and manager
 * on one object, loads the clips and steps a frame, so a test starts with its sounds in place. The
 * tests tell two kinds of playback apart: a work loop becomes the source's main clip and holds it
 * until it ends, while a one-shot is an extra voice that leaves the source's clip and busy state
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../support/engine_fixture.h"
#include "content/audio/game_sounds.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "game/sound/audio_manager.h"

using namespace Vellmora;

namespace {

struct AudioManagerFixture : ::testing::Test {
    testing_support::EngineFixture f;
    AudioManager* am = nullptr;
    engine::AudioSource* src = nullptr;

    void SetUp() override {
        engine::installAudio(*f.eng, false);
        engine::GameObject& go = f.scene().createObject("AudioManager");
        src = &go.addComponent<engine::AudioSource>();
        am = &go.addComponent<AudioManager>();
        // The real recipes: the output is measured.
        Vellmora::content::loadSounds(*am, Vellmora::content::synthesizedSounds());
        f.frames(1);
    }

    float peakOf(std::size_t frames) {
        // Two interleaved channels, so each frame needs two floats.
        std::vector<float> buf(frames * 2);
        engine::AudioSystem::current()->capture(buf.data(), frames, 2);
        float peak = 0;
        for (float s : buf)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

TEST_F(AudioManagerFixture, TwoCoinsInOneFrameOverlapAtHalfVolume) {
    am->Play_audioClip_Coin();
    am->Play_audioClip_Coin();
    const auto voices = engine::AudioSystem::current()->withMixer(
        [](engine::Mixer& m) { return m.activeVoices(); });
    EXPECT_EQ(voices, 2u);
    // Two half-volume copies started together sum to one full-volume coin.
    const float clipPeak = [&] {
        float p = 0;
        for (float s : am->audioClip_Coin->samples())
            p = std::max(p, std::fabs(s));
        return p;
    }();
    // A lone half-volume voice would peak at about half of clipPeak, and two full-volume ones at
    // about twice it. For a clip peaking at 0.4 that is 0.2 or 0.8, both far outside the 0.05
    // tolerance.
    EXPECT_NEAR(peakOf(44100), clipPeak, 0.05f);
    EXPECT_FALSE(am->isBusy()) << "one-shots do not make the source busy";
}

TEST_F(AudioManagerFixture, AWorkLoopWaitsForTheMainClipToEnd) {
    am->Play_Audio_Building();
    ASSERT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip(), am->audioClip_Building);
    am->Play_Audio_Cleaning(); // building still plays: nothing happens
    EXPECT_EQ(src->clip(), am->audioClip_Building);
    // The extra 0.1 s steps past the clip's end, so the source has stopped before the next loop is
    // asked for.
    f.seconds(am->audioClip_Building->length() + 0.1);
    EXPECT_FALSE(src->isPlaying());
    am->Play_Audio_Cleaning();
    EXPECT_EQ(src->clip(), am->audioClip_Cleaning);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioManagerFixture, OneShotsNeverStopAWorkLoop) {
    am->Play_Audio_Cleaning();
    am->Play_Item_Grab();
    am->Play_audioClip_CashRegisterResult(false);
    am->Play_Jump();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip(), am->audioClip_Cleaning);
    EXPECT_FLOAT_EQ(src->pitch(), 1.0f);
}

TEST_F(AudioManagerFixture, EveryEventHasItsOwnSound) {
    const ClipPtr clips[] = {am->Door_Wooden_Open,
                             am->Door_Close,
                             am->Item_Grab,
                             am->Audio_Breathing,
                             am->Audio_Jump,
                             am->audioClip_Coin,
                             am->audioClip_CashRegisterDone,
                             am->audioClip_CashRegisterError,
                             am->audioClip_Experience,
                             am->Audio_PressAndHoldMaintainDone};
    // The null test comes first in the condition, so a clip that was not loaded fails the
    // assertion instead of being dereferenced.
    for (const auto& c : clips)
        ASSERT_TRUE(c && c->length() > 0);
    EXPECT_NE(am->audioClip_CashRegisterDone, am->audioClip_CashRegisterError);
    EXPECT_EQ(am->audioClip_PaperCrease.size(), 3u);
    EXPECT_EQ(am->audioClip_Banknotes.size(), 3u);
}

} // namespace
