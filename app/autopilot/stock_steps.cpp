#include <algorithm>
#include <set>

#include "app/autopilot/journal.h"
#include "app/autopilot/steps.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/ui/rect_transform.h"
#include "game/store/equipment.h"
#include "game/store/stock.h"

namespace app::autopilot {

namespace {

constexpr const char* kStockingBar = "Panel_Stocking";
constexpr const char* kPricePanel = "Panel_Product_Price";
constexpr std::string_view kTag = "Price Tag";
constexpr std::string_view kTagPrompt = "Price";
constexpr std::string_view kExpensive = "Expensive!";
/// Where the player stands to stock a shelf: this far before its front (metres).
constexpr float kBeforeTheShelf = 1.0f;
/// Where the carried box is put down afterwards: this much farther from the shelf.
constexpr float kBoxBehind = 0.8f;
/// Stocking by the desktop's held button, or by the touch button's presses.
constexpr int kHoldFrames = 60;
constexpr int kStockPresses = 5;
/// The most presses of the price buttons while looking for the dearest fair price.
constexpr int kMostPriceSteps = 60;

/// A level of a shelf standing in the store, as the player sees it: its goods' kind
/// (empty while it has none) and whether a slot is free.
struct Level {
    engine::GameObject* shelf = nullptr;
    Vellmora::FloorScript* floor = nullptr;
    bool hasRoom = false;
};

std::vector<Level> levels(Bot& bot) {
    std::vector<Level> out;
    const engine::GameObject* interior = bot.game.find("Store interior");
    for (Vellmora::PhysicalEquipmentDetails* d :
         bot.game.all<Vellmora::PhysicalEquipmentDetails>()) {
        engine::GameObject& g = d->gameObject();
        if (!interior || g.transform().parent() != &interior->transform() || g.isBeingDestroyed())
            continue;
        for (Vellmora::FloorScript* f : g.getComponentsInChildren<Vellmora::FloorScript>(true)) {
            Level l{&g, f, false};
            for (Vellmora::PlacablePoint* slot :
                 f->gameObject().getComponentsInChildren<Vellmora::PlacablePoint>(true))
                l.hasRoom = l.hasRoom || !slot->objectToGrab;
            out.push_back(l);
        }
    }
    return out;
}

/// The goods in a box, as its label shows them.
std::optional<int> unitsIn(Bot& bot, const std::string& box) {
    return numberAfter(bot.sight.text(box), "");
}

/// The interaction input with nothing in particular aimed at: E, or a finger on the
/// Interact button.
void pressInteract(Bot& bot) {
    if (!bot.touch) {
        bot.game.tapKey(engine::KeyCode::E);
        return;
    }
    const engine::GameObject* button = bot.game.find("Button_Interact");
    if (!button) return;
    const auto* rect = button->getComponent<engine::ui::RectTransform>();
    if (!rect) return;
    const engine::Vec2 at = rect->screenRect().center();
    bot.game.input().finger(engine::InputEvent::Type::FingerDown, 3, at);
    bot.game.step(1);
    bot.game.input().finger(engine::InputEvent::Type::FingerUp, 3, at);
    bot.game.step(1);
}

/// Fills the level in view from the carried box.
void fillInView(Bot& bot) {
    if (bot.touch) {
        for (int i = 0; i < kStockPresses; ++i) {
            bot.press("Button_Stock");
            bot.game.step(3);
        }
    } else {
        bot.game.holdKey(engine::KeyCode::Mouse0, kHoldFrames);
    }
    bot.wait(0.3); // the last product glides into its slot
}

/// Brings the crosshair onto a small price tag until the prompt names it for a few
/// frames in a row (the view's smoothing can carry it past an edge). Every level's tag
/// has the same name, so it is aimed at by where it hangs.
bool aimAtTag(Bot& bot, const engine::GameObject& tag) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        bot.closeAnyAd();
        if (!bot.aimAt(tag.transform().position())) return false;
        int steady = 0;
        for (int f = 0; f < 12; ++f) {
            bot.game.step(1);
            steady = std::string_view(bot.sight.prompt()).starts_with(kTagPrompt) ? steady + 1 : 0;
        }
        if (steady >= 6) return true;
    }
    return false;
}

bool takes(const Level& l, const std::string& product) {
    return l.hasRoom && (product.empty() || l.floor->ProductNameOntheFloor.empty() ||
                         l.floor->ProductNameOntheFloor == product);
}

} // namespace

int freeSlotsFor(Bot& bot, const std::string& product) {
    int n = 0;
    for (const Level& l : levels(bot)) {
        if (!takes(l, product)) continue;
        for (Vellmora::PlacablePoint* slot :
             l.floor->gameObject().getComponentsInChildren<Vellmora::PlacablePoint>(true))
            n += !slot->objectToGrab;
    }
    return n;
}

int unitsOnTheShelves(Bot& bot) {
    int n = 0;
    for (const Level& l : levels(bot))
        for (Vellmora::PlacablePoint* slot :
             l.floor->gameObject().getComponentsInChildren<Vellmora::PlacablePoint>(true))
            n += slot->objectToGrab ? 1 : 0;
    return n;
}

bool roomOnTheShelves(Bot& bot, const std::string& product) {
    const std::vector<Level> all = levels(bot);
    return std::any_of(all.begin(), all.end(), [&](const Level& l) { return takes(l, product); });
}

Outcome stockShelves(Bot& bot, const std::string& box, const std::string& product) {
    if (!bot.sight.shows(kStockingBar)) return Outcome::failed("no box is being carried");
    const std::optional<int> before = unitsIn(bot, box);
    engine::GameObject* lastShelf = nullptr;
    int stocked = 0;
    for (const Level& l : levels(bot)) {
        if (!takes(l, product)) continue;
        if (const auto left = unitsIn(bot, box); left && *left <= 0) break;
        const engine::Transform& t = l.shelf->transform();
        const engine::Vec3 front = t.position() - t.forward() * kBeforeTheShelf;
        if (!bot.reach(engine::Vec3{front.x, 0, front.z}, 0.3f)) continue;
        // The level's goods just inside the shelf's front.
        if (!bot.game.face(l.floor->transform().transformPoint({0, 0.08f, -0.2f}))) continue;
        const std::optional<int> had = unitsIn(bot, box);
        Action a{"stock", box};
        const JournalEntry entry = begin(bot.journal, a);
        fillInView(bot);
        const std::optional<int> now = unitsIn(bot, box);
        if (had && now && *now < *had) {
            end(bot.journal, entry);
            stocked += *had - *now;
            lastShelf = l.shelf;
        } else {
            cancel(bot.journal, entry);
        }
    }
    // Down on the floor behind the player, out of the way of the shelf's price tags,
    // with what is left in it.
    if (lastShelf) {
        const engine::Transform& t = lastShelf->transform();
        bot.game.face(t.position() + engine::Vec3{0, 0.05f, 0} -
                      t.forward() * (kBeforeTheShelf + kBoxBehind));
    }
    pressInteract(bot);
    bot.wait(2.5); // it lands and its place is saved
    if (bot.sight.shows(kStockingBar)) return Outcome::failed("the box could not be put down");
    if (stocked == 0)
        return Outcome::failed("no shelf took any " + product +
                               (before ? " (" + std::to_string(*before) + " in the box)" : ""));
    return Outcome::ok();
}

Outcome setPrices(Bot& bot, const std::set<std::string>& only) {
    int priced = 0;
    for (const Level& l : levels(bot)) {
        if (l.floor->ProductNameOntheFloor.empty()) continue;
        if (!only.empty() && !only.contains(l.floor->ProductNameOntheFloor)) continue;
        // The level's tag shows once the level carries a kind.
        const engine::GameObject* tag = nullptr;
        for (engine::Transform* c : l.floor->transform().children())
            if (std::string_view(c->gameObject().name()).starts_with(kTag) &&
                c->gameObject().activeInHierarchy())
                tag = &c->gameObject();
        if (!tag) continue;
        const engine::Transform& t = l.shelf->transform();
        const engine::Vec3 before = t.position() - t.forward() * kBeforeTheShelf;
        if (!bot.reach(engine::Vec3{before.x, 0, before.z}, 0.3f)) continue;
        // An ad that breaks in between aiming and pressing takes the press: once more.
        for (int attempt = 0; attempt < 3 && !bot.sight.shows(kPricePanel); ++attempt) {
            if (!aimAtTag(bot, *tag)) continue;
            pressInteract(bot);
            bot.game.step(2);
        }
        if (!bot.sight.shows(kPricePanel)) continue;
        // The dearest price the panel still calls fair.
        for (int i = 0; i < kMostPriceSteps; ++i) {
            bot.press("Button_Price_Increase");
            if (bot.sight.text("Text_Product_Status") == kExpensive) {
                bot.press("Button_Price_Decrease");
                break;
            }
        }
        Action a{"price", l.floor->ProductNameOntheFloor};
        const JournalEntry entry = begin(bot.journal, a);
        bot.press("Button_Price_Save");
        bot.game.step(2);
        if (bot.sight.shows(kPricePanel)) {
            cancel(bot.journal, entry);
            return Outcome::failed("the price panel did not close on saving");
        }
        end(bot.journal, entry);
        ++priced;
        bot.wait(0.6);
    }
    return priced > 0 ? Outcome::ok() : Outcome::failed("no stocked shelf showed a price tag");
}

} // namespace app::autopilot
