// The customers' shopping rate raised by placed posters, and the cap on dirt.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../support/game_world.h"
#include "engine/core/scene.h"
#include "game/store/stock.h"

using namespace Vellmora;
using testing_support::GameWorld;
using testing_support::GameWorldOptions;

namespace {

// One row of the rate table. The expected rate is the base of 25 plus the sum of the attractions,
// rounded to a whole number with halves going to the even neighbour. Only the upper side is
// limited, at 100.
struct RateCase {
    const char* what;
    std::vector<float> posters; ///< attraction of each poster placed
    bool postersCount;
    int rate;
};

TEST(ShoppingRate, PostersRaiseTheRateEveryFiveSeconds) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows with halves fix the order of steps: the sum is rounded first and added afterwards.
    // Three posters give 1.5, which rounds to 2 and makes 27, while rounding 26.5 after the
    // addition would make 26. In the row with nan the whole sum is lost, so the 2 beside it adds
    // nothing either.
    const RateCase cases[] = {
        {"1 poster: 0.5 rounds to 0", {0.5f}, true, 25},
        {"2 posters", {0.5f, 0.5f}, true, 26},
        {"3 posters: 1.5 rounds to 2", {0.5f, 0.5f, 0.5f}, true, 27},
        {"5 posters: 2.5 rounds to 2", std::vector<float>(5, 0.5f), true, 27},
        {"6 posters", std::vector<float>(6, 0.5f), true, 28},
        {"more than the headroom stops at 100", {60, 30}, true, 100},
        {"a poster worth a fortune stops at 100 too", {1e30f}, true, 100},
        {"negative attraction has no lower bound", {-30}, true, -5},
        {"an attraction that is not a number adds nothing", {nan, 2}, true, 25},
        {"without the flag posters never count", std::vector<float>(6, 0.5f), false, 25},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorldOptions o;
        o.tune = [&](AdvancedGameManager& gm, engine::Scene&) {
            gm.postersAmountCanEffectNPCShoppingPercentageRate = c.postersCount;
        };
        GameWorld w(o);
        // The first frame captures the base. The posters are placed only after it, so the 25
        // cannot already contain them.
        w.frames(1);
        ASSERT_EQ(w.gm().BaseNPCShoppingPercentageRate, 25);
        // Placed things: posters among other fittings, and one poster already taken
        // down (destroyed) that the list still names.
        auto& list = w.inventory->CurrentEquipmentList;
        list.emplace_back(w.scene().createObject("Shelf"));
        for (float a : c.posters) {
            engine::GameObject& p = w.scene().createObject("Poster");
            p.addComponent<Poster>().CustomerAttractionPoint = a;
            list.emplace_back(p);
        }
        // Its 40 would show at once if dead entries were counted: the row with one poster would
        // end at 65 instead of 25.
        engine::GameObject& gone = w.scene().createObject("OldPoster");
        gone.addComponent<Poster>().CustomerAttractionPoint = 40;
        list.emplace_back(gone);
        engine::destroy(gone);
        // A frame passes after the destroy so that the entry is already dead when the check goes
        // through the list.
        w.frames(1);

        // This stops just short of the five-second check, and the next 0.3 s carries the clock
        // past it. The rate must still be the base here, whatever has been placed.
        w.seconds(4.8);
        EXPECT_EQ(w.gm().NPCShoppingPercentageRate, 25) << "first check after 5 s";
        w.seconds(0.3);
        EXPECT_EQ(w.gm().NPCShoppingPercentageRate, c.rate);
        // The shelf and the living posters stay. With six posters the list goes from 8 entries to
        // 7.
        if (c.postersCount) {
            EXPECT_EQ(list.size(), c.posters.size() + 1) << "the dead entry is dropped";
        }
    }
}

// Each check adds the posters to the captured base and not to the current rate, so the rate goes
// 40, 43, 40. Adding to the current rate would leave it at 43 once the poster is gone.
TEST(ShoppingRate, TheBaseIsTheSceneValueCapturedAtStart) {
    GameWorldOptions o;
    o.tune = [](AdvancedGameManager& gm, engine::Scene&) {
        gm.NPCShoppingPercentageRate = 40;
        gm.postersAmountCanEffectNPCShoppingPercentageRate = true;
    };
    GameWorld w(o);
    w.frames(1);
    EXPECT_EQ(w.gm().BaseNPCShoppingPercentageRate, 40);
    engine::GameObject& p = w.scene().createObject("Poster");
    p.addComponent<Poster>().CustomerAttractionPoint = 3;
    w.inventory->CurrentEquipmentList.emplace_back(p);
    w.seconds(5.1);
    EXPECT_EQ(w.gm().NPCShoppingPercentageRate, 43);
    engine::destroy(p);
    w.seconds(5);
    EXPECT_EQ(w.gm().NPCShoppingPercentageRate, 40) << "taking the poster down lowers it again";
}

TEST(Dirt, AtMostFiveAtATime) {
    engine::GameObject* dustTemplate = nullptr;
    GameWorldOptions o;
    o.tune = [&](AdvancedGameManager& gm, engine::Scene& s) {
        dustTemplate = &s.createTemplate("Dust");
        gm.DustTemplates.emplace_back(dustTemplate);
    };
    GameWorld w(o);
    w.frames(1);
    engine::GameObject& spot = w.scene().createObject("Spot");
    // The height is not zero, which shows that dirt is placed relative to the spot: 1 plus a lift
    // of 0.05 gives the 1.05 expected below.
    spot.transform().setPosition({3, 1, -2});
    for (int k = 0; k < 6; ++k)
        w.gm().CreateDust(spot.transform());
    ASSERT_EQ(w.gm().dusts.size(), 5u) << "the sixth is refused";
    const engine::Vec3 at = w.gm().dusts[0]->transform().position();
    EXPECT_FLOAT_EQ(at.y, 1.05f);
    EXPECT_FLOAT_EQ(at.x, 3.0f);

    engine::destroy(*w.gm().dusts[2]);
    w.frames(1);
    w.gm().CreateDust(spot.transform());
    EXPECT_EQ(w.gm().dusts.size(), 5u) << "a cleaned spot makes room for one";
    w.gm().CreateDust(spot.transform());
    EXPECT_EQ(w.gm().dusts.size(), 5u);
}

// The default world has no dust templates, so CreateDust has nothing to choose from and must
// return without adding an entry, not even an empty one.
TEST(Dirt, NoTemplatesMeansNoDirt) {
    GameWorld w;
    w.frames(1);
    engine::GameObject& spot = w.scene().createObject("Spot");
    w.gm().CreateDust(spot.transform());
    EXPECT_TRUE(w.gm().dusts.empty());
}

} // namespace
