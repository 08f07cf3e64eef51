#pragma once
// The player's answer about personalised ads: asked once, on the first start, in plain
// words; stored; changeable in the settings at any time. Until there is an answer the
// advertising SDK is not started, so nothing is decided for the player.
#include "engine/core/component.h"
#include "game/engine_types.h"

namespace KelvaraGames::Managers {

enum class AdConsentAnswer { NotAsked, Given, Refused };

/// The stored answer; anything but 0 or 1 in the store counts as not asked.
AdConsentAnswer StoredAdConsent();
/// Stores the answer and saves the store at once (it must survive a crash).
void StoreAdConsent(bool given);

/// The question on screen. Both answers are buttons of the same weight; on the keyboard
/// scheme Escape answers no.
class AdConsentPrompt : public engine::Component {
public:
    /// The panel with the question and the two buttons.
    engine::Ref<engine::GameObject> Panel;

    void onUpdate() override;
    void Ask();
    bool IsAsking() const;
    void Click_Allow() { Answer(true); }
    void Click_Refuse() { Answer(false); }
    void Answer(bool given);
};

} // namespace KelvaraGames::Managers
