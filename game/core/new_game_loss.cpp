/*
 * Builds the warning by reading the preference store without changing it. Each stored key is first
 * counted as a setting or as game progress: with neither, the text is empty and the main menu
 * starts the game at once, and with settings alone one fixed sentence is enough. Otherwise the
 * facts found are gathered in a list and joined into one sentence, followed by a note on the
 * settings when some are stored.
 */
#include "game/core/new_game_loss.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/saved_keys.h"
#include "game/core/shop_name_text.h"

namespace Vellmora {

namespace {

// A key missing from this list counts as game progress, so a setting left out would by itself
// bring up the saved-game wording.
constexpr std::array<std::string_view, 3> kSettingsKeys = {Keys::MouseSensivity, Keys::Music,
                                                           Keys::QualitySetting};

bool isSetting(std::string_view key) {
    for (std::string_view s : kSettingsKeys)
        if (key == s) return true;
    return false;
}

/// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With three items, i = 1 puts ", " in front and i = 2, the last, " and ".
        if (i > 0) s += i + 1 == items.size() ? " and " : ", ";
        s += items[i];
    }
    return s;
}

/// The names of the rented shops, as their signs show them.
std::vector<std::string> rentedShops(const engine::PreferenceStore& store) {
    std::vector<std::string> names;
    const std::string_view prefix = "IsRented";
    for (const std::string& key : store.keysWithPrefix(prefix)) {
        // A stored 0 means not rented. For other values the key's remainder is the shop's id:
        // "IsRented7" gives "7", which leads to its stored name.
        if (store.getInt(key, 0) == 0) continue;
        const std::string id = key.substr(prefix.size());
        names.push_back("\"" + CleanShopName(store.getString(Keys::join("ShopName", id), "SHOP")) +
                        "\"");
    }
    return names;
}

} // namespace

std::string NewGameLossText() {
    const engine::PreferenceStore& store = engine::Engine::current().prefs();
    bool game = false, settings = false;
    for (const std::string& key : store.keysWithPrefix(""))
        (isSetting(key) ? settings : game) = true;
    if (!game && !settings) return {};
    if (!game)
        return "Starting a new game puts your settings (look sensitivity, sound and graphics "
               "quality) back to their defaults.";

    std::vector<std::string> facts;
    if (store.hasKey(Keys::Money))
        facts.push_back("$" + std::to_string(store.getInt(Keys::Money, 0)));
    if (store.hasKey(Keys::Experience))
        facts.push_back("experience " + std::to_string(store.getInt(Keys::Experience, 0)));
    if (store.hasKey(Keys::Day))
        facts.push_back("day " + std::to_string(store.getInt(Keys::Day, 0)));
    const std::vector<std::string> shops = rentedShops(store);
    if (!shops.empty())
        facts.push_back((shops.size() == 1 ? "your shop " : "your shops ") + listed(shops) +
                        " with every fitting, product, price and hired helper");
    std::string text = "Starting a new game deletes your saved game for good";
    // Progress may exist with none of the listed facts, and the sentence then simply ends; $250
    // and day 3 give ": $250 and day 3."
    text += facts.empty() ? "." : ": " + listed(facts) + ".";
    if (settings) text += " Your settings go back to their defaults too.";
    return text;
}

} // namespace Vellmora
