// A run nobody hears synthesizes no sound: the headless game plays its sounds (steps,
// a jump, the town around) from silent clips of the same lengths, and the recipes are
// never made in its process.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/headless_game.h"
#include "content/audio/game_sounds.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"

namespace {

TEST(HeadlessSound, PlaysItsSoundsSilentlyWithoutSynthesizingAny) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(2.5); // the wake-up
    ASSERT_TRUE(game.inGameplay());
    engine::AudioSystem* audio = engine::AudioSystem::current();
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(audio->hasDevice());

    // Walking and jumping play steps and the jump's sound.
    std::size_t mostVoices = 0;
    float peak = 0;
    std::vector<float> mix(2 * 512);
    game.pressKey(engine::KeyCode::W);
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 40) game.tapKey(engine::KeyCode::Space);
        game.step(1);
        mostVoices = std::max(mostVoices,
                              audio->withMixer([](engine::Mixer& m) { return m.activeVoices(); }));
        audio->capture(mix.data(), 512, 2);
        for (float s : mix)
            peak = std::max(peak, std::fabs(s));
    }
    game.releaseKey(engine::KeyCode::W);

    EXPECT_GT(mostVoices, 0u) << "sounds played while walking";
    EXPECT_EQ(peak, 0.0f) << "from silent clips";
    EXPECT_FALSE(Vellmora::content::synthesizedSoundsMade());
}

} // namespace
