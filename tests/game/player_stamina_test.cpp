// The player's stamina and health: totals taken at the first run, regeneration on
// the game clock, resting and healing after sleep.
#include <gtest/gtest.h>

#include "../support/player_world.h"

using namespace Vellmora;
using testing_support::makeFloor;
using testing_support::makeWalkingBody;
using testing_support::PlayerWorld;
using testing_support::WalkingBody;

namespace {

// As the scene lambda writes to body while world is being constructed, body has to be declared
// first.
struct Stand {
    WalkingBody body;
    PlayerWorld world;
    /// `stamina` and `health` are the scene's values: the first run takes them as totals.
    Stand(float stamina, float health)
        : world([this, stamina, health](engine::Scene& s) {
              makeFloor(s);
              body = makeWalkingBody(s, {0, 0.05f, 0});
              body.hero->Stamina = stamina;
              body.hero->Health = health;
          }) {}
};

TEST(PlayerStaminaTest, TheFirstRunTakesTheTotalsAndStartsTheClock) {
    Stand st(800, 60);
    // A scale other than 1 is set beforehand, so the last check proves that the first run resets
    // the clock.
    engine::Time::setTimeScale(0.5f);
    ASSERT_FALSE(st.body.hero->hasStarted());
    st.world.frames(1);
    EXPECT_EQ(st.body.hero->TotalStamina, 800.0f);
    EXPECT_EQ(st.body.hero->TotalHealth, 60.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(PlayerStaminaTest, RegainsFourPointsASecondAfterTheFirstSecond) {
    struct Case {
        const char* name;
        float health;
        bool shiftHeld;
        float gained; ///< over two seconds
    };
    const Case cases[] = {
        {"resting", 100, false, 5}, // at 1, 1.25, 1.5, 1.75 and 2 s
        {"Shift held", 100, true, 0},
        {"no health", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stand st(1000, c.health);
        st.world.frames(1); // totals taken
        // Lowered only after the totals were taken, so there are 100 points of room and the cap
        // cannot hide a wrong gain.
        st.body.hero->Stamina = 900;
        st.body.move->setEnabled(false); // Shift would sprint otherwise
        if (c.shiftHeld) st.world.input->pressKey(engine::KeyCode::LeftShift);
        st.world.frames(1);
        EXPECT_EQ(st.body.hero->Stamina, 900.0f) << "nothing in the first second";
        st.world.seconds(0.9);
        EXPECT_EQ(st.body.hero->Stamina, 900.0f) << "nothing in the first second";
        // Just over two seconds have now passed, which includes the point due at 2 s but not the
        // one at 2.25 s. That makes five points, the first after one second and then one each
        // quarter.
        st.world.seconds(1.1);
        EXPECT_EQ(st.body.hero->Stamina, 900.0f + c.gained);
    }
}

TEST(PlayerStaminaTest, RegenerationStopsAtTheTotal) {
    Stand st(1000, 100);
    st.world.frames(1);
    // Half a point off the whole numbers: one step gives 999.5 and the next would give 1000.5, so
    // the value must be cut to the total and not merely stop rising once it is reached.
    st.body.hero->Stamina = 998.5f;
    st.world.seconds(3);
    EXPECT_EQ(st.body.hero->Stamina, 1000.0f);
}

TEST(PlayerStaminaTest, RestAndHealAddFiftyUpToTheTotals) {
    struct Case {
        float before, afterRest;
    };
    // 990 + 50 would be 1040 and is held at 1000, 900 has room for all fifty, and a full player
    // stays full.
    for (const Case& c : {Case{990, 1000}, Case{900, 950}, Case{1000, 1000}}) {
        Stand st(1000, 100);
        // The totals that limit Rest and Heal are taken in this first frame, so it has to run
        // before either is called.
        st.world.frames(1);
        st.body.hero->Stamina = c.before;
        st.body.hero->Rest();
        EXPECT_EQ(st.body.hero->Stamina, c.afterRest) << "from " << c.before;
    }
    // The same struct serves for health, so afterRest holds the health after Heal: 80 + 50 is held
    // at 100, and 30 becomes 80.
    for (const Case& c : {Case{80, 100}, Case{30, 80}}) {
        Stand st(1000, 100);
        st.world.frames(1);
        st.body.hero->Health = c.before;
        st.body.hero->Heal();
        EXPECT_EQ(st.body.hero->Health, c.afterRest) << "from " << c.before;
    }
}

} // namespace
