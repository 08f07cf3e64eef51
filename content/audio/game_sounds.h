#pragma once
// The game's sounds as the scenes hand them out: every clip the audio manager, the
// player's footsteps and the hanging sign play.
//
// A run that nobody can hear (headless, tests, screenshots) gets silence of the same
// lengths under the same names, so that sources start, play and end exactly as with
// the real sounds while nothing is synthesized. A run with a sound device gets the
// recipes of sound_library.h, made once on first use and shared after (clips never
// change once made).
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Vellmora {
class AudioManager;
}

namespace Vellmora::content {

struct GameSounds {
    engine::AudioClipPtr doorOpen, doorClose, cabinetOpen, drawerOpen, binOpen, binClose, signFlip,
        itemGrab, breathing, jump, footstep, cleaning, building, locate, keyboardPress, beep,
        registerDone, registerError, coin, objectiveAssigned, objectiveCompleted, experience,
        holdDone;
    std::vector<engine::AudioClipPtr> paper, banknotes;

    /// Every clip above, in declaration order.
    std::vector<engine::AudioClipPtr> all() const;
};

/// The recipes, synthesized on first use (a few hundred milliseconds, see the audio
/// benchmark).
const GameSounds& synthesizedSounds();
/// Whether this process has synthesized the recipes (a run nobody hears never does).
bool synthesizedSoundsMade();
/// Silence with the names and lengths of the synthesized sounds.
const GameSounds& silentSounds();
/// What the current engine's audio can be heard through: the synthesized sounds when
/// it plays to a sound device, the silent ones otherwise.
const GameSounds& gameSounds();

/// Fills every clip field of the audio manager.
void loadSounds(AudioManager& audio, const GameSounds& sounds = gameSounds());

/// The length in samples the silent set gives the clip of this name (0 for a name it
/// does not know). Kept beside the recipes: a test compares it with what they make.
std::size_t silentLength(const char* clipName);

} // namespace Vellmora::content
