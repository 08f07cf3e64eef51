// Working the register as a cashier: behind the counter, each product the customer put
// down clicked (it is scanned and glides into the bag), the total and what the
// customer paid read off the register's screen, the change given with banknotes from
// the open drawer or typed on the keypad, and confirmed.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/autopilot/journal.h"
#include "app/autopilot/steps.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/checkout/cash_register.h"
#include "game/people/civilian_controller.h"
#include "game/store/stock.h"

namespace app::autopilot {

namespace {

constexpr const char* kInterior = "Store interior";
/// The register's parts a player sees: its screen's values, the signs over it, the
/// change panel with its keypad and drawer.
constexpr const char* kTotal = "TOTAL value";
constexpr const char* kPaid = "PAID value";
constexpr const char* kChange = "CHANGE value";
constexpr const char* kChangePanel = "Keyboard";
constexpr const char* kKeypad = "Keyboard/Numbers";
constexpr const char* kDrawer = "Keyboard/BankNotes";
constexpr const char* kDone = "Sprite_ShoppingDone";
constexpr const char* kWrong = "Sprite_Wrong";
constexpr const char* kConfirm = "Key Confirm";
constexpr const char* kDelete = "Key Delete";
constexpr std::string_view kBanknote = "Banknote ";
/// The register takes one click in a quarter of a second.
constexpr double kClickRest = 0.3;
/// How far behind the cashier's point the bot stands (metres).
constexpr float kStandBack = 0.2f;
/// Tries at a click that did not take (the view still settling on a small key).
constexpr int kClickTries = 3;
/// Tries at giving the change, each after an error sign.
constexpr int kChangeTries = 3;

engine::GameObject* part(engine::GameObject& reg, std::string_view path) {
    engine::Transform* t = reg.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

bool showing(engine::GameObject& reg, std::string_view path) {
    const engine::GameObject* g = part(reg, path);
    return g && g->activeInHierarchy();
}

std::string textOf(engine::GameObject& reg, std::string_view path) {
    const engine::GameObject* g = part(reg, path);
    const auto* t = g ? g->getComponent<engine::TextMesh>() : nullptr;
    return t ? t->text() : std::string();
}

/// The first key or banknote of this name anywhere under the register's change panel.
engine::GameObject* control(engine::GameObject& reg, std::string_view name) {
    engine::GameObject* panel = part(reg, kChangePanel);
    if (!panel) return nullptr;
    engine::GameObject* found = nullptr;
    const std::function<void(engine::Transform&)> look = [&](engine::Transform& t) {
        for (engine::Transform* c : t.children()) {
            if (found) return;
            if (c->gameObject().name() == name && c->gameObject().activeInHierarchy())
                found = &c->gameObject();
            else
                look(*c);
        }
    };
    look(panel->transform());
    return found;
}

/// The products lying on the counter, not yet scanned: a scanned one glides into the
/// bag and no longer answers a click.
std::vector<Vellmora::SellableObject*> onTheCounter(engine::GameObject& reg) {
    std::vector<Vellmora::SellableObject*> out;
    for (engine::Transform* c : reg.transform().children()) {
        engine::GameObject& g = c->gameObject();
        auto* p = g.getComponent<Vellmora::SellableObject>();
        if (p && p->enabled() && g.activeInHierarchy() && !g.isBeingDestroyed() &&
            g.compareTag("Sellable"))
            out.push_back(p);
    }
    return out;
}

/// Looks at a point of the register and clicks it, a moment after the last click.
bool clickOn(Bot& bot, engine::Vec3 at) {
    bot.wait(kClickRest);
    if (!bot.game.face(at)) return false;
    bot.tapTheMiddle();
    return true;
}

/// Clicks a key or banknote until `took` says the register took it.
bool clickUntil(Bot& bot, engine::GameObject& reg, std::string_view name,
                const std::function<bool()>& took) {
    for (int i = 0; i < kClickTries; ++i) {
        engine::GameObject* c = control(reg, name);
        if (!c) return false;
        // Just above its face: the key's cap or the note's paper.
        clickOn(bot, c->transform().position() + engine::Vec3{0, 0.012f, 0});
        bot.game.step(1);
        if (took()) return true;
    }
    return false;
}

/// The banknotes the open drawer offers, by the amounts printed on them, largest first.
std::vector<int> banknotes(engine::GameObject& reg) {
    std::vector<int> out;
    engine::GameObject* drawer = part(reg, kDrawer);
    if (!drawer || !drawer->activeInHierarchy()) return out;
    for (engine::Transform* c : drawer->transform().children()) {
        const std::string& n = c->gameObject().name();
        if (!std::string_view(n).starts_with(kBanknote)) continue;
        if (const auto v = moneyIn(textOf(c->gameObject(), "Amount")); v && *v > 0)
            out.push_back(*v);
    }
    std::sort(out.rbegin(), out.rend());
    return out;
}

/// Deletes the entry until the change label shows nothing entered.
void clearTheEntry(Bot& bot, engine::GameObject& reg) {
    for (int i = 0; i < 8 && moneyIn(textOf(reg, kChange)).value_or(0) != 0; ++i)
        clickUntil(bot, reg, kDelete, [] { return true; });
}

/// The digits entered, as the change label shows them.
std::string digitsShown(engine::GameObject& reg) {
    const std::optional<int> v = moneyIn(textOf(reg, kChange));
    return v && *v > 0 ? std::to_string(*v) : std::string();
}

/// Types `change` on the keypad. On touch a thumb put down on the look pad to turn
/// towards the next key also presses what lies under it, as any touch does: whatever
/// the label shows beyond what was meant is deleted and typing goes on from there.
bool typeTheChange(Bot& bot, engine::GameObject& reg, const std::string& want) {
    for (int clicks = 0; clicks < 4 * static_cast<int>(want.size()) + 8; ++clicks) {
        const std::string shown = digitsShown(reg);
        if (shown == want) return true;
        if (!want.starts_with(shown)) {
            clickUntil(bot, reg, kDelete, [] { return true; });
            continue;
        }
        const char next = want[shown.size()];
        clickUntil(bot, reg, std::string("Key ") + next,
                   [&] { return digitsShown(reg).size() != shown.size(); });
    }
    return digitsShown(reg) == want;
}

/// Counts `change` out in banknotes, largest first, as a cashier does.
bool countOutTheChange(Bot& bot, engine::GameObject& reg, int change,
                       const std::vector<int>& notes) {
    int left = change;
    for (int note : notes)
        while (left >= note) {
            const int before = moneyIn(textOf(reg, kChange)).value_or(0);
            if (!clickUntil(bot, reg, std::string(kBanknote) + std::to_string(note), [&] {
                    return moneyIn(textOf(reg, kChange)).value_or(0) == before + note;
                }))
                return false;
            left -= note;
        }
    return moneyIn(textOf(reg, kChange)) == change;
}

/// Enters `change`: with the drawer's banknotes while it is open (on touch only when
/// the keypad is not offered, since a stray touch cannot be taken back from a sum of
/// notes), else on the keypad; whether the change label then shows it.
bool enterTheChange(Bot& bot, engine::GameObject& reg, int change) {
    const std::vector<int> notes = banknotes(reg);
    const bool keypad = showing(reg, kKeypad);
    if (!notes.empty() && (!bot.touch || !keypad))
        return countOutTheChange(bot, reg, change, notes);
    if (keypad) return typeTheChange(bot, reg, std::to_string(change));
    return false;
}

} // namespace

engine::GameObject* theRegister(Bot& bot) {
    const engine::GameObject* interior = bot.game.find(kInterior);
    if (!interior) return nullptr;
    for (Vellmora::CashRegister* r : bot.game.all<Vellmora::CashRegister>()) {
        engine::GameObject& g = r->gameObject();
        if (g.transform().parent() == &interior->transform() && !g.isBeingDestroyed()) return &g;
    }
    return nullptr;
}

bool customersInTheStore(Bot& bot) {
    for (const Vellmora::CivilianController* c : bot.game.all<Vellmora::CivilianController>())
        if (c->isInShop) return true;
    return false;
}

bool customerAtTheRegister(Bot& bot) {
    engine::GameObject* reg = theRegister(bot);
    return reg && (!onTheCounter(*reg).empty() || showing(*reg, kChangePanel));
}

Outcome standAtTheRegister(Bot& bot) {
    engine::GameObject* reg = theRegister(bot);
    if (!reg) return Outcome::failed("no register stands in the store");
    const engine::GameObject* place = part(*reg, "Cashier Point");
    if (!place) return Outcome::failed("the register has no place behind it");
    // A little behind the cashier's point, so that the view tilts down to the drawer
    // and the keypad without reaching its limit.
    engine::Vec3 back = place->transform().position() - reg->transform().position();
    back.y = 0;
    const engine::Vec3 at = place->transform().position() +
                            (back.length() > 1e-3f ? back * (kStandBack / back.length()) : back);
    const engine::Vec3 feet = bot.game.playerPosition();
    if ((engine::Vec3{feet.x, 0, feet.z} - engine::Vec3{at.x, 0, at.z}).length() < 0.3f)
        return Outcome::ok();
    // From inside the store the way is open; from outside it is through the door.
    const engine::Vec3 spot{at.x, 0, at.z};
    if (!bot.game.walkTo(spot, 0.25f)) {
        if (Outcome in = enterTheStore(bot); !in.done()) return in;
        if (!bot.reach(spot, 0.25f)) return Outcome::failed("could not get behind the register");
    }
    // Facing the counter, as a cashier stands.
    bot.game.face(reg->transform().position() + engine::Vec3{0, 0.97f, 0});
    return Outcome::ok();
}

Outcome serveTheCustomer(Bot& bot, Sale* sale) {
    engine::GameObject* reg = theRegister(bot);
    if (!reg) return Outcome::failed("no register stands in the store");
    if (Outcome at = standAtTheRegister(bot); !at.done()) return at;

    // Every product on the counter, scanned.
    int scanned = 0;
    for (int pass = 0; pass < kClickTries && !showing(*reg, kChangePanel); ++pass)
        for (Vellmora::SellableObject* p : onTheCounter(*reg)) {
            bot.closeAnyAd();
            const engine::Ref<Vellmora::SellableObject> product(p);
            clickOn(bot, p->transform().position() + engine::Vec3{0, 0.03f, 0});
            bot.game.step(1);
            if (!product || !product->enabled()) ++scanned;
        }
    // The customer pays once the last product is scanned.
    if (!bot.waitFor([&] { return showing(*reg, kChangePanel); }, 1.5))
        return Outcome::failed(scanned ? "the register asked for no payment after scanning"
                                       : "no product on the counter could be scanned");

    const std::optional<int> total = moneyIn(textOf(*reg, kTotal));
    const std::optional<int> paid = moneyIn(textOf(*reg, kPaid));
    if (!total || !paid || *paid <= *total)
        return Outcome::failed("the register's screen shows no change due (total " +
                               textOf(*reg, kTotal) + ", paid " + textOf(*reg, kPaid) + ")");
    const int change = *paid - *total;
    int products = 0;
    for (engine::Transform* c : reg->transform().children())
        products += c->gameObject().getComponent<Vellmora::SellableObject>() != nullptr &&
                    !c->gameObject().isBeingDestroyed();

    Action a{"sale", "register"};
    a.money = *total;
    a.unitsSold = products;
    for (int attempt = 0; attempt < kChangeTries; ++attempt) {
        bot.closeAnyAd();
        // After an error sign the panel comes back with the entry as it was typed.
        bot.waitFor([&] { return showing(*reg, kChangePanel); }, 2);
        clearTheEntry(bot, *reg);
        if (!enterTheChange(bot, *reg, change)) continue;
        const JournalEntry entry = begin(bot.journal, a);
        if (!clickUntil(bot, *reg, kConfirm,
                        [&] { return showing(*reg, kDone) || showing(*reg, kWrong); })) {
            cancel(bot.journal, entry);
            return Outcome::failed("the register shows no confirm key");
        }
        if (showing(*reg, kDone)) {
            end(bot.journal, entry);
            if (sale) *sale = {*total, *paid, change, products};
            // The register frees itself a second later.
            bot.waitFor([&] { return !showing(*reg, kDone); }, 1.5);
            return Outcome::ok();
        }
        cancel(bot.journal, entry);
    }
    return Outcome::failed("the register refused the change of " + std::to_string(change));
}

} // namespace app::autopilot
