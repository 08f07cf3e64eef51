// The hired cleaner: the nearest dirt first, four seconds of sweeping and two of rest,
// dirt it cannot reach, the interaction's shared cooldown, and what it says it does.
#include <gtest/gtest.h>

#include "../support/staff_fixture.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using engine::Vec3;

namespace {

class CleanerTest : public testing_support::StaffFixture {
protected:
    void SetUp() override { load(); }
    bool gone(const engine::Ref<engine::GameObject>& g) { return !g || g->isBeingDestroyed(); }
    StaffActivity activity() { return cleaner().Activity(); }
    /// Runs until the cleaner does `a`; the time it took, or a negative number.
    double untilActivity(StaffActivity a, double limit) {
        const double start = f.time();
        return until([&] { return activity() == a; }, limit) ? f.time() - start : -1;
    }
};

// Two dirt spots: the nearer is swept first, in four seconds, then two of rest, then
// the other; then nothing is left and the cleaner says so, above its head and in the
// tool panel.
TEST_F(CleanerTest, SweepsTheNearestDirtFirstThenRestsAndTakesTheNext) {
    const Vec3 home = cleanerAt();
    engine::Ref<engine::GameObject> near = dropDirt(home + Vec3{0, 0, 3});
    engine::Ref<engine::GameObject> far = dropDirt(home + Vec3{0, 0, -6});
    ASSERT_TRUE(near && far);
    w.tools->Click_Button_Hire_Cleaner();
    w.tools->Toogle_Panel_MechanicSelection(); // the panel's line runs while it shows

    ASSERT_GE(untilActivity(StaffActivity::WalkingToDirt, 2), 0);
    EXPECT_EQ(statusAbove(w.staff.cleaner), "Bram: walking to the dirt");
    ASSERT_GE(untilActivity(StaffActivity::Sweeping, 10), 0);
    const double sweepStart = f.time();
    EXPECT_LT(engine::Vec2(cleanerAt().x - near->transform().position().x,
                           cleanerAt().z - near->transform().position().z)
                  .length(),
              1.0f)
        << "at the nearer dirt";
    f.frames(1);
    EXPECT_EQ(panelLine("Text_Cleaner_Status"), "Bram: sweeping");

    ASSERT_TRUE(until([&] { return gone(near); }, 6));
    EXPECT_NEAR(f.time() - sweepStart, 4.0, 0.05) << "four seconds of sweeping";
    EXPECT_FALSE(gone(far)) << "the farther dirt waits";
    EXPECT_EQ(activity(), StaffActivity::Resting);

    ASSERT_GE(untilActivity(StaffActivity::WalkingToDirt, 4), 0);
    EXPECT_GE(f.time() - sweepStart, 6.0 - 0.05) << "two seconds of rest first";
    EXPECT_LE(f.time() - sweepStart, 6.5 + 0.05) << "and the next look within half a second";

    ASSERT_TRUE(until([&] { return gone(far); }, 15));
    ASSERT_GE(untilActivity(StaffActivity::NoDirt, 4), 0);
    f.frames(1);
    EXPECT_EQ(statusAbove(w.staff.cleaner), "Bram: no dirt to sweep");
    EXPECT_EQ(panelLine("Text_Cleaner_Status"), "Bram: no dirt to sweep");
    const Vec3 standing = cleanerAt();
    f.seconds(3);
    EXPECT_LT((cleanerAt() - standing).length(), 0.05f) << "with nothing to sweep it stands";
}

// The nearest dirt lies in a closed-off corner: the cleaner stays idle, although other
// dirt could be reached, and says why. Once that dirt is gone it takes the other.
TEST_F(CleanerTest, DirtItCannotReachKeepsItIdleWhileItIsTheNearest) {
    extra = [](engine::Scene& s) {
        // A walled pen two metres from the cleaner, with no way in.
        const Vec3 pen{15.5f, 0, 13.5f};
        testing_support::addBlock(s, "PenWest", pen + Vec3{-1.2f, 1, 0}, {0.3f, 2, 2.7f}, true);
        testing_support::addBlock(s, "PenEast", pen + Vec3{1.2f, 1, 0}, {0.3f, 2, 2.7f}, true);
        testing_support::addBlock(s, "PenNorth", pen + Vec3{0, 1, 1.2f}, {2.7f, 2, 0.3f}, true);
        testing_support::addBlock(s, "PenSouth", pen + Vec3{0, 1, -1.2f}, {2.7f, 2, 0.3f}, true);
    };
    load();
    engine::Ref<engine::GameObject> penned = dropDirt({15.5f, 0, 13.5f});
    engine::Ref<engine::GameObject> open = dropDirt(cleanerAt() + Vec3{-5, 0, 0});
    ASSERT_TRUE(penned && open);
    ASSERT_FALSE(cleaner().IsPathValid(penned->transform().position()));
    ASSERT_TRUE(cleaner().IsPathValid(open->transform().position()));
    const Vec3 home = cleanerAt();
    w.tools->Click_Button_Hire_Cleaner();

    f.seconds(8);
    EXPECT_EQ(activity(), StaffActivity::CannotReachDirt);
    EXPECT_EQ(statusAbove(w.staff.cleaner), "Bram: cannot reach the dirt");
    EXPECT_FALSE(gone(penned));
    EXPECT_FALSE(gone(open)) << "the second nearest is not tried";
    EXPECT_LT((cleanerAt() - home).length(), 0.05f);

    engine::destroy(*penned); // swept by the player over the wall
    ASSERT_GE(untilActivity(StaffActivity::WalkingToDirt, 1), 0);
    ASSERT_TRUE(until([&] { return gone(open); }, 15));
}

// The cleaner's sweep goes through the same half-second cooldown as the player's
// interactions: when the player used something just before the four seconds ran out,
// the dirt stays; the cleaner rests two seconds and sweeps it again.
TEST_F(CleanerTest, SharesTheInteractionCooldownWithThePlayer) {
    engine::Ref<engine::GameObject> dirt = dropDirt(cleanerAt() + Vec3{0, 0, 2});
    auto& crate = f.scene().createObject("Crate").addComponent<ItemScript>();
    crate.itemType = ItemType::None;
    w.tools->Click_Button_Hire_Cleaner();
    ASSERT_GE(untilActivity(StaffActivity::Sweeping, 10), 0);
    const double sweepStart = f.time();

    f.seconds(3.8);
    crate.Interact(); // the player, 0.2 s before the sweep ends
    f.seconds(0.3);
    EXPECT_FALSE(gone(dirt)) << "refused by the shared cooldown";
    EXPECT_EQ(activity(), StaffActivity::Resting);

    ASSERT_GE(untilActivity(StaffActivity::Sweeping, 3), 0);
    EXPECT_GE(f.time() - sweepStart, 6.0 - 0.05);
    ASSERT_TRUE(until([&] { return gone(dirt); }, 4.5));
    EXPECT_NEAR(f.time() - sweepStart, 6.0 + 4.0, 0.6) << "the second sweep takes it";
}

// Dismissed in the middle of a sweep and hired again, the cleaner works again (the
// routine ended with the dismissal; its flag must not hold the cleaner for good).
TEST_F(CleanerTest, DismissedMidSweepAndHiredAgainItWorksOn) {
    engine::Ref<engine::GameObject> dirt = dropDirt(cleanerAt() + Vec3{0, 0, 2});
    w.tools->Click_Button_Hire_Cleaner();
    ASSERT_GE(untilActivity(StaffActivity::Sweeping, 10), 0);
    f.seconds(1);
    w.tools->Click_Button_Dismiss_Cleaner();
    f.seconds(5);
    EXPECT_FALSE(gone(dirt)) << "nobody swept it";

    w.tools->Click_Button_Hire_Cleaner();
    ASSERT_TRUE(until([&] { return gone(dirt); }, 8));
}

} // namespace
