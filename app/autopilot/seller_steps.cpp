/*
 * Works the inventory panel through what it shows on screen: reaches it by talking to the seller,
 * finds entries across its tabs, reads their numbers, buys and closes. Prices come from the
 * visible text of an entry, and a purchase is judged by the money on the HUD. buy() needs the
 * panel to be open already, and showEntry() leaves the item's page showing so that its entry can
 * be pressed next. The storage steps use the same entry and closing helpers.
 */
#include <string_view>

#include "app/autopilot/journal.h"
#include "app/autopilot/steps.h"
#include "app/visible_text.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/people/speech.h"

namespace app::autopilot {

namespace {

// An entry object is named by this prefix and the item, so "Entry Lamp" stands for the item
// "Lamp".
constexpr std::string_view kEntry = "Entry ";
constexpr const char* kTabs[] = {"Tab_Decoration", "Tab_Poster", "Tab_Sellables"};
// The banner of a successful purchase, which buy() must not take for a refusal.
constexpr std::string_view kAdded = "Added to Inventory!";
/// Talking to the seller: each of her first lines is typed out before the next.
constexpr int kMaxTalks = 12;
constexpr double kLineSeconds = 2.5;

/// The first shown object of this name at or under `root`.
engine::GameObject* shownPart(engine::GameObject& root, std::string_view name) {
    // A hidden object ends the search of its whole branch, as nothing beneath it can be shown.
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (engine::Transform* c : root.transform().children())
        if (engine::GameObject* g = shownPart(c->gameObject(), name)) return g;
    return nullptr;
}

/// The number a part of an entry shows ("100", "You have 3"); 0 when it shows none.
int numberShown(engine::GameObject& entry, std::string_view part) {
    engine::GameObject* g = shownPart(entry, part);
    if (!g) return 0;
    const std::string text = visibleText(*g);
    // Cuts off the words before the number: "You have 3" becomes "3". Text without digits gives 0,
    // so callers cannot tell a missing number from a zero.
    const auto digits = text.find_first_of("-0123456789");
    if (digits == std::string::npos) return 0;
    return numberAfter(std::string_view(text).substr(digits), "").value_or(0);
}

/// The entries of the catalogue's page that is shown.
std::vector<engine::GameObject*> shownEntries(Bot& bot) {
    // The pointers belong to the scene, so readTheCatalogue() finishes with one page's list before
    // it presses the next tab.
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* g : bot.game.scene().allObjects())
        if (std::string_view(g->name()).starts_with(kEntry) && g->activeInHierarchy())
            out.push_back(g);
    return out;
}

} // namespace

bool showEntry(Bot& bot, const std::string& item) {
    const std::string entry = std::string(kEntry) + item;
    // The page already showing is tried before any tab is pressed. When no tab has the item, the
    // panel stays on the last page reached.
    if (bot.sight.shows(entry)) return true;
    for (const char* tab : kTabs)
        if (bot.press(tab) && bot.sight.shows(entry)) return true;
    return false;
}

Outcome openTheCatalogue(Bot& bot) {
    if (bot.sight.shows("Panel_Inventory")) return Outcome::ok();
    const auto* seller = bot.game.get<Vellmora::SellerScript>();
    if (!seller) return Outcome::failed("the town has no seller");
    const std::string name = seller->gameObject().name();
    // One talk may only bring the seller's next line, so each is followed by a wait for the panel:
    // at most 12 waits of 2.5 s, 30 s in all, besides the walking.
    for (int i = 0; i < kMaxTalks; ++i) {
        if (!bot.use(name)) return Outcome::failed("could not reach the seller");
        if (bot.waitFor([&] { return bot.sight.shows("Panel_Inventory"); }, kLineSeconds))
            return Outcome::ok();
    }
    return Outcome::failed("the seller never opened her catalogue");
}

std::vector<CatalogueEntry> readTheCatalogue(Bot& bot) {
    std::vector<CatalogueEntry> out;
    for (const char* tab : kTabs) {
        // The result of the press is not needed: if the page did not change, its entries are read
        // again and dropped below as repeats.
        bot.press(tab);
        for (engine::GameObject* g : shownEntries(bot)) {
            CatalogueEntry e;
            e.name = g->name().substr(kEntry.size());
            e.price = numberShown(*g, "Text_Money");
            e.experience = numberShown(*g, "Text_Exp");
            // Items are told apart by name alone; the first entry read keeps its price and
            // experience.
            bool seen = false;
            for (const CatalogueEntry& o : out)
                seen = seen || o.name == e.name;
            if (!seen) out.push_back(std::move(e));
        }
    }
    return out;
}

Outcome buy(Bot& bot, const std::string& item) {
    if (!bot.sight.shows("Panel_Inventory")) return Outcome::failed("the catalogue is not open");
    if (!showEntry(bot, item))
        return bot.unlessUnbuilt(
            {"InventoryManager::LoadAllObjects", "EquipmentScript::", "buildStore"},
            Outcome::failed("the catalogue shows no " + item));
    engine::GameObject* shown = bot.game.find(std::string(kEntry) + item);
    const int price = shown ? numberShown(*shown, "Text_Money") : 0;
    const std::optional<int> before = bot.sight.money();
    // Refused before anything is journaled: with a price of 100 and 80 in hand, no begin line is
    // written. If the HUD shows no money, the check is skipped.
    if (before && *before < price)
        return Outcome::refused(item + " costs " + std::to_string(price) + ", the money is " +
                                std::to_string(*before));

    Action a{"buy", item};
    a.money = -price;
    // Begun before the press, so a kill during the purchase leaves an action begun but not ended.
    // Each return below first ends or cancels it.
    const JournalEntry entry = begin(bot.journal, a);
    if (!bot.press(std::string(kEntry) + item)) {
        cancel(bot.journal, entry);
        return Outcome::failed("the entry did not press");
    }
    // The money on the HUD says whether it was bought (a banner may still show the last
    // purchase's words).
    if (before && bot.sight.money() == *before - price) {
        end(bot.journal, entry);
        return Outcome::ok();
    }
    cancel(bot.journal, entry);
    const std::string notice = bot.sight.banner();
    // No banner, or one left from an earlier purchase, explains nothing and makes this a failure;
    // any other text is passed on as the game's reason for refusing.
    const Outcome none = notice.empty() || notice == kAdded
                             ? Outcome::failed("buying " + item + " changed no money")
                             : Outcome::refused(notice);
    return bot.unlessUnbuilt({"InventoryManager::Buy"}, none);
}

Outcome closeTheInventory(Bot& bot) {
    if (!bot.sight.shows("Panel_Inventory")) return Outcome::ok();
    // Escape is tried only when the close button could not be pressed. The panel is then looked at
    // again, so a press without effect is still reported as a failure.
    if (!bot.press("Button_CloseInventory") && !bot.escape())
        return Outcome::failed("the panel has no way to close");
    bot.game.step(2);
    return bot.sight.shows("Panel_Inventory") ? Outcome::failed("the panel stayed open")
                                              : Outcome::ok();
}

} // namespace app::autopilot
