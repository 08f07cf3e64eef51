#pragma once
// The game's sound recipes, made in code with the engine's synthesizer (no sound
// files). Each call builds a fresh clip (a few milliseconds of work): the game makes
// each once (game_sounds.h) and keeps the pointer.
//
// Every sound is mono at 44100 Hz, peaks at 0.8 or below, starts and ends in silence
// (faded edges, no clicks) and is the same on every run. One-shots last under 1.5 s;
// the loops (cleaning, building) are made to repeat seamlessly.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Vellmora::content::sounds {

using engine::AudioClipPtr;

// Doors, furniture and things in the shop.
AudioClipPtr doorOpen();    ///< wooden door: latch, then a hinge creak
AudioClipPtr doorClose();   ///< wooden door meeting its frame, latch catching
AudioClipPtr cabinetOpen(); ///< small cupboard door: magnet catch, short creak
AudioClipPtr drawerOpen();  ///< drawer sliding out on wooden runners, soft stop
AudioClipPtr binOpen();     ///< pedal bin lid opening
AudioClipPtr binClose();    ///< pedal bin lid dropping shut
AudioClipPtr signFlip();    ///< hanging sign turning over and knocking twice

// The player's body.
AudioClipPtr itemGrab();  ///< hand picking something up
AudioClipPtr breathing(); ///< one calm breath in and out
AudioClipPtr jump();      ///< push-off: cloth swish and a soft thud
inline constexpr int kFootstepVariants = 4;
AudioClipPtr footstep(int variant); ///< soft step on a hard floor; variant wraps

// Work.
AudioClipPtr cleaning();          ///< broom sweeps, loopable
AudioClipPtr building();          ///< hammer knocks on wood, loopable
AudioClipPtr locate();            ///< a product set down on a shelf
AudioClipPtr keyboardPress();     ///< one key of the register's keyboard
AudioClipPtr beep();              ///< scanner beep
AudioClipPtr cashRegisterDone();  ///< drawer and bell: a sale went through
AudioClipPtr cashRegisterError(); ///< two low buzzes: wrong amount
AudioClipPtr coin();              ///< a coin, bright two-note
inline constexpr int kPaperCreaseVariants = 3;
AudioClipPtr paperCrease(int variant); ///< paper crinkling; variant wraps
inline constexpr int kBanknoteVariants = 3;
AudioClipPtr banknotes(int variant); ///< notes flicked while counting; variant wraps

// Signals.
AudioClipPtr objectiveAssigned();  ///< two-note notice
AudioClipPtr objectiveCompleted(); ///< rising major arpeggio
AudioClipPtr experience();         ///< soft sparkling chime
AudioClipPtr holdDone();           ///< press-and-hold finished: a rise and a ding

struct LibrarySound {
    AudioClipPtr clip;
    bool loopable = false;
};
/// Every sound above, each variant once, in declaration order.
std::vector<LibrarySound> all();

} // namespace Vellmora::content::sounds
