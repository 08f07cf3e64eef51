// Staff salaries: taken once per daylight period, at once when hired in daylight, at
// sunrise when hired at night, not again for a re-hire the same day.
#include <gtest/gtest.h>

#include "../support/staff_fixture.h"

using namespace Vellmora;

namespace {

struct Role {
    const char* name;
    bool cleaner;
};

const Role kRoles[] = {{"cashier", false}, {"cleaner", true}};

class SalaryTest : public testing_support::StaffFixture {
protected:
    void SetUp() override { load(); }
    void hire(const Role& r) {
        if (r.cleaner)
            w.tools->Click_Button_Hire_Cleaner();
        else
            w.tools->Click_Button_Hire_Cashier();
    }
    void dismiss(const Role& r) {
        if (r.cleaner)
            w.tools->Click_Button_Dismiss_Cleaner();
        else
            w.tools->Click_Button_Dismiss_Cashier();
    }
    void setSalary(const Role& r, int salary) {
        (r.cleaner ? w.gm->cleanerDailySalary : w.gm->cashierDailySalary) = salary;
    }
    void night() {
        w.clock->isDark = true;
        f.seconds(1);
    }
    /// Midnight and then the sunrise of the next day.
    void nextMorning() {
        ++w.clock->day;
        f.seconds(1);
        w.clock->isDark = false;
        f.seconds(1);
    }
};

// Hired in daylight: paid at once, once. Nightfall takes nothing; the next sunrise
// pays again. With no work to do the salary is still taken.
TEST_F(SalaryTest, PaidAtOnceInDaylightAndAgainAtTheNextSunrise) {
    for (const Role& r : kRoles) {
        SCOPED_TRACE(r.name);
        fresh();
        setSalary(r, 7);
        hire(r);
        f.frames(1);
        EXPECT_EQ(money(), 993) << "paid in the first frame of daylight";
        f.seconds(5);
        EXPECT_EQ(money(), 993) << "once per daylight period";
        night();
        f.seconds(5);
        EXPECT_EQ(money(), 993) << "the night takes nothing";
        nextMorning();
        EXPECT_EQ(money(), 986) << "the next sunrise pays again";
    }
}

// Hired at night: nothing until the sun is up.
TEST_F(SalaryTest, HiredAtNightPaysAtSunrise) {
    for (const Role& r : kRoles) {
        SCOPED_TRACE(r.name);
        fresh();
        night();
        hire(r);
        f.seconds(3);
        EXPECT_EQ(money(), 1000);
        nextMorning();
        EXPECT_EQ(money(), 995);
    }
}

// Dismissed and hired again: the same daylight period pays nothing more; after a night
// spent dismissed, the next day is paid (no dark frame was seen to clear the flag).
TEST_F(SalaryTest, RehiringPaysOncePerDaylightPeriod) {
    for (const Role& r : kRoles) {
        SCOPED_TRACE(r.name);
        fresh();
        hire(r);
        f.frames(1);
        ASSERT_EQ(money(), 995);
        dismiss(r);
        f.seconds(1);
        hire(r);
        f.seconds(1);
        EXPECT_EQ(money(), 995) << "the same daylight period";

        dismiss(r);
        night();
        nextMorning();
        EXPECT_EQ(money(), 995) << "nobody hired, nobody paid";
        hire(r);
        f.frames(1);
        EXPECT_EQ(money(), 990) << "a new day's work is paid";
    }
}

// The salary is taken whatever the balance: money may go below zero.
TEST_F(SalaryTest, TakenEvenFromTooLittleMoney) {
    w.setPlayer(3, 1);
    hire(kRoles[1]);
    f.frames(1);
    EXPECT_EQ(money(), -2);
    EXPECT_EQ(w.gm->playerValues.Money, -2);
}

} // namespace
