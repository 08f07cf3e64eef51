/*
 * Turns game events into sounds on one audio source, which onStart looks up on the manager's own
 * object. The play operations pick a clip and hand it to oneShot or workLoop, the two helpers that
 * deal with a missing source or clip. Economy changes arrive through a listener, while other code
 * calls in through Instance.
 */
#include "game/sound/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/core/advanced_game_manager.h"

namespace Vellmora {

void AudioManager::onAwake() {
    Instance = this;
}

void AudioManager::onStart() {
    // The shared source is the one on the manager's own object.
    audioSource = gameObject().getComponent<engine::AudioSource>();
    // If there is no game manager yet, the listener is not added and nothing here tries again, so
    // economy changes would stay silent.
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        gm->EconomyChanged.addListener(*this, &AudioManager::OnEconomyChanged);
}

// Every change type other than Experience rings the coin, including one added to the enum later.
void AudioManager::OnEconomyChanged(const EconomyChange& change) {
    if (change.type == CollactableType::Experience)
        Play_audioClip_Experience();
    else
        Play_audioClip_Coin();
}

// Instance is cleared only if it still points here, so a manager that awoke later keeps its place.
void AudioManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void AudioManager::oneShot(const ClipPtr& clip, float volume) {
    if (engine::AudioSource* src = audioSource.get(); src && clip) src->playOneShot(clip, volume);
}

// A request made while the main clip plays is dropped, not queued. Repeated calls therefore do not
// restart the loop, and building cannot replace cleaning until the source is idle.
void AudioManager::workLoop(const ClipPtr& clip) {
    engine::AudioSource* src = audioSource.get();
    if (!src || !clip || src->isPlaying()) return;
    src->setClip(clip);
    src->play();
}

bool AudioManager::isBusy() const {
    const engine::AudioSource* src = audioSource.get();
    return src && src->isPlaying();
}

void AudioManager::Play_audioClip_Coin() {
    oneShot(audioClip_Coin, 0.5f);
}
void AudioManager::Play_audioClip_Experience() {
    oneShot(audioClip_Experience);
}
void AudioManager::Play_Audio_Cleaning() {
    workLoop(audioClip_Cleaning);
}
void AudioManager::Play_Audio_Building() {
    workLoop(audioClip_Building);
}

// Stops the shared source without checking which clip it holds, so each of the three stop
// operations ends either work loop.
void AudioManager::Stop_Audio_Cleaning() {
    if (engine::AudioSource* src = audioSource.get()) src->stop();
}
void AudioManager::Stop_Audio_Building() {
    Stop_Audio_Cleaning();
}
void AudioManager::Stop_Audio_Reparing() {
    Stop_Audio_Cleaning();
}

void AudioManager::Play_Audio_BinOpen() {
    oneShot(audioClip_BinOpen);
}
void AudioManager::Play_Audio_BinClose() {
    oneShot(audioClip_BinClose);
}

void AudioManager::Play_audioClip_PaperCrease() {
    if (audioClip_PaperCrease.empty()) return;
    // The upper bound is exclusive: 3 clips give 0, 1 or 2. The empty check above keeps an empty
    // list from being indexed.
    const int i = engine::Random::range(0, static_cast<int>(audioClip_PaperCrease.size()));
    oneShot(audioClip_PaperCrease[static_cast<std::size_t>(i)]);
}

void AudioManager::Play_Banknotes() {
    if (audioClip_Banknotes.empty()) return;
    const int i = engine::Random::range(0, static_cast<int>(audioClip_Banknotes.size()));
    oneShot(audioClip_Banknotes[static_cast<std::size_t>(i)]);
}

void AudioManager::Play_audioClip_Beep() {
    oneShot(audioClip_Beep);
}
void AudioManager::Play_audioClip_KeyboardPress() {
    oneShot(audioClip_KeyboardPress);
}
void AudioManager::Play_audioClip_CashRegisterResult(bool result) {
    oneShot(result ? audioClip_CashRegisterDone : audioClip_CashRegisterError);
}
void AudioManager::Play_audioClip_Locate() {
    oneShot(audioClip_Locate);
}
void AudioManager::Play_ObjectiveCompleted() {
    oneShot(audioClip_ObjectiveCompleted);
}
void AudioManager::Play_ObjectiveAssigned() {
    oneShot(audioClip_ObjectiveAssigned);
}
void AudioManager::Play_Audio_PressAndHoldMaintainDone() {
    oneShot(Audio_PressAndHoldMaintainDone);
}

void AudioManager::Play_Jump() {
    // Pitch belongs to the shared source, not the clip, so it must be set before the jump starts
    // and stays at 1 afterwards until something changes it.
    if (engine::AudioSource* src = audioSource.get()) src->setPitch(1.0f);
    oneShot(Audio_Jump);
}

void AudioManager::Play_Audio_Cabinet_Open() {
    oneShot(Audio_Cabinet_Open);
}
void AudioManager::Play_Audio_Drawer_Open() {
    oneShot(Audio_Drawer_Open);
}
void AudioManager::Play_Door_Wooden_Open() {
    oneShot(Door_Wooden_Open);
}
void AudioManager::Play_Door_Close() {
    oneShot(Door_Close);
}
void AudioManager::Play_Audio_Breathing() {
    oneShot(Audio_Breathing);
}
void AudioManager::Play_Item_Grab() {
    oneShot(Item_Grab);
}

} // namespace Vellmora
