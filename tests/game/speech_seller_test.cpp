// The seller: introduction lines one per talk, then the seller's shop; she turns to
// face the player every time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/shop_fixture.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/speech.h"
#include "game/ui/game_canvas.h"

using namespace Vellmora;
using engine::Vec3;

namespace {

// Short on purpose: the longest has six characters and is typed in 0.12 s, within the 0.3 s that
// talk() waits.
const std::vector<std::string> kLines = {"One.", "Two.", "Three."};

class SellerTest : public testing_support::ShopFixture {
protected:
    void SetUp() override {
        load();
        prepare();
    }
    /// Three short lines, the player 2 m in front of her.
    void prepare() {
        // Set again after each reload(), since the tests count on these three lines and not on the
        // seller's own.
        w.seller->MeetingConversations = kLines;
        w.player->transform().setPosition(w.seller->transform().position() + Vec3{0, 0, 2});
    }
    /// Talks and lets the line be typed.
    void talk() {
        w.seller->Talk();
        f.seconds(0.3);
    }
    const std::string& line() const { return w.speech->Text_SpeechText->text; }
    // -1 stands for a key that was never written, which keeps it apart from a stored 0.
    int met() const { return f.eng->prefs().getInt("Meet_Before_Seller", -1); }
    float yaw() const { return w.seller->transform().eulerAngles().y; }
    /// The HUD's seller shop opened (once the HUD is built; it is another part's work).
    bool hudBuilt() {
        // Probed once per test and remembered. The probe really opens the shop, so it hides the
        // panel and puts the mode back to Free before the talks begin.
        if (hudProbed < 0) {
            w.hud->Show_Panel_SellerShop();
            hudProbed = w.gm->CurrentMode == Mode::InSellerList ? 1 : 0;
            w.hud->Hide_Panel_SellerShop(false);
            w.gm->CurrentMode = Mode::Free;
        }
        return hudProbed == 1;
    }
    // -1 not probed yet, 0 the shop did not open, 1 it did.
    int hudProbed = -1;
};

TEST_F(SellerTest, ThreeLinesThenTheShopPanel) {
    // Probed before the first talk, so that opening and closing the shop cannot disturb the
    // introduction.
    const bool hud = hudBuilt();
    talk();
    EXPECT_EQ(line(), "One.");
    EXPECT_EQ(w.speech->Text_Speaker->text, w.seller->Name);
    EXPECT_EQ(w.speech->LastSpeakerObject.get(), &w.seller->gameObject());
    EXPECT_EQ(met(), -1);
    talk();
    EXPECT_EQ(line(), "Two.");
    EXPECT_EQ(met(), -1);
    talk();
    EXPECT_EQ(line(), "Three.");
    EXPECT_EQ(met(), 1) << "written with the last line";

    // A marker: had the fourth talk typed anything, this text would have been replaced.
    w.speech->Text_SpeechText->text = "(unchanged)";
    talk();
    EXPECT_EQ(line(), "(unchanged)") << "the fourth talk says nothing";
    if (hud) {
        EXPECT_EQ(w.gm->CurrentMode, Mode::InSellerList);
        EXPECT_TRUE(w.inventoryPanel->activeSelf());
    }
}

TEST_F(SellerTest, ARestartAfterTwoLinesStartsAgainFromTheFirst) {
    talk();
    talk();
    EXPECT_EQ(line(), "Two.");
    // The key is written with the last line only, so two lines heard leave nothing saved and the
    // introduction starts over.
    reload();
    prepare();
    talk();
    EXPECT_EQ(line(), "One.");
    EXPECT_EQ(met(), -1);
}

TEST_F(SellerTest, OnceMetEveryTalkOpensTheShopAlsoAfterARestart) {
    f.eng->prefs().setInt("Meet_Before_Seller", 1);
    reload();
    prepare();
    const bool hud = hudBuilt();
    // Hidden by hand, so that a panel found open after the talk could only have been opened by it.
    w.speech->Panel_Speech->setActive(false);
    talk();
    EXPECT_FALSE(w.speech->Panel_Speech->activeSelf());
    if (hud) {
        EXPECT_EQ(w.gm->CurrentMode, Mode::InSellerList);
    }
}

TEST_F(SellerTest, WithoutLinesTheSellerGoesStraightToHerShop) {
    w.seller->MeetingConversations.clear();
    w.speech->Panel_Speech->setActive(false);
    talk();
    EXPECT_FALSE(w.speech->Panel_Speech->activeSelf());
    // The key goes with the last line of an introduction; with no lines it stays unwritten.
    EXPECT_EQ(met(), -1);
}

TEST_F(SellerTest, SheTurnsToThePlayerInOneSecondOnEveryTalk) {
    const Vec3 at = w.seller->transform().position();
    struct Case {
        Vec3 player;
        float yaw;
    };
    // The last one comes after the introduction: the shop opens and she still turns.
    const Case cases[] = {{{3, 0, 0}, 90}, {{0, 0, -3}, 180}, {{-3, 0, 0}, 270}, {{0, 0, 3}, 0}};
    for (const Case& c : cases) {
        w.player->transform().setPosition(at + c.player);
        const float from = yaw();
        w.seller->Talk();
        EXPECT_TRUE(w.seller->isRotating);
        f.seconds(0.5);
        // remainder() folds the difference into -180 to 180, so passing from 270 through 360 to 0
        // counts as a quarter turn, and 359.95 is within 0.1 of 0.
        EXPECT_GT(std::fabs(std::remainder(yaw() - from, 360.0f)), 1.0f) << "under way";
        // 0.5 + 0.55 = 1.05 s, just past the one second the turn takes.
        f.seconds(0.55);
        EXPECT_FALSE(w.seller->isRotating);
        EXPECT_NEAR(std::remainder(yaw() - c.yaw, 360.0f), 0.0f, 0.1f) << c.yaw;
    }
    // Three of the four talks spoke the three lines, so the introduction is complete.
    EXPECT_EQ(met(), 1);
}

TEST_F(SellerTest, WalkingAwayFromTheSellerOnlyClosesThePanel) {
    talk();
    // Nine away is past the limit of six, and 0.6 s spans the half second in which the panel
    // closes.
    w.player->transform().setPosition(w.seller->transform().position() + Vec3{0, 0, 9});
    f.seconds(0.6);
    EXPECT_FALSE(w.speech->Panel_Speech->activeSelf());
    EXPECT_TRUE(w.seller->gameObject().activeSelf());
    talk();
    EXPECT_EQ(line(), "Two.") << "the introduction goes on where it was";
}

} // namespace
