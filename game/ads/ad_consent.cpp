/*
 * Reads and writes the stored consent answer and runs the panel that asks for it. Buttons and
 * Escape both end in Answer, which hides the panel and passes the choice to the ad manager, or
 * stores it directly when there is none.
 */
#include "game/ads/ad_consent.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/ads/ad_manager.h"
#include "game/core/saved_keys.h"

namespace KelvaraGames::Managers {

AdConsentAnswer StoredAdConsent() {
    if (!engine::Prefs::hasKey(Vellmora::Keys::AdConsent)) return AdConsentAnswer::NotAsked;
    switch (engine::Prefs::getInt(Vellmora::Keys::AdConsent, -1)) {
    case 1:
        return AdConsentAnswer::Given;
    case 0:
        return AdConsentAnswer::Refused;
    default:
        return AdConsentAnswer::NotAsked;
    }
}

void StoreAdConsent(bool given) {
    engine::Prefs::setInt(Vellmora::Keys::AdConsent, given ? 1 : 0);
    engine::Prefs::save();
}

void AdConsentPrompt::Ask() {
    if (engine::GameObject* p = Panel.get()) p->setActive(true);
}

bool AdConsentPrompt::IsAsking() const {
    const engine::GameObject* p = Panel.get();
    return p && p->activeInHierarchy();
}

void AdConsentPrompt::onUpdate() {
    if (IsAsking() && engine::Input::getKeyDown(engine::KeyCode::Escape)) Answer(false);
}

void AdConsentPrompt::Answer(bool given) {
    // Takes one answer per question: the panel is hidden below, so a second click or Escape in the
    // same frame is ignored.
    if (!IsAsking()) return;
    if (engine::GameObject* p = Panel.get()) p->setActive(false);
    if (AdManager* m = AdManager::Instance())
        m->SetUserConsent(given);
    else
        StoreAdConsent(given);
}

} // namespace KelvaraGames::Managers
