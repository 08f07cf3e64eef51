#pragma once
// The pause menu's offer of a rewarded ad. Its button can be pressed while an ad is
// ready ("Watch an ad: +$50") and says so while none is. The money is paid when the ad
// network says the ad was watched to the end; when the ad closes, a line on the menu
// says what came of it. Closing early pays nothing.
#include <string>

#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

class RewardedAdOffer : public engine::Component {
public:
    /// The offer's button, and the line under the menu's title that tells the outcome.
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::ui::Text> Result;
    /// Money paid for an ad watched to the end.
    int RewardMoney = 50;

    void onUpdate() override;
    /// The outcome line is cleared each time the menu opens.
    void onEnable() override;
    void onDestroy() override;
    void Click_Watch();
    bool IsWaiting() const { return waiting_; }

private:
    void OnRewardEarned();
    void OnAdClosed();
    void OnAdFailedToDisplay();
    void stopListening();
    void tell(const std::string& text, bool good);

    bool waiting_ = false;
    bool earned_ = false;
};

} // namespace Vellmora
