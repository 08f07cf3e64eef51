#include "app/autopilot/steps.h"

namespace app::autopilot {

namespace {

/// The loading bar: a second's wait and a hundred steps of a hundredth.
constexpr double kLoadingSeconds = 8;
/// The wake-up: the blink and the start-up rebuild of the saved store.
constexpr double kWakeUpSeconds = 2.5;

} // namespace

Outcome enterTheGame(Bot& bot, bool* continued) {
    HeadlessGame& game = bot.game;
    if (game.inGameplay()) return Outcome::ok();
    if (!game.inMainMenu()) return Outcome::failed("neither the main menu nor play is showing");
    game.step(2); // the menu's first frame decides whether Continue is offered
    const bool saved = bot.sight.shows("ButtonContinue");
    if (continued) *continued = saved;
    if (!bot.press(saved ? "ButtonContinue" : "ButtonPlay"))
        return Outcome::failed("the main menu has no button to start");
    // A new game over a saved one is asked about first; the bot never deletes a save.
    if (bot.sight.shows("Panel_NewGameConfirm")) {
        bot.press("ButtonCancelNewGame");
        return Outcome::failed("New Game would delete a saved game");
    }
    if (!bot.waitFor([&] { return bot.sight.shows("ButtonStart"); }, kLoadingSeconds))
        return Outcome::failed("the loading bar never offered Start");
    if (!bot.press("ButtonStart")) return Outcome::failed("Start could not be pressed");
    if (!bot.waitFor([&] { return game.inGameplay(); }, kLoadingSeconds))
        return Outcome::failed("Start did not enter the town");
    bot.wait(kWakeUpSeconds);
    return Outcome::ok();
}

} // namespace app::autopilot
