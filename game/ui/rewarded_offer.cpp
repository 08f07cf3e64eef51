#include "game/ui/rewarded_offer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/hud_notices.h"
#include "game/core/published.h"

namespace Vellmora {

using KelvaraGames::Managers::AdManager;

namespace {
void notice(const std::string& text, bool good) {
    if (HudNotices* hud = Published<HudNotices>::Get()) hud->Show_Warning_Not(text, good);
}
} // namespace

void RewardedAdOffer::onStart() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (engine::GameObject* b = Button.get())
        if (auto* t = b->getComponentInChildren<engine::ui::Text>(true))
            t->text =
                "Watch an ad: +" + (gm ? gm->MoneyText(RewardMoney) : std::to_string(RewardMoney));
}

void RewardedAdOffer::onUpdate() {
    const AdManager* ads = AdManager::Instance();
    const bool offer = ads && !waiting_ && ads->isReadyRewarded();
    if (engine::GameObject* b = Button.get(); b && b->activeSelf() != offer) b->setActive(offer);
}

void RewardedAdOffer::Click_Watch() {
    AdManager* ads = AdManager::Instance();
    if (!ads || waiting_ || !ads->isReadyRewarded()) return;
    waiting_ = true;
    earned_ = false;
    AdManager::OnRewardAdGaveReward.addListener(*this, &RewardedAdOffer::OnRewardEarned);
    AdManager::OnRewardAdFail.addListener(*this, &RewardedAdOffer::OnAdClosed);
    AdManager::OnRewardAdFailedToDisplay.addListener(*this, &RewardedAdOffer::OnAdFailedToDisplay);
    ads->ShowRewardedAd();
}

void RewardedAdOffer::OnRewardEarned() {
    if (!waiting_ || earned_) return;
    earned_ = true;
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        gm->Get(CollactableType::Money, RewardMoney);
}

void RewardedAdOffer::OnAdClosed() {
    if (!waiting_) return;
    stopListening();
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (earned_)
        notice("Thanks for watching! +" +
                   (gm ? gm->MoneyText(RewardMoney) : std::to_string(RewardMoney)),
               true);
    else
        notice("Watch the ad to the end to get the reward", false);
}

void RewardedAdOffer::OnAdFailedToDisplay() {
    if (!waiting_) return;
    stopListening();
    notice("The ad could not be shown. Try again later.", false);
}

void RewardedAdOffer::stopListening() {
    waiting_ = false;
    AdManager::OnRewardAdGaveReward.removeListener(*this);
    AdManager::OnRewardAdFail.removeListener(*this);
    AdManager::OnRewardAdFailedToDisplay.removeListener(*this);
}

void RewardedAdOffer::onDestroy() {
    stopListening();
}

} // namespace Vellmora
