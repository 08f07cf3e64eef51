// Renting the store: the money and experience checks, the naming panel, what is
// stored on confirming and what a restart of the game scene brings back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/shop_fixture.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_actions.h"
#include "game/core/advanced_game_manager.h"
#include "game/environment/day_night_manager.h"
#include "game/player/camera_script.h"
#include "game/ui/game_canvas.h"
#include "game/world/shop_script.h"

using namespace Vellmora;

namespace {

// Follows a rental from the attempt to the stored result. TryToRentTheShop() checks the player's
// means and on success selects the shop in the manager, turns on its sign camera and shows the
// naming panel; typing and colour picks then change that shop's sign until the confirm button
// stores them and takes the payment. The shop's preference keys end in its id, here 1. Tests that
// need a shop already rented write those keys before load(), and reload() starts the scene again
// on what was stored.
class ShopRentTest : public testing_support::ShopFixture {
protected:
    std::string sign() const { return w.shop->SignText(); }
    engine::Color boardColor() const {
        // The clear fallback differs from the opaque colours the tests expect, so a material
        // without this property fails the comparison.
        return w.shop->rendererSign->material()->getColor("_Color", engine::Color::clear());
    }
    engine::ui::InputField& field() const { return *w.hud->inputfield_ShopName; }
    void confirm() {
        // Goes through the real button, so its wiring is tested too. A failed ASSERT leaves only
        // this helper; the calling test carries on.
        ASSERT_TRUE(
            engine::ui::click(*engine::ui::findButton(f.scene(), "Button_ShopName_Confirm")));
    }
    /// Opens the naming panel with enough money and experience.
    void openPanel() {
        w.setPlayer(1000, 1);
        w.shop->TryToRentTheShop();
        ASSERT_TRUE(w.hud->Panel_ShopName->activeSelf());
    }
    bool panelOpen() const {
        // Selection, camera and panel belong together, so a half-opened state counts as not open.
        return w.gm->currentSelectedShop == w.shop && w.shop->camera->activeSelf() &&
               w.hud->Panel_ShopName->activeSelf();
    }
};

TEST_F(ShopRentTest, MoneyAndExperienceExactlyAtTheLimitsOpenThePanelAndMoneyIsTestedFirst) {
    struct Case {
        // Offsets from the limits set in the loop: -1 for money gives the player 499 against a
        // price of 500.
        int moneyOver, experienceOver; // relative to the rent price and the needed experience
        bool opens;
        const char* notice;
    };
    const Case cases[] = {
        {0, 0, true, ""},
        {-1, 0, false, "Insufficent Money!"},
        {0, -1, false, "Insufficent Experience!"},
        {-1, -1, false, "Insufficent Money!"}, // short of both: only the money is mentioned
    };
    for (const Case& c : cases) {
        load();
        const bool notices = w.noticesBuilt();
        // Fixed here so that the limits do not depend on the shop's content. load() comes first in
        // each round, since it would otherwise replace the changed shop.
        w.shop->RentPrice = 500;
        w.shop->RentExperience = 3;
        w.setPlayer(500 + c.moneyOver, 3 + c.experienceOver);
        w.shop->TryToRentTheShop();
        EXPECT_EQ(panelOpen(), c.opens) << c.moneyOver << "," << c.experienceOver;
        if (!c.opens) {
            EXPECT_FALSE(w.gm->currentSelectedShop);
            EXPECT_FALSE(w.shop->camera->activeSelf());
            EXPECT_FALSE(w.hud->Panel_ShopName->activeSelf());
        }
        using Notices = std::vector<std::pair<std::string, bool>>;
        // A success must leave no notice at all, and a refusal exactly one, so a second message
        // for the missing experience would fail.
        const Notices expected = c.opens ? Notices{} : Notices{{c.notice, false}};
        EXPECT_EQ(w.shopNotices, expected);
        if (notices) {
            EXPECT_EQ(w.notice(), c.notice) << "on the HUD's banner";
        }
    }
}

TEST_F(ShopRentTest, TheOpenPanelFreezesPlayAndFreesThePointer) {
    load();
    // Sets the pointer as it is during play; without this the checks below could pass although
    // opening the panel changed nothing.
    engine::Input::setCursorLock(engine::CursorLockMode::Locked);
    engine::Input::setCursorVisible(false);
    openPanel();
    EXPECT_FALSE(w.look->enabled());
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
    EXPECT_TRUE(engine::Input::cursorVisible());
    // With the focus already in the field the player can type the name without clicking it first.
    EXPECT_TRUE(field().isFocused());
}

TEST_F(ShopRentTest, ConfirmingWithoutTypingStoresTheForRentTextAndPaysOnce) {
    load();
    const bool economy = w.economyBuilt();
    EXPECT_EQ(sign(), "FOR RENT: $350");
    openPanel();
    confirm();
    auto& prefs = f.eng->prefs();
    EXPECT_EQ(prefs.getString("ShopName1", "?"), "FOR RENT: $350");
    // No colour was picked, so this is the default blue, with whole numbers written without
    // decimals.
    EXPECT_EQ(prefs.getString("ShopSignColor1", "?"), "0,0,1,1");
    EXPECT_EQ(prefs.getInt("IsRented1", 0), 1);
    EXPECT_TRUE(w.shop->isRented);
    EXPECT_FALSE(w.shop->keys->activeSelf());
    EXPECT_FALSE(w.shop->collider->enabled());
    EXPECT_FALSE(w.shop->camera->activeSelf());
    EXPECT_FALSE(w.gm->currentSelectedShop);
    EXPECT_FALSE(w.hud->Panel_ShopName->activeSelf());
    EXPECT_EQ(field().text(), "");
    EXPECT_EQ(sign(), "FOR RENT: $350") << "emptying the field after confirming leaves the sign";
    EXPECT_TRUE(w.look->enabled());
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Input::cursorVisible());
    if (economy) {
        // 1000 less the rent of 350 leaves 650, and the experience goes from 1 to 2. Paying twice
        // would leave 300.
        EXPECT_EQ(prefs.getInt("Money", 0), 650);
        EXPECT_EQ(prefs.getInt("Experience", 0), 2);
    }

    // A rented shop is not rented again, even when asked directly.
    w.shop->TryToRentTheShop();
    EXPECT_FALSE(w.hud->Panel_ShopName->activeSelf());
    EXPECT_FALSE(w.gm->currentSelectedShop);
}

TEST_F(ShopRentTest, OnTheTouchSchemeConfirmingLeavesThePointerAlone) {
    options.scheme = ControllerType::Mobile;
    load();
    openPanel();
    confirm();
    // Confined and visible is the state that opening the panel set. Confirming must not lock and
    // hide the pointer here as it does in the test above.
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
    EXPECT_TRUE(engine::Input::cursorVisible());
}

TEST_F(ShopRentTest, TheSignFollowsTypingAndAnErasedNameReadsBackEmpty) {
    load();
    openPanel();
    engine::ui::typeInto(field(), "Corner Market");
    EXPECT_EQ(sign(), "Corner Market");
    // "Corner Market" has 13 characters counting the space, so this erases exactly the whole name.
    for (int i = 0; i < 13; ++i)
        field().backspace();
    EXPECT_EQ(sign(), "");
    confirm();
    // The fallback "?" tells a stored empty name from a key that was never written; with an empty
    // fallback both would look the same.
    EXPECT_EQ(f.eng->prefs().getString("ShopName1", "?"), "");

    reload();
    EXPECT_EQ(sign(), "") << "the default name is only for a missing key";
    EXPECT_EQ(w.shop->ShopName, "");
}

TEST_F(ShopRentTest, ARentedShopWithoutAStoredNameIsCalledShop) {
    // Written before load() because the shop reads its stored state while the scene starts.
    f.eng->prefs().setInt("IsRented1", 1);
    load();
    EXPECT_EQ(sign(), "SHOP");
    EXPECT_FALSE(w.shop->keys->activeSelf());
    EXPECT_FALSE(w.shop->collider->enabled());
}

TEST_F(ShopRentTest, NamesKeepToOnePrintableLineThatFitsTheSign) {
    load();
    openPanel();
    engine::ui::typeInto(field(), "Tab\there and thirty characters long");
    // The tab is dropped before the length is counted: "Tabhere and thirty c" is exactly 20
    // characters, the limit of the sign.
    EXPECT_EQ(sign(), "Tabhere and thirty c");
    // Code may fill the field with what the keyboard cannot type: a line break of the
    // C1 set and a line separator stay off the sign.
    field().setText("Two\xC2\x85Lines\xE2\x80\xA8Here");
    // Each break is removed with all its bytes and nothing is put in its place, so the words close
    // up.
    EXPECT_EQ(sign(), "TwoLinesHere");
    // These letters take two bytes each, and the second byte of the capital, 9C, would fall in the
    // C1 range if bytes were tested one by one; the filter has to work on whole characters. The
    // literal is split because the b and e of "ber" are hex digits and would be read as part of
    // the escape.
    field().setText("Caf\xC3\xA9 \xC3\x9C"
                    "ber");
    EXPECT_EQ(sign(), "Caf\xC3\xA9 \xC3\x9C"
                      "ber");
}

TEST_F(ShopRentTest, AHugeStoredNameIsCutToTheSign) {
    auto& prefs = f.eng->prefs();
    prefs.setInt("IsRented1", 1);
    // A line break and 1,048,576 letters. The break must go before the cut, because cutting to 20
    // first would leave only 19 letters.
    prefs.setString("ShopName1", "\n" + std::string(1 << 20, 'A'));
    load();
    EXPECT_EQ(sign(), std::string(20, 'A'));
}

TEST_F(ShopRentTest, TheSignColourIsStoredWithThreeDecimalsAndComesBack) {
    load();
    openPanel();
    const engine::Color chosen{1.0f / 3.0f, 0.5f, 0.25f, 1};
    // A picked colour goes to the shop selected in the manager, so the panel has to be open by
    // now.
    w.hud->SelectColor(chosen);
    EXPECT_EQ(boardColor(), chosen);
    EXPECT_EQ(w.shop->SignColor, chosen);
    engine::ui::typeInto(field(), "Bloom & Co");
    confirm();
    EXPECT_EQ(f.eng->prefs().getString("ShopSignColor1", "?"), "0.333,0.5,0.25,1");

    reload();
    EXPECT_EQ(sign(), "Bloom & Co");
    // The tolerance is far smaller than the 0.00033 between one third and 0.333, so this shows the
    // value came from the stored text and not from the colour chosen before the reload.
    EXPECT_NEAR(w.shop->SignColor.r, 0.333f, 1e-6f);
    EXPECT_NEAR(boardColor().r, 0.333f, 1e-6f);
    EXPECT_FLOAT_EQ(boardColor().g, 0.5f);
    EXPECT_FLOAT_EQ(boardColor().b, 0.25f);
}

TEST_F(ShopRentTest, StoredColoursThatAreNotFourNumbersLeaveTheDefault) {
    const engine::Color blue{0, 0, 1, 1};
    // Text with three or five parts is refused as a whole, neither filled up nor cut to four,
    // while blanks around the numbers are accepted.
    const std::pair<const char*, engine::Color> cases[] = {
        {"0.2,0.4,0.6", blue},
        {"a,b,c,d", blue},
        {"", blue},
        {"1,0,0,1,1", blue},
        {" 1 , 0 , 0 , 1 ", {1, 0, 0, 1}},
    };
    for (const auto& [text, expected] : cases) {
        f.eng->prefs().setInt("IsRented1", 1);
        f.eng->prefs().setString("ShopSignColor1", text);
        load();
        EXPECT_EQ(w.shop->SignColor, expected) << '"' << text << '"';
        EXPECT_EQ(boardColor(), expected) << '"' << text << '"';
    }
}

TEST_F(ShopRentTest, ARentedShopReloadsWithItsLightFollowingTheClock) {
    load();
    openPanel();
    engine::ui::typeInto(field(), "Night Owl");
    confirm();

    reload();
    // Set after the reload and before any time passes, so the light is still off below: the change
    // is noticed at the next check of the clock, not at once.
    w.clock->isDark = true;
    EXPECT_EQ(sign(), "Night Owl");
    EXPECT_FALSE(w.shop->keys->activeSelf());
    EXPECT_FALSE(w.shop->collider->enabled());
    EXPECT_FALSE(w.shop->ShopLight->activeSelf());
    f.seconds(1.05); // the first check of the clock
    EXPECT_TRUE(w.shop->ShopLight->activeSelf());
    w.clock->isDark = false;
    // That makes 10.05 s since the reload. The first check came at about 1 s, so the second is due
    // near 11 s and the light has to stay on until then.
    f.seconds(9.0);
    EXPECT_TRUE(w.shop->ShopLight->activeSelf()) << "checked every 10 s, not every frame";
    // Now 11.15 s have passed, just beyond the second check.
    f.seconds(1.1);
    EXPECT_FALSE(w.shop->ShopLight->activeSelf());
}

TEST_F(ShopRentTest, WithoutAClockTheLightIsLeftAsItIs) {
    load();
    DayNightManager::Instance = nullptr;
    // Switched on by hand, so that a check which treated the missing clock as daytime would be
    // seen turning it off.
    w.shop->ShopLight->setActive(true);
    // Called directly, so the test need not wait for the timed check.
    w.shop->CheckDayTime();
    EXPECT_TRUE(w.shop->ShopLight->activeSelf());
}

} // namespace
