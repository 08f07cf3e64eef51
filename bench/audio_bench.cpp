// Mixer cost per device callback and the start-up cost of making the sound library.
#include <benchmark/benchmark.h>

#include <vector>

#include "budget.h"
#include "content/audio/game_sounds.h"
#include "content/audio/sound_library.h"
#include "engine/audio/mixer.h"

namespace {

void BM_AudioMixer32VoicesPerCallback(benchmark::State& state) {
    engine::Mixer mixer(48000); // resampling from 44.1 kHz: the slower path
    const auto sounds = Vellmora::content::sounds::all();
    for (int i = 0; i < 32; ++i) {
        const auto& clip = sounds[static_cast<std::size_t>(i) % sounds.size()].clip;
        mixer.play({.clip = clip, .volume = 0.5f, .pitch = i % 2 ? 1.0f : 1.3f, .loop = true});
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.render(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
    }
    // One callback is 10.7 ms of sound at 48 kHz; the mix may take 5% of that.
    bench::timeBudget(state, 530, bench::TimeUnit::us);
}
BENCHMARK(BM_AudioMixer32VoicesPerCallback)->Unit(benchmark::kMicrosecond);

void BM_AudioSoundLibraryAtStart(benchmark::State& state) {
    for (auto _ : state) {
        auto sounds = Vellmora::content::sounds::all();
        benchmark::DoNotOptimize(sounds.data());
    }
    // Made once while the first scene loads.
    bench::timeBudget(state, 150, bench::TimeUnit::ms);
}
BENCHMARK(BM_AudioSoundLibraryAtStart)->Unit(benchmark::kMillisecond);

} // namespace
