// The product kinds: what each costs the store, what it sells for until the player
// sets a price, how many come in a box and from which experience level the seller
// offers the box.
//
// The economy. Customers take a product priced below three times its buying price,
// and the default selling price is about twice it ("Average! Good"), so each unit
// sold earns about its buying price. Staples (experience 0) cost 2 to 3 and earn 2
// to 3 a unit; dearer goods open up as experience grows (one point per 100 of
// balance gained) and earn 4 to 20 a unit.
//
// A first shelf pays back within one or two game days. The small shelf costs 100
// and holds 12 units. A game day lasts 675 s, of which the town is out shopping
// from 8:00 to 20:00, about 340 s. A townsperson reaches a new target point about
// every 35 s (30 to 50 m at 1.1 to 1.2 m/s, with a pause), so sixteen of them make
// about 16 x 340 / 35 = 155 decisions a day; at the default 26 % about 40 go
// shopping, each taking 1 + 1/2 + 1/4 ... = about 2 units: some 80 units asked for
// a day, far more than one shelf holds. Restocked twice, the shelf sells about
// 3 x 12 = 36 units a day; at 2 to 3 earned a unit (staples) that is 72 to 108 a
// day, so the 100 are back after one to one and a half days. With the cash
// register (150) the whole first fitting-out of 250 pays back in two to three days.

#include "content/store/store_parts.h"

namespace Vellmora::content {

namespace {

using engine::Color;

ProductKind kind(std::string name, int buying, int selling, int perBox, int experience,
                 ProductLook look) {
    ProductKind k;
    k.name = std::move(name);
    k.buyingPrice = buying;
    k.sellingPrice = selling;
    k.perBox = perBox;
    k.boxPrice = perBox * buying; // the seller charges the buying price for every unit
    k.experience = experience;
    k.look = look;
    return k;
}

constexpr Color rgb(int r, int g, int b) {
    return Color::rgb8(r, g, b);
}

std::vector<ProductKind> makeKinds() {
    using S = ProductShape;
    using E = Emblem;
    const Color white = rgb(246, 244, 238), cream = rgb(240, 228, 196);
    // clang-format off
    //                 name, buy, sell, per box, xp
    //      {shape, size (w, h, d), body, accent, label, ink, emblem, gloss, sides}
    return {
        // Staples, on sale from the start.
        kind("Water", 2, 4, 12, 0,
             {S::Bottle, {0.09f, 0.29f, 0.09f}, rgb(150, 206, 240), rgb(36, 104, 214), white, rgb(36, 120, 220), E::Wave, 0.75f, 10}),
        kind("Milk", 3, 6, 12, 0,
             {S::Carton, {0.1f, 0.24f, 0.1f}, white, rgb(40, 96, 200), rgb(58, 120, 214), white, E::Drop, 0.15f}),
        kind("Bread", 3, 6, 8, 0,
             {S::Loaf, {0.14f, 0.12f, 0.24f}, rgb(214, 150, 78), rgb(160, 96, 40), cream, rgb(176, 120, 56), E::Scores, 0.1f}),
        kind("Apples", 2, 4, 16, 0,
             {S::Fruit, {0.115f, 0.108f, 0.115f}, rgb(204, 34, 36), rgb(92, 60, 32), rgb(76, 160, 52), rgb(76, 160, 52), E::None, 0.45f}),
        kind("Cola", 3, 6, 12, 0,
             {S::Can, {0.092f, 0.165f, 0.092f}, rgb(210, 28, 34), rgb(200, 204, 210), white, rgb(210, 28, 34), E::Wave, 0.6f, 10}),
        // Level 2.
        kind("Oranges", 2, 5, 16, 2,
             {S::Fruit, {0.12f, 0.115f, 0.12f}, rgb(250, 140, 24), rgb(80, 120, 40), rgb(250, 140, 24), rgb(250, 140, 24), E::None, 0.3f}),
        kind("Chocolate", 4, 8, 16, 2,
             {S::Packet, {0.14f, 0.21f, 0.028f}, rgb(110, 40, 128), rgb(206, 208, 214), rgb(110, 40, 128), rgb(120, 72, 40), E::Heart, 0.35f}),
        kind("Eggs", 4, 8, 8, 2,
             {S::EggBox, {0.19f, 0.085f, 0.125f}, rgb(200, 190, 170), rgb(236, 222, 190), rgb(250, 208, 60), rgb(250, 246, 236), E::Eggs, 0.05f}),
        // Level 3.
        kind("Cereal", 5, 10, 8, 3,
             {S::Packet, {0.18f, 0.29f, 0.07f}, rgb(250, 200, 40), rgb(212, 56, 40), rgb(212, 56, 40), rgb(250, 236, 200), E::Bowl, 0.2f}),
        kind("Orange Juice", 4, 9, 12, 3,
             {S::Carton, {0.1f, 0.26f, 0.1f}, rgb(252, 158, 30), rgb(60, 150, 60), white, rgb(252, 140, 20), E::Sun, 0.15f}),
        kind("Jam", 6, 12, 12, 3,
             {S::Jar, {0.1f, 0.115f, 0.1f}, rgb(120, 20, 54), rgb(214, 40, 48), cream, rgb(200, 30, 60), E::Heart, 0.7f, 10}),
        // Level 4 and up: dearer goods.
        kind("Cheese", 8, 16, 8, 4,
             {S::Wedge, {0.18f, 0.085f, 0.15f}, rgb(252, 208, 80), rgb(236, 170, 50), rgb(252, 208, 80), rgb(220, 170, 52), E::Holes, 0.2f}),
        kind("Honey", 9, 18, 12, 5,
             {S::Jar, {0.1f, 0.125f, 0.1f}, rgb(240, 150, 20), rgb(214, 176, 72), rgb(252, 232, 160), rgb(196, 110, 16), E::Honeycomb, 0.75f, 6}),
        kind("Coffee", 10, 20, 12, 5,
             {S::Tin, {0.12f, 0.155f, 0.12f}, rgb(78, 46, 28), rgb(214, 176, 90), cream, rgb(96, 56, 30), E::Bean, 0.5f, 10}),
        kind("Olive Oil", 12, 24, 8, 6,
             {S::SquareBottle, {0.075f, 0.31f, 0.075f}, rgb(96, 132, 30), rgb(206, 170, 70), cream, rgb(80, 120, 40), E::Leaf, 0.7f, 4}),
        kind("Wine", 20, 40, 6, 8,
             {S::WineBottle, {0.085f, 0.34f, 0.085f}, rgb(72, 14, 28), rgb(150, 20, 40), cream, rgb(110, 30, 70), E::Grapes, 0.8f, 10}),
    };
    // clang-format on
}

} // namespace

const std::vector<ProductKind>& productKinds() {
    static const std::vector<ProductKind> kinds = makeKinds();
    return kinds;
}

std::string orderBoxName(const ProductKind& kind) {
    return kind.name + " Box";
}

} // namespace Vellmora::content
