#include <gtest/gtest.h>

#include "../support/hud_probe.h"
#include "../support/world_fixture.h"
#include "content/world/prop_parts.h"
#include "game/environment/day_night_manager.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

constexpr float kHour = 3600;

/// The player, the bed and a clock held still at `hour` on `day`.
struct BedScene {
    PlayerParts p;
    ItemScript* bed = nullptr;
    DayNightManager* clock = nullptr;
    testing_support::HudProbe hud;
    std::unique_ptr<WorldFixture> f;

    BedScene(float hour, int day) {
        f = std::make_unique<WorldFixture>([&](engine::Scene& s) {
            p = testing_support::addPlayer(s, {0, 0, -2});
            hud.build(s);
            engine::GameObject& spot = s.createObject("BedSpot");
            bed = content::props::buildBed(s, spot).getComponent<ItemScript>();
            clock = &s.createObject("Clock").addComponent<DayNightManager>();
        });
        f->eng->prefs().setInt("Day", day);
        f->frames(1);
        clock->speed = 0;
        clock->time = hour * kHour;
        f->seconds(1.0);
    }
    bool asleep() const { return !p.controller->enabled(); }
};

} // namespace

// Both bounds of the day are exclusive: at exactly sunrise or sunset the bed is allowed.
TEST(InteractionBed, SleepsOnlyOutsideTheDay) {
    struct Case {
        float hour;
        bool sleeps;
    };
    for (const Case c : {Case{8, true}, Case{20, true}, Case{12, false}, Case{8.01f, false},
                         Case{19.99f, false}, Case{7.99f, true}, Case{23, true}}) {
        SCOPED_TRACE(c.hour);
        BedScene b(c.hour, 2);
        b.bed->Interact();
        EXPECT_EQ(b.bed->IsSleeping(), c.sleeps);
        EXPECT_EQ(b.asleep(), c.sleeps);
        if (!c.sleeps && b.hud.live()) {
            EXPECT_EQ(b.hud.bannerText(), "You can't go to bed before sunset!");
        }
        b.f->seconds(5);
        EXPECT_FALSE(b.asleep());
        EXPECT_EQ(b.clock->day, c.sleeps && c.hour >= 8 ? 3 : 2);
    }
}

// The sequence: frozen at once, the clock jumps to sunrise after 2 s, the player moves
// again 4.5 s after lying down. Pressing again while asleep does not sleep twice.
TEST(InteractionBed, SleepingRunsThroughTheNightOnce) {
    BedScene b(22, 3);
    b.bed->Interact();
    ASSERT_TRUE(b.asleep());
    b.f->seconds(1.0);
    b.bed->Interact(); // the keys are still read while asleep
    b.f->seconds(1.1);
    EXPECT_FLOAT_EQ(b.clock->time, 8 * kHour);
    EXPECT_EQ(b.clock->day, 4);
    EXPECT_TRUE(b.asleep());
    b.f->seconds(2.5);
    EXPECT_FALSE(b.asleep());
    b.f->seconds(3);
    EXPECT_EQ(b.clock->day, 4) << "one night, one day";
    EXPECT_EQ(b.f->eng->prefs().getInt("Day", 0), 4);
}
