// The hanging sign on the store door: each flip opens or closes the store, turns the
// card and knocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../support/shop_fixture.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "game/core/advanced_game_manager.h"
#include "game/world/shop_script.h"

using namespace Vellmora;

namespace {

// Flips the sign through its script and follows the result in the manager's open flag, the
// notices, the knock and the card's yaw. One animation serves both directions, at speed 1 to open
// and -1 to close, so speed and angle are checked together. Flip() changes the store's state at
// once, while the card needs frames to turn.
class HangingSignTest : public testing_support::ShopFixture {
protected:
    engine::AnimationState& flip() const {
        return *w.hangingSign->animation->state("HangingSign_Flip");
    }
    float cardYaw() const {
        const engine::Transform* card = w.hangingSign->transform().find("Card");
        // NAN makes a missing card fail the angle checks, because every comparison with it is
        // false; 0 would pass as the closed side.
        return card ? card->localEulerAngles().y : NAN;
    }
};

TEST_F(HangingSignTest, TwoFlipsOpenThenCloseTheStore) {
    load();
    const bool notices = w.noticesBuilt();
    ASSERT_FALSE(w.gm->isShopOpen);
    EXPECT_NEAR(cardYaw(), 0.0f, 0.01f) << "the closed side faces the street at first";

    w.hangingSign->Flip();
    EXPECT_TRUE(w.gm->isShopOpen);
    if (notices) {
        EXPECT_EQ(w.notice(), "Store is Open!");
    }
    EXPECT_TRUE(w.hangingSign->animation->isPlaying("HangingSign_Flip"));
    EXPECT_FLOAT_EQ(flip().speed(), 1.0f);
    EXPECT_TRUE(w.hangingSign->audioSource->isPlaying());
    f.seconds(0.8);
    EXPECT_NEAR(cardYaw(), 180.0f, 0.01f);

    w.hangingSign->Flip();
    EXPECT_FALSE(w.gm->isShopOpen);
    if (notices) {
        EXPECT_EQ(w.notice(), "Store is Closed!");
    }
    EXPECT_FLOAT_EQ(flip().speed(), -1.0f);
    f.frames(1);
    // After one frame the yaw is still close to 180. A reversed clip that began at its start would
    // show about 0.
    EXPECT_GT(cardYaw(), 150.0f) << "the card turns back from its open side";
    f.seconds(0.8);
    // Folds a full turn onto zero: a yaw of 360 becomes 720, and its remainder is 0.
    EXPECT_NEAR(std::fmod(cardYaw() + 360.0f, 360.0f), 0.0f, 0.01f);
    const std::vector<std::pair<std::string, bool>> expected = {{"Store is Open!", true},
                                                                {"Store is Closed!", false}};
    EXPECT_EQ(w.shopNotices, expected);
}

TEST_F(HangingSignTest, AStoreWithoutAHangingSignHidesIt) {
    f.eng->scenes().loadImmediately(0);
    // Cleared after loading but before the first frame, so that the frame finds it already false.
    w.gm->isHangingSignActive = false;
    f.frames(1);
    EXPECT_FALSE(w.hangingSign->gameObject().activeSelf());
}

} // namespace
