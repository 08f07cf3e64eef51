// A player's first sessions: the menu, a new game, the loading bar, the town with the
// HUD, money picked up, back to the menu, and continuing the saved game.
#include <gtest/gtest.h>

#include <memory>

#include "../support/town_play.h"
#include "app/headless_game.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/core/advanced_game_manager.h"

namespace {

// Only the store differs from the default options. The caller keeps its own pointer to it, so a
// test can look into the store or hand it to a second game after the first is gone.
app::HeadlessGameOptions onStore(std::shared_ptr<engine::PreferenceStore> store) {
    app::HeadlessGameOptions o;
    o.store = std::move(store);
    return o;
}

/// From the menu's choice to standing in the town: wait for Start, press it, arrive.
void enterTown(app::HeadlessGame& game, const char* choice) {
    // A failed ASSERT here returns from this helper only; the calling test runs on, so its later
    // failures may just follow from this one.
    ASSERT_TRUE(game.pressButton(choice)) << choice;
    ASSERT_TRUE(game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600));
    ASSERT_TRUE(game.pressButton("ButtonStart"));
    ASSERT_TRUE(game.runUntil([&] { return game.inGameplay(); }, 60));
    game.step(2);
}

// The lookup is dereferenced without a check, so call this only once enterTown has put the game in
// the town.
Vellmora::AdvancedGameManager& manager(app::HeadlessGame& game) {
    return *game.get<Vellmora::AdvancedGameManager>();
}

TEST(MenuFlow, NewGameThenContinueKeepsTheMoney) {
    auto store = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    app::HeadlessGame game(onStore(store));
    game.step(1);
    ASSERT_TRUE(game.inMainMenu());
    // The store is still empty here. The same lookup after the return to the menu must find the
    // button, because by then the bag's money has been saved.
    EXPECT_EQ(game.find("ButtonContinue"), nullptr) << "nothing to continue yet";

    enterTown(game, "ButtonPlay");
    EXPECT_EQ(game.text("Text_Money"), "1000");
    EXPECT_EQ(game.text("Text_Experience"), "1");
    EXPECT_NE(game.find("Crosshair"), nullptr);
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);

    game.runSeconds(2.5); // the wake-up
    ASSERT_TRUE(testing_support::collectBag(game));
    // The bag brings 150 on top of the starting 1000.
    EXPECT_EQ(game.text("Text_Money"), "1150");
    EXPECT_EQ(game.text("Text_Experience"), "2") << "1150 is 100 above the empty mark";

    game.tapKey(engine::KeyCode::Escape);
    ASSERT_NE(game.find("Panel_Pause"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(game.pressButton("Button_BacktoMenu"));
    ASSERT_TRUE(game.runUntil([&] { return game.inMainMenu(); }, 10));
    game.step(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the menu starts time again";
    ASSERT_NE(game.find("ButtonContinue"), nullptr);

    enterTown(game, "ButtonContinue");
    // The town has been left and loaded again, so both numbers must come from the store: a fresh
    // start would show 1000 and 1.
    EXPECT_EQ(game.text("Text_Money"), "1150");
    EXPECT_EQ(game.text("Text_Experience"), "2");
}

TEST(MenuFlow, TheSaveOutlivesTheProgramAndANewGameStartsOver) {
    auto store = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    {
        // This scope ends the first game before the second is built, which leaves the shared store
        // as the only link between them. The first game never goes back to the menu, so picking up
        // the bag must be enough to save.
        app::HeadlessGame first(onStore(store));
        enterTown(first, "ButtonPlay");
        first.runSeconds(2.5); // the wake-up
        ASSERT_TRUE(testing_support::collectBag(first));
    }
    app::HeadlessGame second(onStore(store));
    second.step(1);
    ASSERT_NE(second.find("ButtonContinue"), nullptr);
    ASSERT_TRUE(second.pressButton("ButtonPlay"));
    second.step(1);
    ASSERT_NE(second.find("Panel_NewGameConfirm"), nullptr) << "asked before the save goes";
    // With a save present, ButtonPlay only opens the question, so the confirm button is the choice
    // that leads to loading.
    enterTown(second, "ButtonConfirmNewGame");
    EXPECT_EQ(second.text("Text_Money"), "1000");
    // Seeing 1000 is not enough: the old entry must be gone from the store, and the new game shows
    // its starting sum without having written one.
    EXPECT_FALSE(store->hasKey("Money"));
}

TEST(MenuFlow, PauseRestartAndSettingsFromTheTown) {
    app::HeadlessGame game;
    enterTown(game, "ButtonPlay");
    game.runSeconds(2.5); // the wake-up
    ASSERT_TRUE(testing_support::collectBag(game));
    game.tapKey(engine::KeyCode::Escape);
    ASSERT_TRUE(game.pressButton("Button_Settings"));
    game.step(1);
    ASSERT_NE(game.find("Slider_Mouse"), nullptr);
    ASSERT_TRUE(game.pressButton("Button_Close_Settings"));
    // Escape is not pressed again: closing the settings leaves the pause panel's buttons in reach.
    // Restart goes straight back to the town, without the menu or the Start button.
    ASSERT_TRUE(game.pressButton("Button_Restart"));
    game.step(2);
    ASSERT_TRUE(game.inGameplay());
    EXPECT_EQ(game.text("Text_Money"), "1150") << "the restarted town reads the store";
}

TEST(MenuFlow, ThePauseButtonPausesAndResumes) {
    app::HeadlessGame game;
    enterTown(game, "ButtonPlay");
    ASSERT_TRUE(game.pressButton("Button_Pause"));
    EXPECT_NE(game.find("Panel_Pause"), nullptr);
    ASSERT_TRUE(game.pressButton("Button_Continue"));
    EXPECT_EQ(game.find("Panel_Pause"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NE(game.find("Text_Money"), nullptr);
}

} // namespace

namespace {

// Relies on find returning null for a closed panel.
bool toolPanelOpen(app::HeadlessGame& game) {
    return game.find("Panel_MechanicSelection") != nullptr;
}

TEST(MenuFlow, TheToolPanelKeyAndEscape) {
    app::HeadlessGame game;
    enterTown(game, "ButtonPlay");
    game.tapKey(engine::KeyCode::Tab);
    ASSERT_TRUE(toolPanelOpen(game));
    EXPECT_EQ(manager(game).CurrentMode, Vellmora::Mode::InMechanicSelecting);
    game.tapKey(engine::KeyCode::Escape);
    EXPECT_FALSE(toolPanelOpen(game)) << "Escape closes the tool panel before it pauses";
    EXPECT_EQ(game.find("Panel_Pause"), nullptr);
    EXPECT_EQ(manager(game).CurrentMode, Vellmora::Mode::Free);

    // The hammer opens the storage on its fittings page; its close button closes
    // everything and play goes on.
    game.tapKey(engine::KeyCode::Tab);
    ASSERT_TRUE(game.pressButton("Button_Build"));
    EXPECT_FALSE(toolPanelOpen(game));
    EXPECT_NE(game.find("Panel_Inventory"), nullptr);
    EXPECT_NE(game.find("Container_Decoration"), nullptr);
    // Finding the fittings is only half the check; the goods' page must be hidden at the same
    // time.
    EXPECT_EQ(game.find("Container_Sellables"), nullptr);
    ASSERT_TRUE(game.pressButton("Button_CloseInventory"));
    EXPECT_EQ(game.find("Panel_Inventory"), nullptr);
    EXPECT_EQ(manager(game).CurrentMode, Vellmora::Mode::Free);
}

TEST(MenuFlow, TheToolButtonTogglesOncePerQuarterSecond) {
    app::HeadlessGame game;
    enterTown(game, "ButtonPlay");
    game.runSeconds(1); // the button works once the player's camera is on
    ASSERT_TRUE(game.pressButton("Button_Tab"));
    ASSERT_TRUE(toolPanelOpen(game));
    game.step(6); // 0.1 s
    game.pressButton("Button_Tab");
    EXPECT_TRUE(toolPanelOpen(game)) << "a second press within 0.25 s is ignored";
    // By these steps 18 frames, or 0.3 s, have passed since the press that opened the panel, but
    // only 0.2 s since the ignored one. The third press therefore works only if an ignored press
    // does not start the quarter second afresh.
    game.step(12);
    game.pressButton("Button_Tab");
    EXPECT_FALSE(toolPanelOpen(game));
}

} // namespace
