// The HUD's keys and panel switches: Escape's priorities, the map key, the tool-panel
// button's debounce, pause and the seller shop, restart and back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "../support/game_world.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/ui_actions.h"
#include "game/store/equipment.h"

using namespace Vellmora;
using testing_support::GameWorld;

namespace {

// A null handle counts as not shown, and a panel counts as shown only when all its parents are
// active too.
bool on(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeInHierarchy();
}

// The first function puts the world into a state after its first frame, Escape is tapped, and the
// second looks at what became of it.
struct EscapeCase {
    const char* what;
    std::function<void(GameWorld&)> before;
    std::function<void(GameWorld&)> check;
};

TEST(Escape, TheFirstCaseThatAppliesWins) {
    // Each case has a world of its own, so pauses, modes and open panels do not carry over to the
    // next one.
    const EscapeCase cases[] = {
        {"placing a fitting: only the placement is cancelled",
         [](GameWorld& w) { w.gm().CurrentMode = Mode::InInventoryLocating; },
         [](GameWorld& w) {
             EXPECT_FALSE(w.hud().isPaused);
             EXPECT_FALSE(on(w.hud().Panel_Pause));
         }},
        {"typing the shop's name: nothing at all",
         [](GameWorld& w) { w.hud().Panel_ShopName->setActive(true); },
         [](GameWorld& w) {
             EXPECT_FALSE(w.hud().isPaused);
             EXPECT_TRUE(on(w.hud().Panel_ShopName));
         }},
        {"the seller's list closes back to walking",
         [](GameWorld& w) { w.hud().Show_Panel_SellerShop(); },
         [](GameWorld& w) {
             // The seller's list also sets isPaused, so it has to be recognised before the plain
             // paused case: resuming alone would leave the panel open.
             EXPECT_EQ(w.gm().CurrentMode, Mode::Free);
             EXPECT_FALSE(on(w.hud().Panel_Inventory));
             EXPECT_FALSE(w.hud().isPaused);
             EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
         }},
        {"the tool panel is toggled, not the pause menu",
         [](GameWorld& w) { w.gm().CurrentMode = Mode::InMechanicSelecting; },
         [](GameWorld& w) { EXPECT_FALSE(on(w.hud().Panel_Pause)); }},
        {"an open map closes and the pointer is locked again, as for the map key",
         [](GameWorld& w) { w.hud().ToogleMap(); },
         [](GameWorld& w) {
             // Opening the map turns the fog off, frees the pointer and stops the player's look,
             // so closing it has to undo all three as well as hide the panel.
             EXPECT_FALSE(on(w.hud().MapPanel));
             EXPECT_FALSE(on(w.hud().MapPanelCamera));
             EXPECT_TRUE(engine::RenderSettings::fog());
             EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
             EXPECT_FALSE(w.hud().isPaused);
             EXPECT_TRUE(w.look->enabled());
         }},
        {"paused: play goes on", [](GameWorld& w) { w.hud().Click_Pause(); },
         [](GameWorld& w) {
             EXPECT_FALSE(w.hud().isPaused);
             // Pausing stops time altogether, so resuming must bring the scale back to 1 as well
             // as swap the panels.
             EXPECT_EQ(engine::Time::timeScale(), 1.0f);
             EXPECT_FALSE(on(w.hud().Panel_Pause));
             EXPECT_TRUE(on(w.hud().Panel_GameUI));
         }},
        {"walking: the pause menu opens", [](GameWorld&) {},
         [](GameWorld& w) {
             EXPECT_TRUE(w.hud().isPaused);
             EXPECT_EQ(engine::Time::timeScale(), 0.0f);
             EXPECT_TRUE(on(w.hud().Panel_Pause));
             EXPECT_FALSE(on(w.hud().Panel_GameUI));
             EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
             EXPECT_TRUE(engine::Input::cursorVisible());
             EXPECT_FALSE(w.look->enabled());
         }},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* shopName = nullptr;
        testing_support::GameWorldOptions o;
        // Adds the name panel and connects it to the HUD. It starts hidden, because an open one
        // would swallow Escape in every case; the typing case shows it itself.
        o.extra = [&](engine::Scene& s) {
            shopName = &s.createObject("Panel_ShopName");
            shopName->setActive(false);
            GameWorld::hudOf(s).Panel_ShopName = shopName;
        };
        GameWorld w(o);
        w.frames(1);
        c.before(w);
        w.tap(engine::KeyCode::Escape);
        c.check(w);
    }
}

// The same tap from the same walking state opens the pause menu on the desktop, so the control
// scheme alone makes the difference.
TEST(Escape, OnATouchScreenEscapeFallsThrough) {
    GameWorld w(testing_support::scheme(ControllerType::Mobile));
    w.frames(1);
    w.tap(engine::KeyCode::Escape);
    EXPECT_FALSE(w.hud().isPaused);
}

TEST(Escape, IsIgnoredOnceTheGameIsOver) {
    GameWorld w;
    w.frames(1);
    // Set directly, with nothing else changed: the player is still walking, where Escape would
    // otherwise pause.
    w.hud().isGameOver = true;
    w.tap(engine::KeyCode::Escape);
    EXPECT_FALSE(w.hud().isPaused);
}

TEST(Keys, MOpensAndClosesTheMapOnRelease) {
    GameWorld w;
    w.frames(1);
    // Press and release are given separately, instead of with tap, so that the frame between them
    // can be looked at.
    w.input().pressKey(engine::KeyCode::M);
    w.frames(1);
    EXPECT_FALSE(on(w.hud().MapPanel)) << "not on the press";
    w.input().releaseKey(engine::KeyCode::M);
    w.frames(1);
    EXPECT_TRUE(on(w.hud().MapPanel));
    EXPECT_TRUE(on(w.hud().MapPanelCamera));
    // While the map is open the fog is off, the pointer can move and looking around is disabled;
    // the second tap must reverse each of these.
    EXPECT_FALSE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
    EXPECT_FALSE(w.look->enabled());
    w.tap(engine::KeyCode::M);
    EXPECT_FALSE(on(w.hud().MapPanel));
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
    EXPECT_TRUE(w.look->enabled());
}

TEST(Keys, NothingElseIsReadWhileTheShopNameIsTyped) {
    engine::GameObject* shopName = nullptr;
    testing_support::GameWorldOptions o;
    o.extra = [&](engine::Scene& s) {
        // Left active, unlike the panel in the Escape test, so the name is being typed from the
        // first frame.
        shopName = &s.createObject("Panel_ShopName");
        GameWorld::hudOf(s).Panel_ShopName = shopName;
    };
    GameWorld w(o);
    w.frames(1);
    w.tap(engine::KeyCode::M);
    EXPECT_FALSE(on(w.hud().MapPanel)) << "M is a letter of the name";
}

TEST(Keys, OneKeyCaseAFrame) {
    struct Case {
        const char* what;
        engine::KeyCode first;
        // Whether the game should be paused after the shared frame: Escape pauses it, the
        // tool-panel key does not.
        bool pauses;
    };
    const Case cases[] = {
        {"Escape ends the frame: the map key waits", engine::KeyCode::Escape, true},
        {"so does the tool-panel key", engine::KeyCode::Tab, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld w;
        w.frames(1);
        // The map reacts to the release of M, so M goes down a frame earlier. Its release then
        // falls on the same frame as the press of the other key, and both have something to answer
        // at once.
        w.input().pressKey(engine::KeyCode::M);
        w.frames(1);
        w.input().pressKey(c.first);
        w.input().releaseKey(engine::KeyCode::M);
        w.frames(1);
        // The release is seen on that one frame only, so a map key that had to wait does not open
        // the map later by itself.
        EXPECT_FALSE(on(w.hud().MapPanel));
        EXPECT_EQ(w.hud().isPaused, c.pauses);
    }
}

TEST(ToolButton, TwoPressesWithinAQuarterSecondCountOnce) {
    GameWorld w;
    // lastTabClick starts at 0, so a press within the first quarter second could be taken for a
    // repeat. After a second the first press is sure to count.
    w.seconds(1);
    w.hud().Click_Tab();
    const float first = w.hud().lastTabClick;
    EXPECT_GT(first, 0.9f);
    // The presses come at about 1.0, 1.2 and 1.3 s. The second is 0.2 s after the first and is
    // dropped without changing the stored time.
    w.seconds(0.2);
    w.hud().Click_Tab();
    EXPECT_EQ(w.hud().lastTabClick, first) << "within 0.25 s: ignored";
    // The third press is only 0.1 s after the dropped one but 0.3 s after the one that counted. It
    // is accepted, because an ignored press does not start the quarter second again.
    w.seconds(0.1);
    w.hud().Click_Tab();
    EXPECT_GT(w.hud().lastTabClick, first + 0.25f);
}

TEST(ToolButton, IsIgnoredWhenPlayIsSuspendedOrTheModeIsWrong) {
    struct Case {
        const char* what;
        std::function<void(GameWorld&)> set;
    };
    const Case cases[] = {
        {"paused", [](GameWorld& w) { w.hud().isPaused = true; }},
        {"game over", [](GameWorld& w) { w.hud().isGameOver = true; }},
        {"in the seller's list", [](GameWorld& w) { w.gm().CurrentMode = Mode::InSellerList; }},
        {"carrying an order box",
         [](GameWorld& w) { w.gm().CurrentMode = Mode::HoldingForOrdering; }},
        {"the main camera is off", [](GameWorld& w) { w.gm().CameraMain->setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld w;
        // Gets past the debounce, so that a time still at 0 afterwards means the state refused the
        // press.
        w.seconds(1);
        c.set(w);
        w.hud().Click_Tab();
        EXPECT_EQ(w.hud().lastTabClick, 0.0f);
    }
    GameWorld w;
    w.seconds(1);
    // The one mode other than walking in which the button is shown to work; refusing it would
    // leave the button unable to close what it opened.
    w.gm().CurrentMode = Mode::InMechanicSelecting;
    w.hud().Click_Tab();
    EXPECT_GT(w.hud().lastTabClick, 0.0f) << "closing the open tool panel is allowed";
}

TEST(Pause, ThePauseButtonResumesFromTheSellerShopAndLeavesItOpen) {
    GameWorld w;
    w.frames(1);
    w.hud().Show_Panel_SellerShop();
    EXPECT_TRUE(w.hud().isPaused);
    // This is where the seller shop differs from the pause menu: isPaused is set and movement is
    // off, but the clock is not stopped.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the seller shop keeps time running";
    EXPECT_EQ(w.gm().CurrentMode, Mode::InSellerList);
    EXPECT_FALSE(w.movement->enabled());
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
    // Resuming clears the pause and leaves the panel as it is. Closing the list is done by Escape
    // or by its own button.
    w.hud().Click_ButtonPause();
    EXPECT_FALSE(w.hud().isPaused);
    EXPECT_TRUE(on(w.hud().Panel_Inventory));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(Pause, SettingsOpenFromThePauseMenuAndContinueClosesBoth) {
    GameWorld w;
    w.frames(1);
    w.hud().Click_Pause();
    w.hud().Click_Settings();
    EXPECT_TRUE(on(w.hud().Panel_Settings));
    EXPECT_FALSE(on(w.hud().Panel_Pause));
    // Closing the settings leads back to the pause menu, so play is still suspended here.
    w.hud().Click_Close_Settings();
    EXPECT_TRUE(on(w.hud().Panel_Pause));
    w.hud().Click_Settings();
    // Pressed this time with the settings open and the pause menu hidden, so Continue has to close
    // both, whichever of them is showing.
    w.hud().Click_Continue();
    EXPECT_FALSE(on(w.hud().Panel_Settings));
    EXPECT_FALSE(on(w.hud().Panel_Pause));
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
}

TEST(Pause, TouchContinueLeavesThePointerAlone) {
    GameWorld w(testing_support::scheme(ControllerType::Mobile));
    w.frames(1);
    w.hud().Click_Pause();
    w.hud().Click_Continue();
    // On the desktop Continue locks the pointer again; with touch it stays as the pause left it.
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(Pause, BackToTheMenuKeepsTimeStoppedUntilTheMenuStarts) {
    GameWorld w;
    w.frames(1);
    w.hud().Click_Pause();
    w.hud().Click_BacktoMenu();
    // The change of scene is carried out by the next frame, so the name is read after it.
    w.frames(1);
    EXPECT_EQ(w.scene().name(), "MainMenu");
    // The time scale belongs to the engine and not to the scene, so it outlives the gameplay scene
    // and the next one has to set it.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "restored by the menu itself";
}

TEST(Pause, RestartRebuildsTheGameplayScene) {
    GameWorld w;
    w.frames(1);
    // By handle: the new manager may well sit where the old one was in memory.
    const engine::Handle before = w.gm().handle();
    // References taken from the world before this call belong to the old scene. After the frame
    // the manager has to be fetched again through Instance.
    w.hud().Click_Restart();
    w.frames(1);
    EXPECT_EQ(w.scene().name(), "Town");
    ASSERT_NE(AdvancedGameManager::Instance.get(), nullptr);
    EXPECT_NE(AdvancedGameManager::Instance.handle(), before) << "a new manager rereads the store";
    EXPECT_EQ(engine::ObjectTable::get(before), nullptr) << "the old one is gone";
}

TEST(Inventory, OpensOnTheBuildingOrTheOrderTab) {
    GameWorld w;
    w.frames(1);
    auto* tabs = w.hud().Panel_Inventory->getComponent<PanelInventoryTabsSelector>();
    ASSERT_TRUE(tabs);
    // Three tabs: the building page is 0 and the order page is 2, the two that the HUD opens
    // directly.
    ASSERT_EQ(tabs->TabContents.size(), 3u);
    // The outline marks the selected tab, and it has to move together with the page that is shown.
    auto outlined = [&](int i) {
        return tabs->Tabs[static_cast<std::size_t>(i)]
            ->getComponent<engine::ui::Outline>()
            ->enabled();
    };
    w.hud().Show_Inventory();
    EXPECT_TRUE(on(w.hud().Panel_Inventory));
    EXPECT_TRUE(on(tabs->TabContents[0]));
    EXPECT_FALSE(on(tabs->TabContents[2]));
    EXPECT_TRUE(outlined(0));
    w.hud().Show_OrderBoxShipment();
    EXPECT_FALSE(on(tabs->TabContents[0]));
    EXPECT_TRUE(on(tabs->TabContents[2]));
    EXPECT_FALSE(outlined(0));
    EXPECT_TRUE(outlined(2));
    // The valid indexes are 0 to 2. One beyond them matches no page, so the page that was open is
    // hidden and none takes its place.
    tabs->Select(7); // no such tab: every page hidden, nothing breaks
    EXPECT_FALSE(on(tabs->TabContents[2]));
    w.hud().Hide_Inventory();
    EXPECT_FALSE(on(w.hud().Panel_Inventory));
    EXPECT_EQ(w.gm().CurrentMode, Mode::Free) << "the mode is the tool panel's business";
}

TEST(Inventory, TheCloseButtonNeverLeavesThePlayerFrozen) {
    GameWorld w;
    w.frames(1);
    // Opening the seller shop changes the mode, sets isPaused and disables movement. Closing has
    // to undo all of that; hiding the panel alone would leave the player unable to walk.
    w.hud().Show_Panel_SellerShop();
    auto* close = engine::ui::findButton(w.scene(), "Button_CloseInventory");
    // Found by name and pressed like a player would, so the button's connection to its action is
    // tested along with the action.
    ASSERT_TRUE(close);
    ASSERT_TRUE(close->press());
    EXPECT_EQ(w.gm().CurrentMode, Mode::Free);
    EXPECT_FALSE(w.hud().isPaused);
    EXPECT_FALSE(on(w.hud().Panel_Inventory));
    EXPECT_TRUE(w.movement->enabled());
}

} // namespace
