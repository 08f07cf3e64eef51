#include "app/autopilot/steps.h"

namespace app::autopilot {

namespace {

struct StaffButtons {
    const char* hire;
    const char* dismiss;
    const char* behaviour; ///< the start of the names of what the hired one does
};

StaffButtons buttonsOf(Staff who) {
    return who == Staff::Cashier
               ? StaffButtons{"Button_Hire_Cashier", "Button_Hire_Cashier_Remover",
                              "CashierController::"}
               : StaffButtons{"Button_Hire_Cleaner", "Button_Hire_Cleaner_Remover",
                              "CleanerController::"};
}

/// The tool panel, closed again (its close button, on both schemes).
void closeToolPanel(Bot& bot) {
    if (bot.sight.shows("Panel_MechanicSelection") && !bot.press("Button_CloseToolPanel"))
        bot.toggleToolPanel();
    bot.wait(0.3);
}

} // namespace

bool isHired(Bot& bot, Staff who) {
    if (!bot.sight.shows("Panel_MechanicSelection")) bot.toggleToolPanel();
    bot.game.step(1);
    const bool hired = bot.sight.shows(buttonsOf(who).dismiss);
    closeToolPanel(bot);
    return hired;
}

Outcome hire(Bot& bot, Staff who) {
    const StaffButtons b = buttonsOf(who);
    if (!bot.sight.shows("Panel_MechanicSelection")) bot.toggleToolPanel();
    bot.game.step(1);
    if (!bot.sight.shows("Panel_MechanicSelection"))
        return Outcome::failed("the tool panel did not open");
    if (bot.sight.shows(b.dismiss)) {
        closeToolPanel(bot);
        return Outcome::ok(); // hired already
    }
    if (!bot.sight.shows(b.hire)) {
        closeToolPanel(bot);
        return Outcome::refused("the tool panel offers no one to hire");
    }
    bot.press(b.hire);
    const bool hired = bot.sight.shows(b.dismiss);
    closeToolPanel(bot);
    if (!hired) return Outcome::failed("pressing hire showed no dismiss button");
    // The hired one starts work on the next frames.
    bot.wait(1.0);
    return bot.unlessUnbuilt({b.behaviour}, Outcome::ok());
}

} // namespace app::autopilot
