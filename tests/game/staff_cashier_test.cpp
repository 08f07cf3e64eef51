// The hired cashier: it walks to the nearest register and stays there, serves each
// customer's products in 0.6 s a scan and a second more, leaves the other register to
// the player, and says why it stands idle.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../support/staff_fixture.h"
#include "engine/core/engine.h"

using namespace Vellmora;
using engine::Vec3;
using testing_support::FixtureCustomer;

namespace {

/// Where the nearer register stands (three metres from where the cashier waits) and
/// where the farther one does.
constexpr Vec3 kNear{8, 0, 13.5f};
constexpr Vec3 kFar{18, 0, 7};
/// Three frames of slack for three waits.
constexpr double kFrames3 = 3.0 / 60 + 0.005;

struct Shopper {
    FixtureCustomer* customer = nullptr;
    std::vector<engine::Ref<engine::GameObject>> basket;
};

class CashierTest : public testing_support::StaffFixture {
protected:
    /// Builds the world with registers at `at`, placed as the player places them.
    void open(std::vector<Vec3> at) {
        extra = [this, at](engine::Scene& s) {
            registers.clear();
            for (Vec3 p : at) {
                CashRegister& reg = testing_support::placeRegister(s, p);
                inventory->CurrentEquipmentList.emplace_back(reg.gameObject());
                registers.push_back(&reg);
            }
        };
        fresh();
    }
    /// A customer carrying products at these prices.
    Shopper shopper(std::vector<int> prices) {
        f.eng->makeCurrent();
        Shopper s;
        engine::GameObject& g = f.scene().createObject("Shopper");
        s.customer = &g.addComponent<FixtureCustomer>();
        for (int price : prices)
            s.basket.emplace_back(
                testing_support::takenProduct(f.scene(), g, "Tea", price, next_++));
        return s;
    }
    void putDown(CashRegister& reg, Shopper& s) {
        reg.PutProductsYouGrabbed(*s.customer, s.basket);
    }
    StaffActivity activity() { return cashier().Activity(); }
    bool untilActivity(StaffActivity a, double limit) {
        return until([&] { return activity() == a; }, limit);
    }
    float flatDistance(Vec3 a, Vec3 b) { return testing_support::flatDistance(a, b); }
    Vec3 standPoint(const CashRegister& reg) {
        return reg.pointPlayerStand->transform().position();
    }

    std::vector<CashRegister*> registers;
    int next_ = 0;
};

// A customer with three products is served in 3 x 0.6 s after the cashier notices it
// (within half a second) and the cashier is done a second later; the money earned is
// the scanned total. The next customer, who puts its products down the moment the
// register is free again, is served too: the cashier stays at its register.
TEST_F(CashierTest, ServesAThreeProductSaleInItsTimeAndStaysForTheNext) {
    open({kNear});
    CashRegister& reg = *registers[0];
    w.tools->Click_Button_Hire_Cashier();
    ASSERT_TRUE(untilActivity(StaffActivity::NoCustomer, 10));
    EXPECT_LT(flatDistance(cashierAt(), standPoint(reg)), 0.7f) << "at the cashier point";
    const int before = money();

    Shopper first = shopper({6, 8, 10});
    putDown(reg, first);
    const double put = f.time();
    ASSERT_TRUE(untilActivity(StaffActivity::Serving, 1));
    const double start = f.time();
    EXPECT_LE(start - put, 0.5 + 0.02) << "noticed within half a second";
    f.frames(1);
    EXPECT_EQ(statusAbove(w.staff.cashier), "Noor: serving a customer");

    ASSERT_TRUE(until([&] { return money() != before; }, 3));
    // Each wait ends in the first frame at or past its end.
    EXPECT_NEAR(f.time() - start, 3 * 0.6, kFrames3) << "three scans of 0.6 s";
    EXPECT_EQ(money(), before + 24) << "the scanned total";
    EXPECT_EQ(first.customer->sentAway, 1);
    EXPECT_TRUE(first.customer->askedFor == std::vector<int>{24}) << "asked to pay once";
    EXPECT_EQ(testing_support::label(reg.Text_Total), "$0");
    EXPECT_EQ(testing_support::label(reg.Text_Change), "$0");

    ASSERT_TRUE(until([&] { return !cashier().isworking; }, 2));
    EXPECT_NEAR(f.time() - start, 3 * 0.6 + 1, 4.0 / 60 + 0.005) << "done a second after the sale";

    // The register frees itself a second after the sale; the next customer is there.
    ASSERT_TRUE(until([&] { return !reg.isBusy; }, 2));
    Shopper second = shopper({5});
    putDown(reg, second);
    ASSERT_TRUE(reg.isBusy);
    ASSERT_TRUE(until([&] { return money() == before + 24 + 5; }, 3))
        << "the cashier takes the register it stands at, busy or not";
    EXPECT_EQ(second.customer->sentAway, 1);
}

// With two registers the cashier goes to the nearer and stays there: a customer at the
// farther one is left to the player.
TEST_F(CashierTest, ServesTheNearestRegisterAndLeavesTheOtherToThePlayer) {
    open({kFar, kNear});
    CashRegister& far = *registers[0];
    CashRegister& near = *registers[1];
    w.tools->Click_Button_Hire_Cashier();
    ASSERT_TRUE(untilActivity(StaffActivity::NoCustomer, 10));
    EXPECT_LT(flatDistance(cashierAt(), standPoint(near)), 0.7f);
    const int before = money();

    Shopper atFar = shopper({7, 9});
    putDown(far, atFar);
    f.seconds(5);
    EXPECT_EQ(money(), before) << "nobody served the farther register";
    EXPECT_EQ(atFar.customer->sentAway, 0);
    EXPECT_LT(flatDistance(cashierAt(), standPoint(near)), 0.7f) << "the cashier stayed";
    EXPECT_EQ(activity(), StaffActivity::NoCustomer);

    Shopper atNear = shopper({4});
    putDown(near, atNear);
    ASSERT_TRUE(until([&] { return money() == before + 4; }, 2));
    EXPECT_TRUE(far.isBusy) << "still waiting for the player";
}

// Each reason for standing idle, as it holds, above the cashier's head and in the tool
// panel.
TEST_F(CashierTest, SaysWhyItStandsIdle) {
    struct Case {
        const char* name;
        std::vector<Vec3> registers;
        bool penned;        ///< walls all round the register
        bool busyFirst;     ///< a customer's products lie on the counter before hiring
        const char* reason; ///< as the player reads it
    };
    const Case cases[] = {
        {"nothing placed", {}, false, false, "Noor: no register placed"},
        {"waiting", {kNear}, false, false, "Noor: no customer waiting"},
        {"out of reach", {kNear}, true, false, "Noor: cannot reach the register"},
        {"the player serves", {kNear}, false, true, "Noor: the register is in use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.penned) {
            open(c.registers);
        } else {
            // Walls round the register and its cashier point, and the mesh built again.
            const Vec3 at = kNear + Vec3{0, 0, -0.4f};
            extra = [at, this](engine::Scene& s) {
                for (const auto& [name, centre, size] :
                     std::vector<std::tuple<const char*, Vec3, Vec3>>{
                         {"PenWest", {-1.6f, 1, 0}, {0.3f, 2, 3.5f}},
                         {"PenEast", {1.6f, 1, 0}, {0.3f, 2, 3.5f}},
                         {"PenNorth", {0, 1, 1.6f}, {3.5f, 2, 0.3f}},
                         {"PenSouth", {0, 1, -1.6f}, {3.5f, 2, 0.3f}}})
                    testing_support::addBlock(s, name, at + centre, size, true);
                CashRegister& reg = testing_support::placeRegister(s, kNear);
                inventory->CurrentEquipmentList.emplace_back(reg.gameObject());
                registers = {&reg};
            };
            fresh();
        }
        if (c.busyFirst) {
            Shopper s = shopper({3});
            putDown(*registers[0], s);
        }
        w.tools->Click_Button_Hire_Cashier();
        w.tools->Toogle_Panel_MechanicSelection();
        f.seconds(8);
        EXPECT_EQ(statusAbove(w.staff.cashier), c.reason);
        EXPECT_EQ(panelLine("Text_Cashier_Status"), c.reason);
        w.tools->Toogle_Panel_MechanicSelection();
    }
}

} // namespace
