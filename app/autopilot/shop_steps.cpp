#include <cctype>

#include "app/autopilot/journal.h"
#include "app/autopilot/steps.h"
#include "engine/core/game_object.h"
#include "game/world/shop_script.h"

namespace app::autopilot {

namespace {

constexpr std::string_view kForRent = "FOR RENT: ";
/// The notice banner's words for the sign's two sides.
constexpr std::string_view kOpened = "Store is Open!";
constexpr std::string_view kClosed = "Store is Closed!";
/// How far before the sign the player stands to flip it (metres).
constexpr float kBeforeTheSign = 0.9f;

/// The whole number at the end of a text ("FOR RENT: $350" gives 350).
std::optional<int> trailingNumber(std::string_view s) {
    std::size_t begin = s.size();
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1])))
        --begin;
    if (begin == s.size() || s.size() - begin > 9) return std::nullopt;
    int v = 0;
    for (char c : s.substr(begin))
        v = v * 10 + (c - '0');
    return v;
}

std::string hangingSign(Bot& bot) {
    const auto* sign = bot.game.get<Vellmora::HangingSignScript>();
    return sign ? sign->gameObject().name() : std::string();
}

/// A spot on the pavement in front of the sign, where a player stands to reach it: the
/// way from the store's middle out past the sign.
std::optional<engine::Vec3> beforeTheSign(Bot& bot, const std::string& sign) {
    const engine::GameObject* s = bot.game.find(sign);
    const engine::GameObject* interior = bot.game.find("Store interior");
    if (!s || !interior) return std::nullopt;
    const engine::Vec3 at = s->transform().position();
    engine::Vec3 out = at - interior->transform().position();
    out.y = 0;
    if (out.length() < 1e-3f) return std::nullopt;
    return at + out * (kBeforeTheSign / out.length());
}

} // namespace

std::optional<ShopView> lookAtTheShop(Bot& bot) {
    const auto* shop = bot.game.get<Vellmora::ShopScript>();
    if (!shop) return std::nullopt;
    ShopView v;
    v.object = shop->gameObject().name();
    v.sign = bot.sight.text("Text_ShopSign");
    if (std::string_view(v.sign).starts_with(kForRent)) v.rent = trailingNumber(v.sign);
    return v;
}

Outcome rentTheShop(Bot& bot, const std::string& name) {
    const std::optional<ShopView> shop = lookAtTheShop(bot);
    if (!shop) return Outcome::failed("the town has no shop to rent");
    if (!shop->rent) return Outcome::ok(); // rented already
    const std::optional<int> money = bot.sight.money();
    if (money && *money < *shop->rent)
        return Outcome::refused("the rent is " + std::to_string(*shop->rent) + ", the money " +
                                std::to_string(*money));

    Action rent{"rent", shop->object};
    rent.money = -*shop->rent;
    rent.experience = 1;
    if (!bot.reach(shop->object) || !bot.game.interact(shop->object))
        return Outcome::failed("could not reach the shop's rent board");
    bot.game.step(2);
    if (!bot.sight.shows("Panel_ShopName")) {
        const std::string notice = bot.sight.banner();
        bot.wait(0.6);
        return notice.empty() ? Outcome::failed("the rent board did not answer")
                              : Outcome::refused(notice);
    }
    if (!bot.game.typeInto("InputField_ShopName", name))
        return Outcome::failed("the naming panel has no name field");
    bot.press("Button_Color_Green");
    const JournalEntry entry = begin(bot.journal, rent);
    if (!bot.press("Button_ShopName_Confirm"))
        return Outcome::failed("the naming panel has no confirm button");
    bot.game.step(2);
    const std::optional<ShopView> after = lookAtTheShop(bot);
    if (bot.sight.shows("Panel_ShopName") || !after || after->rent)
        return Outcome::failed("confirming the name did not rent the shop");
    end(bot.journal, entry);
    bot.wait(0.6);
    return Outcome::ok();
}

Outcome setStoreOpen(Bot& bot, bool open) {
    const std::string sign = hangingSign(bot);
    if (sign.empty()) return Outcome::failed("the store has no open/closed sign");
    const std::string_view want = open ? kOpened : kClosed;
    // From the pavement in front: coming from the alley or the store, the way straight
    // to the sign ends right under it, where the view cannot tilt up to it.
    // With the door open the sign hangs on its leaf inside the doorway, where a push from
    // the pavement may meet the leaf instead: it is reached from the store.
    const std::optional<engine::Vec3> spot = beforeTheSign(bot, sign);
    bool fromThePavement = spot.has_value() && !storeDoorOpen(bot);
    // The sign says which way it turned; a second flip turns it back. A press that the
    // sign did not answer (out of reach) is tried again from right below it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool aimed = fromThePavement && bot.reach(*spot, 0.3f) && bot.game.interact(sign);
        if (!aimed) {
            if (!bot.reach(sign))
                return Outcome::failed("could not walk up to the open/closed sign");
            aimed = bot.game.interact(sign);
        }
        if (!aimed) return Outcome::failed("could not aim at the open/closed sign");
        bot.game.step(1);
        const std::string notice = bot.sight.banner();
        bot.wait(0.6);
        if (notice == want) return Outcome::ok();
        if (notice.empty()) {
            fromThePavement = false;
        } else if (notice != kOpened && notice != kClosed) {
            return Outcome::failed("the sign did not turn (banner: '" + notice + "')");
        }
    }
    return Outcome::failed("the sign would not show " + std::string(want));
}

} // namespace app::autopilot
