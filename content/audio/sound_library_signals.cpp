// Notices and rewards: short, musical and soft, so that hearing them often stays pleasant.
#include "content/audio/sound_library.h"
#include "content/audio/sound_parts.h"

namespace Vellmora::content::sounds {

using namespace engine::synth;
using namespace parts;
using engine::makeClip;

AudioClipPtr objectiveAssigned() {
    Buffer out = silence(0.9f);
    mixInto(out, bell(659.3f, 0.5f), 0.0f, 0.8f);   // E5
    mixInto(out, bell(880.0f, 0.65f), 0.14f, 1.0f); // A5
    finish(out, 0.55f);
    return makeClip("objective_assigned", std::move(out));
}

AudioClipPtr objectiveCompleted() {
    Buffer out = silence(1.35f);
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        mixInto(out, bell(notes[i], last ? 1.0f : 0.6f), 0.09f * static_cast<float>(i),
                last ? 1.0f : 0.75f);
    }
    finish(out, 0.65f);
    return makeClip("objective_completed", std::move(out));
}

AudioClipPtr experience() {
    Buffer out = silence(1.3f);
    const float notes[] = {1318.5f, 1661.2f, 1975.5f}; // E6 G#6 B6
    for (int i = 0; i < 3; ++i)
        mixInto(out, bell(notes[i], 0.9f), 0.05f * static_cast<float>(i), 0.6f - 0.1f * i);
    // A slightly detuned pair an octave up beats slowly: the sparkle.
    Buffer shimmer = sine(2637.0f, 1.1f);
    mixInto(shimmer, sine(2641.0f, 1.1f));
    applyEnvelope(shimmer, {{0.0f, 0.0f}, {0.15f, 1.0f}, {1.1f, 0.0f}});
    mixInto(out, shimmer, 0.1f, 0.08f);
    finish(out, 0.5f);
    return makeClip("experience", std::move(out));
}

AudioClipPtr holdDone() {
    Buffer out = silence(0.6f);
    Buffer rise = sweep(Wave::Sine, 440.0f, 880.0f, 0.12f);
    mixInto(rise, sweep(Wave::Triangle, 440.0f, 880.0f, 0.12f), 0.0f, 0.3f);
    applyAdsr(rise, {0.02f, 0.05f, 0.7f, 0.04f});
    mixInto(out, rise, 0.0f, 0.5f);
    mixInto(out, bell(1318.5f, 0.42f), 0.1f, 0.8f);
    finish(out, 0.55f);
    return makeClip("hold_done", std::move(out));
}

} // namespace Vellmora::content::sounds
