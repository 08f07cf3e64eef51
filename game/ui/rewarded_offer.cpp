/*
 * Offers money for watching an ad and follows one ad at a time. Click_Watch starts listening and
 * shows the ad, the reward event pays, and the closing or failure event stops listening and
 * reports the result. Between them waiting_ marks an ad under way and earned_ a reward already
 * given.
 */
#include "game/ui/rewarded_offer.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/style.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/core/advanced_game_manager.h"

namespace Vellmora {

using KelvaraGames::Managers::AdManager;

namespace {

std::string money(int amount) {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->MoneyText(amount) : "$" + std::to_string(amount);
}

} // namespace

void RewardedAdOffer::onEnable() {
    if (engine::ui::Text* t = Result.get()) t->text.clear();
}

void RewardedAdOffer::onUpdate() {
    engine::ui::Button* b = Button.get();
    if (!b) return;
    const AdManager* ads = AdManager::Instance();
    // The button is also off while an ad is under way, not just when none is ready.
    const bool ready = ads && !waiting_ && ads->isReadyRewarded();
    if (b->interactable() != ready) b->setInteractable(ready);
    if (engine::ui::Text* label = b->gameObject().getComponentInChildren<engine::ui::Text>()) {
        const std::string text =
            ready ? "Watch an ad: +" + money(RewardMoney) : "No ad to watch just now";
        if (label->text != text) label->text = text;
    }
}

void RewardedAdOffer::Click_Watch() {
    AdManager* ads = AdManager::Instance();
    // Checked again at the click, as readiness may have changed since the last update.
    if (!ads || waiting_ || !ads->isReadyRewarded()) return;
    // The flags and listeners are set before the ad is shown, so that an event raised during that
    // call is not lost.
    waiting_ = true;
    earned_ = false;
    if (engine::ui::Text* t = Result.get()) t->text.clear();
    AdManager::OnRewardAdGaveReward.addListener(*this, &RewardedAdOffer::OnRewardEarned);
    AdManager::OnRewardAdFail.addListener(*this, &RewardedAdOffer::OnAdClosed);
    AdManager::OnRewardAdFailedToDisplay.addListener(*this, &RewardedAdOffer::OnAdFailedToDisplay);
    ads->ShowRewardedAd();
}

void RewardedAdOffer::OnRewardEarned() {
    // A repeated reward event for the same ad pays nothing more.
    if (!waiting_ || earned_) return;
    earned_ = true;
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        gm->Get(CollactableType::Money, RewardMoney);
}

// Handles the ad's end with or without a reward. The reward event has to come first, since a later
// one is no longer heard.
void RewardedAdOffer::OnAdClosed() {
    if (!waiting_) return;
    stopListening();
    // Still valid here, because stopListening resets only waiting_.
    if (earned_)
        tell("Thanks for watching! +" + money(RewardMoney), true);
    else
        tell("Watch the ad to the end to get the reward", false);
}

void RewardedAdOffer::OnAdFailedToDisplay() {
    if (!waiting_) return;
    stopListening();
    tell("The ad could not be shown. Try again later.", false);
}

void RewardedAdOffer::tell(const std::string& text, bool good) {
    if (engine::ui::Text* t = Result.get()) {
        t->text = text;
        t->color = good ? engine::ui::palette().success : engine::ui::palette().danger;
    }
}

void RewardedAdOffer::stopListening() {
    waiting_ = false;
    AdManager::OnRewardAdGaveReward.removeListener(*this);
    AdManager::OnRewardAdFail.removeListener(*this);
    AdManager::OnRewardAdFailedToDisplay.removeListener(*this);
}

// The events are static and outlive this object, so its listeners must be removed before it goes.
void RewardedAdOffer::onDestroy() {
    stopListening();
}

} // namespace Vellmora
