// A game can be killed between any two saves. Buying, putting down, delivering and
// taking back each change money, storage and the layout together; every save must
// hold all of such a change or none of it, or a kill loses money, loses a fitting or
// doubles one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "../support/placement_world.h"
#include "game/core/saved_keys.h"
#include "game/player/hero_player_script.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/object_placing.h"

using namespace Vellmora;
using engine::Vec3;
using testing_support::PlacementWorld;
using testing_support::PlacementWorldOptions;

namespace {

constexpr int kMoney = 1000;
constexpr int kShelfPrice = 100, kBoxPrice = 40;

/// Placement records of `name` in a saved store.
int records(const engine::PreferenceStore& s, const std::string& name) {
    int n = 0;
    for (const std::string& key : s.keysWithPrefix(name))
        n += key.ends_with("_PosX") && key.size() > name.size() + 5 &&
             std::isdigit(static_cast<unsigned char>(key[name.size()]));
    return n;
}

/// What the player's starting money became in a saved store: money left plus the price
/// of everything bought, in storage or in the layout.
int worth(const engine::PreferenceStore& s) {
    const auto owned = [&](const char* name) { return s.getInt(name, 0) + records(s, name); };
    return s.getInt(Keys::Money, 0) + kShelfPrice * owned(PlacementWorld::kShelf) +
           kBoxPrice * owned(PlacementWorld::kBox);
}

TEST(StoreSavePoints, EverySaveOfBuyingPlacingDeliveringAndTakingBackKeepsTheMoneysWorth) {
    std::vector<std::string> broken;
    std::string step = "start";
    int saves = 0;
    PlacementWorldOptions o;
    o.money = kMoney;
    o.feet = {0, PlacementWorld::kFloorTop, -1.6f};
    o.lookAt = {0, PlacementWorld::kFloorTop, 0};
    o.onSave = [&](const engine::PreferenceStore& s) {
        ++saves;
        if (s.hasKey(Keys::Money) && worth(s) != kMoney)
            broken.push_back(step + ": a save holds " + std::to_string(worth(s)));
    };
    PlacementWorld w(o);

    step = "buying";
    w.inventory().LoadAllObjects();
    for (const char* item : {PlacementWorld::kShelf, PlacementWorld::kBox}) {
        ASSERT_NE(w.entry(item), nullptr) << item;
        w.entry(item)->Interact();
    }
    ASSERT_EQ(engine::Prefs::getInt(Keys::Money, 0), kMoney - kShelfPrice - kBoxPrice);

    step = "delivering";
    w.use(PlacementWorld::kBox);
    EXPECT_EQ(w.stored(PlacementWorld::kBox), 0);

    step = "putting down";
    w.use(PlacementWorld::kShelf);
    ASSERT_TRUE(w.f().until([&] { return w.placing() && w.placing()->CanLocate; }, 0.5));
    const Vec3 at = w.hologram()->transform().position();
    w.inventory().Click_Button_Locate();
    w.f().frames(1);
    ASSERT_EQ(w.standing(PlacementWorld::kShelf), 1);

    step = "taking back";
    w.look(at + Vec3{0, 0.7f, 0});
    w.f().frames(2);
    ASSERT_TRUE(w.player().hero->GrableObject);
    w.f().tap(engine::KeyCode::F);
    w.f().frames(1);
    EXPECT_EQ(w.standing(PlacementWorld::kShelf), 0);
    EXPECT_EQ(w.stored(PlacementWorld::kShelf), 1);

    EXPECT_GE(saves, 4) << "each change was saved";
    EXPECT_TRUE(broken.empty()) << broken.front();
}

} // namespace
