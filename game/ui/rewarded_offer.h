#pragma once
// The pause menu's offer of a rewarded ad: its button shows while an ad is ready. The
// money is paid when the ad network says the ad was watched to the end; when the ad
// closes the banner says what came of it. Closing early pays nothing.
#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

class RewardedAdOffer : public engine::Component {
public:
    /// The offer's button (shown only while an ad is ready to watch).
    engine::Ref<engine::GameObject> Button;
    /// Money paid for an ad watched to the end.
    int RewardMoney = 50;

    /// Writes the reward on the button ("Watch an ad: +$50").
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void Click_Watch();
    bool IsWaiting() const { return waiting_; }

private:
    void OnRewardEarned();
    void OnAdClosed();
    void OnAdFailedToDisplay();
    void stopListening();

    bool waiting_ = false;
    bool earned_ = false;
};

} // namespace Vellmora
