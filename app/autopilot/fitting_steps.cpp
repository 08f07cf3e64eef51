#include <array>

#include "app/autopilot/journal.h"
#include "app/autopilot/steps.h"
#include "app/visible_text.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "game/store/equipment.h"
#include "game/store/order_box.h"
#include "game/world/props.h"

namespace app::autopilot {

namespace {

constexpr const char* kInterior = "Store interior";
constexpr const char* kDoor = "StoreDoor";
constexpr const char* kLocating = "Panel_LocatingInfo";
constexpr const char* kStoragePanel = "Panel_Inventory";
constexpr std::string_view kFits = "Fits here";
/// Where the bot stands to fit out the floor: this far before its middle, facing in.
constexpr float kStandBack = 1.5f;
/// Spots of the floor tried in turn, about its middle (metres across, along): the
/// first free one that fits takes the fitting.
constexpr std::array<std::array<float, 2>, 10> kSpots = {{{0, 0.5f},
                                                          {1.3f, 0.5f},
                                                          {-1.3f, 0.5f},
                                                          {0, 1.6f},
                                                          {1.3f, 1.6f},
                                                          {-1.3f, 1.6f},
                                                          {2.2f, -0.6f},
                                                          {-2.2f, -0.6f},
                                                          {2.2f, 1.0f},
                                                          {-2.2f, 1.0f}}};
/// Frames the bar may take to judge a spot after the view settles on it.
constexpr int kJudgeFrames = 20;
/// The tool button's rest between two presses.
constexpr double kToolRest = 0.5;

std::optional<engine::Vec3> floorMiddle(Bot& bot) {
    const engine::GameObject* interior = bot.game.find(kInterior);
    if (!interior) return std::nullopt;
    const engine::Vec3 c = interior->transform().position();
    return engine::Vec3{c.x, 0, c.z};
}

bool insideTheStore(const engine::GameObject& g, const engine::GameObject* interior) {
    return interior && g.transform().parent() == &interior->transform() && !g.isBeingDestroyed() &&
           g.activeInHierarchy();
}

int standing(Bot& bot, const std::string& item) {
    int n = 0;
    for (const std::string& f : fittingsInTheStore(bot))
        n += f == item;
    return n;
}

/// The tools that open storage: the hammer for fittings, the order for boxes of goods.
constexpr const char* kHammer = "Button_Build";
constexpr const char* kOrder = "Button_CallShipment";

/// Storage, opened with a tool of the tool panel.
Outcome openStorage(Bot& bot, const char* tool = kHammer) {
    if (bot.sight.shows(kStoragePanel)) return Outcome::ok();
    if (!bot.toggleToolPanel()) return Outcome::failed("the tool panel did not open");
    bot.game.step(1);
    if (!bot.press(tool)) return Outcome::failed(std::string("the tool panel has no ") + tool);
    if (!bot.sight.shows(kStoragePanel)) return Outcome::failed("storage did not open");
    return Outcome::ok();
}

/// Puts the hologram down: a click on the desktop, the bar's Place button on touch.
void placeHere(Bot& bot) {
    if (bot.touch) {
        bot.press("Button_Locate");
    } else {
        bot.game.tapKey(engine::KeyCode::Mouse0);
    }
    bot.game.step(2);
}

void cancelPlacing(Bot& bot) {
    if (!bot.touch || !bot.press("Button_CancelLocating")) bot.escape();
    bot.game.step(2);
}

} // namespace

bool storeDoorOpen(Bot& bot) {
    // Its leaf swung in, as a player sees it.
    const engine::GameObject* door = bot.game.find(kDoor);
    const auto* d = door ? door->getComponent<Vellmora::DoorScript>() : nullptr;
    return d && d->isOpened;
}

Outcome setStoreDoor(Bot& bot, bool open) {
    // The door takes one push a second.
    for (int i = 0; i < 3 && storeDoorOpen(bot) != open; ++i) {
        if (i > 0) bot.wait(1.0);
        if (!bot.use(kDoor)) return Outcome::failed("could not reach the store's door");
    }
    if (storeDoorOpen(bot) == open) return Outcome::ok();
    return Outcome::failed(open ? "the store's door stayed shut" : "the store's door stayed open");
}

Outcome openTheStoreDoor(Bot& bot) {
    return setStoreDoor(bot, true);
}

Outcome enterTheStore(Bot& bot) {
    const std::optional<engine::Vec3> middle = floorMiddle(bot);
    if (!middle) return Outcome::failed("the town has no store");
    const engine::Vec3 spot{middle->x, 0, middle->z - kStandBack};
    // Already inside: no door to open.
    const engine::Vec3 at = bot.game.playerPosition();
    if ((engine::Vec3{at.x, 0, at.z} - spot).length() < 0.5f) return Outcome::ok();
    // The door is left open behind the player: customers cannot open it.
    if (Outcome open = openTheStoreDoor(bot); !open.done()) return open;
    if (!bot.reach(spot, 0.4f)) return Outcome::failed("could not step into the store");
    return Outcome::ok();
}

std::vector<std::string> fittingsInTheStore(Bot& bot) {
    std::vector<std::string> out;
    const engine::GameObject* interior = bot.game.find(kInterior);
    for (Vellmora::PhysicalEquipmentDetails* d : bot.game.all<Vellmora::PhysicalEquipmentDetails>())
        if (d->equipmentType != Vellmora::EquipmentType::Sellable &&
            insideTheStore(d->gameObject(), interior))
            out.push_back(d->Name);
    return out;
}

Outcome placeFromStorage(Bot& bot, const std::string& item) {
    const std::optional<engine::Vec3> middle = floorMiddle(bot);
    if (!middle) return Outcome::failed("the town has no store");
    if (Outcome in = enterTheStore(bot); !in.done()) return in;
    if (Outcome open = openStorage(bot); !open.done()) return open;
    if (!showEntry(bot, item)) {
        closeTheInventory(bot);
        return bot.unlessUnbuilt({"InventoryManager::", "EquipmentScript::"},
                                 Outcome::failed("storage holds no " + item));
    }
    bot.press("Entry " + item);
    if (!bot.sight.shows(kLocating)) {
        closeTheInventory(bot);
        return bot.unlessUnbuilt({"InventoryManager::", "ObjectPlacing::"},
                                 Outcome::failed("taking " + item + " out showed no hologram"));
    }

    const int before = standing(bot, item);
    Action place{"place", item};
    place.fittings = 1;
    for (const auto& spot : kSpots) {
        const engine::Vec3 at{middle->x + spot[0], 0.1f, middle->z + spot[1]};
        if (!bot.game.face(at)) continue;
        if (!bot.game.runUntil([&] { return bot.sight.text("Text_Fit") == kFits; }, kJudgeFrames))
            continue;
        const JournalEntry entry = begin(bot.journal, place);
        placeHere(bot);
        if (!bot.sight.shows(kLocating) && standing(bot, item) == before + 1) {
            end(bot.journal, entry);
            bot.wait(kToolRest);
            return Outcome::ok();
        }
        cancel(bot.journal, entry);
        if (!bot.sight.shows(kLocating))
            return Outcome::failed("putting " + item + " down did not stand it in the store");
    }
    cancelPlacing(bot);
    bot.wait(kToolRest);
    return Outcome::failed("no spot of the floor fits " + item);
}

std::vector<CatalogueEntry> readTheStorage(Bot& bot) {
    if (!openStorage(bot).done()) return {};
    std::vector<CatalogueEntry> out = readTheCatalogue(bot);
    closeTheInventory(bot);
    bot.wait(kToolRest);
    return out;
}

Outcome takeOutOfStorage(Bot& bot, const std::string& box) {
    if (Outcome open = openStorage(bot, kOrder); !open.done()) return open;
    const std::size_t lying = boxesLyingAbout(bot).size();
    if (!showEntry(bot, box) || !bot.press("Entry " + box)) {
        closeTheInventory(bot);
        return Outcome::failed("storage holds no " + box);
    }
    bot.game.step(2);
    const bool delivered = boxesLyingAbout(bot).size() == lying + 1;
    closeTheInventory(bot);
    bot.wait(kToolRest);
    return delivered ? Outcome::ok()
                     : bot.unlessUnbuilt({"OrderBox::", "InventoryManager::"},
                                         Outcome::failed(box + " was not delivered"));
}

std::vector<std::string> boxesLyingAbout(Bot& bot) {
    std::vector<std::string> out;
    for (Vellmora::OrderBox* b : bot.game.all<Vellmora::OrderBox>()) {
        engine::GameObject& g = b->gameObject();
        if (!g.activeInHierarchy() || g.isBeingDestroyed() || b->isHolding) continue;
        // An emptied box shows 0 on its label: nothing in it to stock.
        if (const auto n = numberAfter(visibleText(g), ""); n && *n <= 0) continue;
        out.push_back(g.name());
    }
    return out;
}

Outcome pickUpBox(Bot& bot, const std::string& box) {
    // A box left in the store overnight lies behind its shut door.
    if (!storeDoorOpen(bot)) openTheStoreDoor(bot);
    if (!bot.reach(box)) return Outcome::failed("could not reach " + box);
    // A box lying low against a fitting may want a step closer to be aimed at.
    bool aimed = bot.game.interact(box);
    for (float closer : {0.7f, 0.5f})
        if (!aimed) {
            bot.closeAnyAd();
            aimed = bot.game.walkTo(box, closer, 240) && bot.game.interact(box);
        }
    if (!aimed) return Outcome::failed("could not aim at " + box);
    bot.game.step(2);
    // Carrying a box shows the stocking bar; until boxes can be carried the game's record
    // says so.
    const bool holding = bot.sight.shows("Panel_Stocking");
    bot.wait(0.55);
    return holding ? Outcome::ok()
                   : bot.unlessUnbuilt({"OrderBox::"}, Outcome::failed(box + " was not picked up"));
}

} // namespace app::autopilot
