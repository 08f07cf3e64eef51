#pragma once
// The bot's small behaviours, each one thing a player does, played through the
// player's input. A day's plan (day_plan.h) composes them.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autopilot/bot.h"
#include "app/autopilot/outcome.h"
#include "engine/core/game_object.h"

namespace app::autopilot {

// ---- the main menu (menu_steps.cpp) ----
/// From the main menu into play: Continue when there is a saved game (a saved game is
/// never deleted for the bot), else New Game; then Start once the bar is full, and the
/// wake-up. `continued` says which it was.
Outcome enterTheGame(Bot& bot, bool* continued = nullptr);

// ---- the shop (shop_steps.cpp) ----
/// What the shop's sign says: its rent while it is for rent.
struct ShopView {
    std::string object;      ///< the rentable premises' object (its rent board)
    std::string sign;        ///< the sign's text
    std::optional<int> rent; ///< the rent on a for-rent sign; nullopt once rented
};
std::optional<ShopView> lookAtTheShop(Bot& bot);
/// Rents the shop at its board, types its name and picks a sign colour, and confirms.
Outcome rentTheShop(Bot& bot, const std::string& name);
/// Flips the hanging sign until the banner says the store is open (or closed).
Outcome setStoreOpen(Bot& bot, bool open);

// ---- the seller (seller_steps.cpp) ----
/// One entry of the seller's catalogue as the panel shows it.
struct CatalogueEntry {
    std::string name;
    int price = 0;
    int experience = 0; ///< 0 when the entry shows no experience badge
};
/// Crosses to the seller and talks until her catalogue opens (her first meeting has a
/// few lines first).
Outcome openTheCatalogue(Bot& bot);
/// The entries the open catalogue shows, in its order.
std::vector<CatalogueEntry> readTheCatalogue(Bot& bot);
/// Turns the open panel's pages (the catalogue's or storage's) until the item's entry
/// is shown; whether it is.
bool showEntry(Bot& bot, const std::string& item);
/// Clicks an entry of the open catalogue; Done once the banner says it was added.
Outcome buy(Bot& bot, const std::string& item);
/// Closes the catalogue (or the storage panel).
Outcome closeTheInventory(Bot& bot);

// ---- the store's floor (fitting_steps.cpp) ----
/// Whether the store's door stands open.
bool storeDoorOpen(Bot& bot);
/// Opens or shuts the store's door unless it is so already.
Outcome setStoreDoor(Bot& bot, bool open);
/// Opens the store's door unless it stands open: customers cannot open it themselves.
Outcome openTheStoreDoor(Bot& bot);
/// Opens the store's door unless it stands open and steps inside, a little before the
/// middle of the floor.
Outcome enterTheStore(Bot& bot);
/// The fittings that stand in the store, by their catalogue names, as the player sees
/// them inside (a hologram being aimed is not one of them).
std::vector<std::string> fittingsInTheStore(Bot& bot);
/// Takes a fitting out of storage (the tool panel's hammer), aims its hologram at the
/// floor until a place fits and puts it down; Done once it stands in the store.
Outcome placeFromStorage(Bot& bot, const std::string& item);
/// What storage holds, read off the tool panel's storage (opened and closed again).
std::vector<CatalogueEntry> readTheStorage(Bot& bot);
/// Calls a bought box out of storage (the tool panel's order): it is delivered to the
/// alley beside the store.
Outcome takeOutOfStorage(Bot& bot, const std::string& box);
/// The order boxes lying about with goods in them (delivered, not yet emptied), by
/// their names.
std::vector<std::string> boxesLyingAbout(Bot& bot);
/// Walks to a delivered box and picks it up to carry it to a shelf.
Outcome pickUpBox(Bot& bot, const std::string& box);

// ---- the shelves (stock_steps.cpp) ----
/// Whether a level of the store's shelves has a free slot and holds `product` or
/// nothing yet (any product when `product` is empty).
bool roomOnTheShelves(Bot& bot, const std::string& product = {});
/// Free slots on the levels that hold `product` or nothing yet (any level when empty).
int freeSlotsFor(Bot& bot, const std::string& product);
/// The products standing on the store's shelves.
int unitsOnTheShelves(Bot& bot);
/// With a box carried: fills each level of the store's shelves that has room and holds
/// `product` or nothing yet (held button on the desktop, the Stock button on touch),
/// then puts the box down before the last shelf stocked. Done when a shelf took some.
Outcome stockShelves(Bot& bot, const std::string& box, const std::string& product);
/// At each stocked level's price tag (of the kinds in `only`, or of every kind): raises
/// the price while the panel calls it fair (one step back from "Expensive!") and saves
/// it.
Outcome setPrices(Bot& bot, const std::set<std::string>& only = {});

// ---- the register (serve_steps.cpp) ----
/// The register standing in the store; null when there is none.
engine::GameObject* theRegister(Bot& bot);
/// Whether a customer stands in the store.
bool customersInTheStore(Bot& bot);
/// Whether a customer's products lie on the register's counter, or its change is due.
bool customerAtTheRegister(Bot& bot);
/// Walks into the store and behind the register, to the cashier's place.
Outcome standAtTheRegister(Bot& bot);
/// One sale as the register showed it.
struct Sale {
    int total = 0, paid = 0, change = 0;
    int products = 0;
};
/// Serves the customer at the register: from behind it, clicks each product on the
/// counter, reads the total and what was paid off its screen, gives the change (with
/// the drawer's banknotes while it is open, else on the keypad) and confirms; Done once
/// the register shows the sale done. Wrong change is deleted and entered again.
Outcome serveTheCustomer(Bot& bot, Sale* sale = nullptr);

// ---- staff (staff_steps.cpp) ----
enum class Staff { Cashier, Cleaner };
/// Hires from the tool panel's staff column; Done once the panel shows the dismiss
/// button, NotBuilt when the hired one has nothing to do yet in this game (the game's
/// record names the missing behaviour).
Outcome hire(Bot& bot, Staff who);
/// Whether the tool panel shows this one hired (its dismiss button).
bool isHired(Bot& bot, Staff who);

// ---- rest (rest_steps.cpp) ----
/// Walks home to the bed and sleeps once the sun has set; Done once the HUD shows the
/// next morning.
Outcome sleepTillMorning(Bot& bot);

} // namespace app::autopilot
