#pragma once
// The game's interface and action sounds through one shared sound source: one
// named operation per event. One-shots overlap; the two work loops (cleaning and
// building) use the source's main clip and start only while it is idle. The scene
// fills the clip fields; an empty field plays nothing.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

using ClipPtr = std::shared_ptr<engine::AudioClip>;
struct EconomyChange;

class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> Instance;

    ClipPtr Door_Wooden_Open, Door_Close, Item_Grab, Audio_Breathing, Audio_Jump,
        Audio_Cabinet_Open, Audio_Drawer_Open, audioClip_ObjectiveCompleted,
        audioClip_ObjectiveAssigned, audioClip_Cleaning, audioClip_Beep, audioClip_CashRegisterDone,
        audioClip_CashRegisterError, audioClip_KeyboardPress, audioClip_Building, audioClip_Coin,
        audioClip_Locate, audioClip_Experience, audioClip_BinOpen, audioClip_BinClose,
        Audio_PressAndHoldMaintainDone;
    std::vector<ClipPtr> audioClip_PaperCrease;
    std::vector<ClipPtr> audioClip_Banknotes;
    engine::Ref<engine::AudioSource> audioSource;

    void onAwake() override;
    void onStart() override;
    void onDestroy() override;

    void Play_audioClip_Coin();
    void Play_audioClip_Experience();
    void Play_Audio_Cleaning();
    void Play_Audio_Building();
    void Stop_Audio_Cleaning();
    void Stop_Audio_Building();
    void Stop_Audio_Reparing();
    void Play_Audio_BinOpen();
    void Play_Audio_BinClose();
    void Play_audioClip_PaperCrease();
    void Play_Banknotes();
    void Play_audioClip_Beep();
    void Play_audioClip_KeyboardPress();
    void Play_audioClip_CashRegisterResult(bool result);
    void Play_audioClip_Locate();
    void Play_ObjectiveCompleted();
    void Play_ObjectiveAssigned();
    void Play_Audio_PressAndHoldMaintainDone();
    void Play_Jump();
    void Play_Audio_Cabinet_Open();
    void Play_Audio_Drawer_Open();
    void Play_Door_Wooden_Open();
    void Play_Door_Close();
    void Play_Audio_Breathing();
    void Play_Item_Grab();

    /// Whether the shared source's main clip is playing (work loops, breathing).
    bool isBusy() const;

private:
    /// Money changing rings the coin; experience its own sound.
    void OnEconomyChanged(const EconomyChange& change);
    void oneShot(const ClipPtr& clip, float volume = 1.0f);
    void workLoop(const ClipPtr& clip);
};

} // namespace Vellmora
